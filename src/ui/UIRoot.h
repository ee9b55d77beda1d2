#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/vec3.hpp>

#include "core/MoneyAmount.h"
#include "platform/content/FieldListFwd.h"
#include "platform/graphics/Camera.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "ui/BasePanel.h"
#include "ui/NumberFormat.h"

class MainPanel;

// The root of the screen interface: opens, finds and closes panels by class, is the one path of
// money changes, and formats amounts.
class UIRoot : public engine::Component {
public:
    static engine::Ref<UIRoot> Inst;

    engine::Ref<engine::Camera> UICamera;    // child "UICamera"
    engine::Ref<engine::InterfaceRect> Root; // child "Root", parent of every panel
    engine::Ref<MainPanel> mainPanel;        // once the main panel has been opened

    // The open panel of exactly class T, shown again; else a fresh copy of "UI/" + T's kind
    // name, parented under Root, initialised and shown. Throws for a missing template.
    template <class T> T& Add();
    // The open panel of exactly class T, or null.
    template <class T> T* Get() const;
    template <class T> void Close();

    // Parents a panel's object under Root as its last child, keeping its corner offsets, on this
    // object's layer, at local position 0 and scale 1.
    void AddToRoot(engine::GameObject& panel) const;

    // Adds value (negative to spend) to the money, refreshes the counter and announces
    // OnMoneyChange. Works without a UIRoot too; then there is no counter to refresh.
    static void SetMoney(const MoneyAmount& value);
    static std::string GetNumStr(double num) { return NumberFormat::GetNumStr(num); }
    static constexpr const auto& units = NumberFormat::Units;

    // Where an interface element must stand to cover a world point on screen: the point on
    // Root's plane under it, or the screen point (pixels, z the depth) when the cast misses.
    glm::vec3 GetUIPos(glm::vec3 coinPos) const;

    const std::vector<engine::Ref<BasePanel>>& OpenPanels() const { return m_currentUI; }

protected:
    void Awake() override;

private:
    template <class T> static bool IsExactly(const BasePanel& panel) {
        return typeid(panel) == typeid(T);
    }
    template <class T> std::vector<engine::Ref<BasePanel>>::const_iterator FindOpen() const;
    BasePanel& CreatePanel(const std::type_info& type);
    void Forget(); // drops panels destroyed behind the registry's back

    std::vector<engine::Ref<BasePanel>> m_currentUI; // open panels in creation order
};

template <class T> std::vector<engine::Ref<BasePanel>>::const_iterator UIRoot::FindOpen() const {
    for (auto it = m_currentUI.begin(); it != m_currentUI.end(); ++it)
        if (*it && IsExactly<T>(**it))
            return it;
    return m_currentUI.end();
}

template <class T> T& UIRoot::Add() {
    static_assert(std::is_base_of_v<BasePanel, T>);
    Forget();
    if (const auto open = FindOpen<T>(); open != m_currentUI.end()) {
        (*open)->Show();
        return static_cast<T&>(**open);
    }
    T& panel = static_cast<T&>(CreatePanel(typeid(T)));
    m_currentUI.emplace_back(&panel);
    panel.Init();
    panel.Show();
    if constexpr (std::is_same_v<T, MainPanel>)
        mainPanel = &panel;
    return panel;
}

template <class T> T* UIRoot::Get() const {
    const auto open = FindOpen<T>();
    return open == m_currentUI.end() ? nullptr : static_cast<T*>(open->Get());
}

template <class T> void UIRoot::Close() {
    Forget();
    const auto open = FindOpen<T>();
    if (open == m_currentUI.end())
        return;
    BasePanel& panel = **open;
    m_currentUI.erase(open);
    panel.Destroy();
}
