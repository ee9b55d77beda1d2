/*
 * Registers the interface's component classes under the names by which they are looked up.
 * UIRoot::CreatePanel finds a panel class in this registry and builds its template path from the
 * name, so registration has to precede opening a panel, and renaming a panel here also changes the
 * template it needs.
 */
#include "ui/UiKinds.h"

#include "platform/content/ComponentKinds.h"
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

void RegisterUiKinds() {
    engine::ComponentKinds::Register<UIRoot>("UIRoot");
    engine::ComponentKinds::Register<MainPanel>("MainPanel");
    engine::ComponentKinds::Register<LoadPanel>("LoadPanel");
    engine::ComponentKinds::Register<BuffPanel>("BuffPanel");
    engine::ComponentKinds::Register<AwayPanel>("AwayPanel");
    engine::ComponentKinds::Register<TownPanel>("TownPanel");
    engine::ComponentKinds::Register<BaseItemCom>("BaseItemCom");
    engine::ComponentKinds::Register<WorldCanvas>("WorldCanvas");
    engine::ComponentKinds::Register<SettingsPanel>("SettingsPanel");
    engine::ComponentKinds::Register<SettingsButton>("SettingsButton");
}
