/*
 * Opens the ad menu after a long press and runs the chosen operation on the current AdPlacements.
 * Awake finds the menu's parts, wires the buttons and hides it all; Update then follows one press
 * from pointer down until it is released, slides off or has lasted long enough. holding_ tells
 * whether a press is being counted, held_ for how long.
 */
#include "ads/AdsMenu.h"

#include "ads/AdPlacements.h"
#include "platform/content/FieldList.h"
#include "platform/input/Input.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "platform/time/GameClock.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

// With the operation as a template argument, each instance is a plain function that fits Bind's
// function pointer. Without live placements it does nothing.
template <void (AdPlacements::*Operation)()> void OnPlacements() {
    if (AdPlacements::Instance)
        (*AdPlacements::Instance.*Operation)();
}

} // namespace

void AdsMenu::Describe(engine::FieldList<AdsMenu>& fields) {
    fields.Add("HoldSeconds", &AdsMenu::HoldSeconds);
    fields.Add("HoldPath", &AdsMenu::HoldPath);
    fields.Binds("Backdrop");
    fields.Binds("Card/Banner");
    fields.Binds("Card/HideBanner");
    fields.Binds("Card/Interstitial");
    fields.Binds("Card/Rewarded");
}

void AdsMenu::Awake() {
    backdrop_ = Object().Find("Backdrop");
    card_ = Object().Find("Card");
    Bind("Backdrop", nullptr);
    Bind("Card/Banner", &OnPlacements<&AdPlacements::ShowBannerAdPlz>);
    Bind("Card/HideBanner", &OnPlacements<&AdPlacements::HideBanner>);
    Bind("Card/Interstitial", &OnPlacements<&AdPlacements::InterstitialAdPlz>);
    // The template parameter takes no arguments, which selects the overload without a taker.
    Bind("Card/Rewarded", &OnPlacements<&AdPlacements::ShowRewardedAdPlz>);
    Close();
}

void AdsMenu::Bind(const char* path, void (*run)()) {
    engine::GameObject* object = Object().Find(path);
    engine::ButtonWidget* button = object ? object->GetComponent<engine::ButtonWidget>() : nullptr;
    // A missing element or button is skipped, and the other entries still work.
    if (!button)
        return;
    button->AddPressHandler(*this, [this, run] {
        Close();
        if (run)
            run();
    });
}

void AdsMenu::Open() {
    if (backdrop_)
        backdrop_->SetActive(true);
    if (card_)
        card_->SetActive(true);
}

void AdsMenu::Close() {
    if (backdrop_)
        backdrop_->SetActive(false);
    if (card_)
        card_->SetActive(false);
}

bool AdsMenu::IsOpen() const {
    return card_ && card_->ActiveSelf();
}

bool AdsMenu::PointerOnHoldTarget() const {
    if (!UIRoot::Inst || !UIRoot::Inst->mainPanel)
        return false;
    const engine::GameObject* icon = UIRoot::Inst->mainPanel->Object().Find(HoldPath);
    if (!icon || !icon->ActiveInHierarchy())
        return false;
    const glm::vec2 pointer = GetScene().GetInput().PointerPosition();
    // Any element under the pointer counts, not just the first, and a descendant of the icon
    // counts as the icon.
    for (const engine::InterfaceHit& hit : GetScene().GetInterface().ElementsAt(pointer))
        if (hit.Element &&
            (&hit.Element->Object() == icon || hit.Element->Object().IsDescendantOf(*icon)))
            return true;
    return false;
}

void AdsMenu::Update(float /*deltaTime*/) {
    if (!GetScene().DevelopmentAids)
        return;
    const engine::Input& input = GetScene().GetInput();
    if (input.PointerPressedThisFrame()) {
        // Decided only at the press: a pointer that slides onto the icon later starts nothing, nor
        // does a press while the menu is open.
        holding_ = !IsOpen() && PointerOnHoldTarget();
        held_ = 0.0f;
    }
    if (!holding_)
        return;
    if (!input.PointerHeld() || !PointerOnHoldTarget()) {
        holding_ = false;
        return;
    }
    // Real time: a paused game still opens the menu.
    held_ += GetScene().Clock().RealDeltaTime();
    // At 60 frames a second the default 0.6 s takes about 36 frames. Ending the hold here keeps a
    // finger that stays down from opening the menu again.
    if (held_ >= HoldSeconds) {
        holding_ = false;
        Open();
    }
}
