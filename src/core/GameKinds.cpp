/*
 * Ties component classes of the game to the strings they are registered under, in one function
 * that makes a plain run of ComponentKinds::Register calls. The calls neither branch nor use each
 * other's results, so the grouping by subject is for the reader alone. Register is a template over
 * the class, which is why the headers of the game's component classes are gathered here.
 */
#include "core/GameKinds.h"

#include "ads/AdPlacements.h"
#include "ads/AdsMenu.h"
#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "board/BuffBlock.h"
#include "core/GameContral.h"
#include "input/CameraControl.h"
#include "input/HomeView.h"
#include "platform/content/ComponentKinds.h"
#include "support/ParticleDestroySelf.h"
#include "support/PrefabContral.h"
#include "support/ToolManager.h"
#include "support/VFX.h"
#include "tutorial/EventPermeate.h"
#include "tutorial/OnClickGameObject.h"
#include "tutorial/TutorialPanel.h"
#include "ui/AwayPanel.h"
#include "ui/BaseItemCom.h"
#include "ui/BuffPanel.h"
#include "ui/LoadPanel.h"
#include "ui/MainPanel.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsPanel.h"
#include "ui/TownPanel.h"
#include "ui/UIRoot.h"
#include "ui/WorldCanvas.h"

// Registers nothing until it is called, so the call has to come before anything looks one of these
// strings up. A new component class needs both its header above and a line here. The strings are
// written out by hand and match the class names; renaming a class leaves its string as it was, and
// whatever refers to the old string keeps matching only while that string stays unchanged.
void RegisterGameKinds() {
    using engine::ComponentKinds;

    // Game core.
    ComponentKinds::Register<GameContral>("GameContral");

    // Board.
    ComponentKinds::Register<BaseBlock>("BaseBlock");
    ComponentKinds::Register<BaseHouse>("BaseHouse");
    ComponentKinds::Register<BirthPlace>("BirthPlace");
    ComponentKinds::Register<BlockArea>("BlockArea");
    ComponentKinds::Register<BuffBlock>("BuffBlock");

    // Input and camera.
    ComponentKinds::Register<CameraControl>("CameraControl");
    ComponentKinds::Register<HomeView>("HomeView");

    // Interface.
    ComponentKinds::Register<UIRoot>("UIRoot");
    ComponentKinds::Register<MainPanel>("MainPanel");
    ComponentKinds::Register<LoadPanel>("LoadPanel");
    ComponentKinds::Register<BuffPanel>("BuffPanel");
    ComponentKinds::Register<AwayPanel>("AwayPanel");
    ComponentKinds::Register<TownPanel>("TownPanel");
    ComponentKinds::Register<BaseItemCom>("BaseItemCom");
    ComponentKinds::Register<WorldCanvas>("WorldCanvas");
    ComponentKinds::Register<SettingsPanel>("SettingsPanel");
    ComponentKinds::Register<SettingsButton>("SettingsButton");
    ComponentKinds::Register<BuffPanel>("BuffPanel");

    // Tutorial.
    ComponentKinds::Register<TutorialPanel>("TutorialPanel");
    ComponentKinds::Register<EventPermeate>("EventPermeate");
    ComponentKinds::Register<OnClickGameObject>("OnClickGameObject");

    // Advertising.
    ComponentKinds::Register<AdPlacements>("AdPlacements");
    ComponentKinds::Register<AdsMenu>("AdsMenu");

    // Support.
    ComponentKinds::Register<ToolManager>("ToolManager");
    ComponentKinds::Register<PrefabContral>("PrefabContral");
    ComponentKinds::Register<VFX>("VFX");
    ComponentKinds::Register<ParticleDestroySelf>("ParticleDestroySelf");
}
