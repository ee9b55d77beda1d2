/*
 * Finds the settings card's widgets, wires their presses and switches between its two pages. Awake
 * stores the toggles and pages; Init relies on those references to attach handlers, choose the
 * first page and paint the switches. A flip is written to GameSettings first and then read back by
 * Refresh, so colours and labels follow the stored state.
 */
#include "ui/SettingsPanel.h"

#include "platform/content/FieldList.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "ui/UIRoot.h"

namespace {

constexpr std::array<const char*, 3> kToggles = {
    "Card/Settings/Sound/Toggle", "Card/Settings/Music/Toggle", "Card/Settings/Vibration/Toggle"};
// Paired with kToggles by index (entry 1 is Music in both), so the two lists must be reordered
// together.
constexpr std::array<GameSettings::Switch, 3> kSwitches = {
    GameSettings::Switch::Sound, GameSettings::Switch::Music, GameSettings::Switch::Vibration};

// Expects "#RRGGBB": offsets 1, 3 and 5 skip the '#', and each pair of hex digits is divided by
// 255. In "#4DBF5C" the red pair 4D is 77, about 0.30.
glm::vec4 Colour(const char* hex) {
    const auto channel = [hex](int at) {
        return static_cast<float>(std::stoi(std::string(hex + at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), 1.0f};
}

} // namespace

void SettingsPanel::Describe(engine::FieldList<SettingsPanel>& fields) {
    for (const char* path : kToggles)
        fields.Binds(path);
    for (const char* path : {"Card/Settings", "Card/Rules", "Card/Settings/Close",
                             "Card/Settings/HowTo", "Card/Rules/Back", "Shade"})
        fields.Binds(path);
}

void SettingsPanel::Awake() {
    for (std::size_t i = 0; i < kToggles.size(); ++i)
        if (engine::GameObject* toggle = Object().Find(kToggles[i]))
            Toggles[i] = toggle->GetComponent<engine::ButtonWidget>();
    Settings = Object().Find("Card/Settings");
    Rules = Object().Find("Card/Rules");
}

void SettingsPanel::OnPress(const char* path, std::function<void()> handler) {
    engine::GameObject* child = Object().Find(path);
    auto* button = child ? child->GetComponent<engine::ButtonWidget>() : nullptr;
    if (!button) {
        // A missing button costs only its own action: the error is logged and Init goes on to wire
        // the others.
        engine::Log::Error(std::string("SettingsPanel: no button at \"") + path + "\"");
        return;
    }
    button->AddPressHandler(*this, std::move(handler));
}

void SettingsPanel::Init() {
    for (std::size_t i = 0; i < Toggles.size(); ++i)
        if (Toggles[i]) {
            const GameSettings::Switch which = kSwitches[i];
            Toggles[i]->AddPressHandler(*this, [this, which] { Flip(which); });
        }
    OnPress("Card/Settings/Close", [this] { Leave(); });
    OnPress("Shade", [this] { Leave(); });
    OnPress("Card/Settings/HowTo", [this] { ShowRules(true); });
    OnPress("Card/Rules/Back", [this] { ShowRules(false); });
    ShowRules(false);
    Refresh();
    GetScene().GetInput().ClaimBack();
    // Records the claim so that OnDestroy releases only what Init took, even when the panel is
    // destroyed before Init has run.
    claimsBack_ = true;
}

void SettingsPanel::OnDestroy() {
    if (claimsBack_)
        GetScene().GetInput().ReleaseBack();
    claimsBack_ = false;
}

void SettingsPanel::Flip(GameSettings::Switch which) {
    GameSettings::Set(GetScene(), which, !GameSettings::IsOn(which));
    Refresh();
}

void SettingsPanel::Refresh() {
    for (std::size_t i = 0; i < Toggles.size(); ++i) {
        // Toggles keeps an empty slot for a switch that Awake did not find, so the indices still
        // match kSwitches.
        if (!Toggles[i])
            continue;
        const bool on = GameSettings::IsOn(kSwitches[i]);
        engine::GameObject& toggle = Toggles[i]->Object();
        if (auto* image = toggle.GetComponent<engine::ImageWidget>())
            image->Colour = Colour(on ? OnColour : OffColour);
        if (engine::GameObject* text = toggle.Find("Text"))
            if (auto* label = text->GetComponent<engine::TextWidget>())
                label->Text = on ? "On" : "Off";
    }
}

void SettingsPanel::ShowRules(bool show) {
    // The pages get opposite states from one flag, so when both exist exactly one is active.
    if (Settings)
        Settings->SetActive(!show);
    if (Rules)
        Rules->SetActive(show);
}

bool SettingsPanel::ShowingRules() const {
    return Rules && Rules->ActiveSelf();
}

// Escape steps back: from the rules to the switches, from the switches out.
void SettingsPanel::Update(float /*deltaTime*/) {
    if (!GetScene().GetInput().KeyDownThisFrame(engine::Key::Escape))
        return;
    if (ShowingRules())
        ShowRules(false);
    else
        Leave();
}

void SettingsPanel::Leave() {
    if (UIRoot::Inst)
        UIRoot::Inst->Close<SettingsPanel>();
}
