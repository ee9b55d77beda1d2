/*
 * Opens interface panels as copies of templates, places them under a common root, and carries
 * money changes to the counter and to listeners. Add in the header calls CreatePanel, which picks
 * the template by the panel's registered kind name and passes the copy to AddToRoot; Add then
 * records, initialises and shows it. Awake has to come before a panel is opened, because it looks
 * up the Root and camera that AddToRoot and GetUIPos read.
 */
#include "ui/UIRoot.h"

#include <algorithm>

#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "core/Sounds.h"
#include "platform/audio/AudioService.h"
#include "platform/content/ComponentKinds.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "ui/MainPanel.h"

engine::Ref<UIRoot> UIRoot::Inst;

void UIRoot::Awake() {
    Inst = this;
    Object().SetSurviveSceneLoads(true);
    GetScene().GetInterface().PressSound = Sounds::Press;
    GetScene().GetInterface().RefusedSound = Sounds::Refused;
    engine::GameObject* root = Object().Find("Root");
    engine::GameObject* camera = Object().Find("UICamera");
    Root = root ? root->GetComponent<engine::InterfaceRect>() : nullptr;
    UICamera = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    // A missing child is only logged and Awake goes on; AddToRoot then skips the reparenting and
    // GetUIPos falls back to screen coordinates.
    if (!Root)
        engine::Log::Error("UIRoot at \"" + Object().Path() +
                           "\": no child \"Root\" with an InterfaceRect; panels cannot open");
    if (!UICamera)
        engine::Log::Error("UIRoot at \"" + Object().Path() +
                           "\": no child \"UICamera\" with a Camera");
}

BasePanel& UIRoot::CreatePanel(const std::type_info& type) {
    const engine::ComponentKind* kind = engine::ComponentKinds::Find(std::type_index(type));
    if (!kind)
        throw std::logic_error(std::string("UIRoot: panel class ") + type.name() +
                               " is not a registered component kind");
    // The registered name selects the template: LoadPanel, registered as "LoadPanel", is looked up
    // as "UI/LoadPanel".
    const std::string path = "UI/" + kind->Name;
    const engine::GameObject* stored = GetScene().Templates().Find(path);
    if (!stored)
        throw std::runtime_error("UIRoot: no panel template \"" + path + "\"");
    engine::GameObject& copy = GetScene().Instantiate(*stored);
    BasePanel* panel = nullptr;
    for (int i = 0; i < copy.ComponentCount() && !panel; ++i) {
        engine::Component& component = *copy.GetComponentAt(i);
        // Only the exact class matches, not one derived from it, which agrees with how FindOpen
        // searches the open panels.
        if (typeid(component) == type)
            panel = static_cast<BasePanel*>(&component);
    }
    if (!panel) {
        GetScene().Destroy(copy);
        throw std::runtime_error("UIRoot: the root of template \"" + path + "\" has no " +
                                 kind->Name + " component");
    }
    AddToRoot(copy);
    return *panel;
}

void UIRoot::AddToRoot(engine::GameObject& panel) const {
    engine::InterfaceRect* rect = panel.GetComponent<engine::InterfaceRect>();
    // Read before SetParent, which keeps the world position by changing local values; the offsets
    // are written back afterwards.
    const glm::vec2 offsetMin = rect ? rect->OffsetMin() : glm::vec2(0.0f);
    const glm::vec2 offsetMax = rect ? rect->OffsetMax() : glm::vec2(0.0f);
    if (Root)
        panel.SetParent(&Root->Object(), true);
    panel.SetLayer(Object().Layer());
    if (rect) {
        // A template stretched over its parent keeps its margins inside Root.
        rect->SetOffsetMin(offsetMin);
        rect->SetOffsetMax(offsetMax);
    }
    panel.SetLocalPosition(glm::vec3(0.0f));
    panel.SetLocalScale(glm::vec3(1.0f));
}

void UIRoot::Forget() {
    std::erase_if(m_currentUI, [](const engine::Ref<BasePanel>& panel) { return !panel; });
}

void UIRoot::SetMoney(const MoneyAmount& value) {
    // The total changes first, so the counter and the OnMoneyChange listeners, which read it
    // themselves, see the new sum.
    DataContral::Money += value;
    if (Inst && Inst->mainPanel)
        Inst->mainPanel->RefreshMoneyText();
    EvtDispatcher::Trigger(Events::OnMoneyChange, {});
}

glm::vec3 UIRoot::GetUIPos(glm::vec3 coinPos) const {
    const engine::Camera* world = engine::Camera::FindMain(GetScene());
    // With no main camera, coinPos is taken as a screen point already.
    const glm::vec3 screen = world ? world->WorldToScreenPoint(coinPos) : coinPos;
    glm::vec3 onRoot;
    if (Root && Root->CastScreenPoint(glm::vec2(screen), UICamera.Get(), onRoot))
        return onRoot;
    return screen;
}
