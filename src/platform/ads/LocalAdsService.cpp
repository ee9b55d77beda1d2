/*
 * Load, Show and Destroy change an ad's state at once, while the matching callbacks wait in
 * queued_ until Advance runs them. Advance stores the time and screen first, then finishes loads,
 * counts down, handles dismissal and delivers last, so an event found during a frame is heard in
 * that same frame. A finished banner moves from loading_ to banners_; other kinds wait as Loaded
 * until Show puts one in showing_, which holds a single ad. Drawing and hit tests work from
 * banners_, showing_ and the screen of the latest Advance.
 */
#include "platform/ads/LocalAdsService.h"

#include <algorithm>
#include <utility>

#include "platform/input/Input.h"
#include "platform/time/GameClock.h"

namespace engine {

namespace {
constexpr double kDueSlack = 1e-6; // frame times in float must not miss a deadline by rounding
}

void LocalAdsService::Initialize(Action onComplete) {
    queued_.push_back([this, done = std::move(onComplete)] {
        // Set before done runs, so the callback already sees Initialized() return true.
        initialized_ = true;
        if (done)
            done();
    });
}

void LocalAdsService::Load(Ad& ad) {
    if (ad.State() == AdState::Loading || ad.State() == AdState::Showing ||
        ad.State() == AdState::Destroyed)
        return;
    // A loaded banner that is loaded again leaves the screen until the new load ends; left here,
    // it would be in banners_ twice after FinishLoads.
    std::erase_if(banners_, [&ad](const auto& banner) { return banner.get() == &ad; });
    SetState(ad, AdState::Loading);
    // The deadline counts from the latest Advance: with now_ at 12.0 and LoadSeconds at 1.0 it is
    // 13.0.
    loading_.push_back({ad.shared_from_this(), now_ + LoadSeconds});
}

void LocalAdsService::Show(Ad& ad) {
    if (ad.Kind() == AdKind::Banner)
        return; // banners show themselves once loaded
    std::string problem;
    if (!ad.IsLoaded())
        problem = "the ad has not finished loading";
    else if (showing_)
        problem = "another ad is on screen";
    // A refusal leaves the ad's state alone, so one that was Loaded can still be shown later.
    if (!problem.empty()) {
        Queue(ad, [problem](Ad& failed) {
            if (failed.OnFailedToShow)
                failed.OnFailedToShow(problem);
        });
        return;
    }
    SetState(ad, AdState::Showing);
    showing_ = ad.shared_from_this();
    secondsLeft_ = ad.Kind() == AdKind::Rewarded ? RewardSeconds : 0.0f;
    rewardEarned_ = false;
    Queue(ad, [](Ad& opened) {
        if (opened.OnOpening)
            opened.OnOpening();
    });
}

// Dropping the ad from all three places ends its load, countdown or drawing at once, and no
// OnClosed is queued. Callbacks already waiting are silenced by the state check in Queue.
void LocalAdsService::Destroy(Ad& ad) {
    if (ad.State() == AdState::Destroyed)
        return;
    SetState(ad, AdState::Destroyed);
    std::erase_if(loading_, [&ad](const Loading& item) { return item.Target.get() == &ad; });
    std::erase_if(banners_, [&ad](const auto& banner) { return banner.get() == &ad; });
    if (showing_.get() == &ad)
        showing_.reset();
}

void LocalAdsService::Advance(const GameClock& clock, const Input& input,
                              const ScreenInfo& screen) {
    now_ = clock.RealTime();
    screen_ = screen;
    FinishLoads();
    CountDown(clock.RealDeltaTime());
    HandleDismissal(input);
    Deliver();
}

void LocalAdsService::FinishLoads() {
    std::vector<Loading> due;
    std::erase_if(loading_, [&](Loading& item) {
        if (item.DueRealTime > now_ + kDueSlack)
            return false;
        due.push_back(std::move(item));
        return true;
    });
    for (Loading& item : due) {
        Ad& ad = *item.Target;
        // Offline is read when the load falls due, not when it was asked for.
        if (Offline) {
            SetState(ad, AdState::FailedToLoad);
            Queue(ad, [](Ad& failed) {
                if (failed.OnFailedToLoad)
                    failed.OnFailedToLoad("no connection to the ads service");
            });
            continue;
        }
        SetState(ad, AdState::Loaded);
        if (ad.Kind() == AdKind::Banner)
            banners_.push_back(item.Target);
        Queue(ad, [](Ad& loaded) {
            if (loaded.OnLoaded)
                loaded.OnLoaded();
        });
    }
}

void LocalAdsService::CountDown(float realDeltaTime) {
    // rewardEarned_ limits the reward to one per showing; Show clears it for the next video.
    if (!showing_ || showing_->Kind() != AdKind::Rewarded || rewardEarned_)
        return;
    // With RewardSeconds at 5.0 and frames of 0.5 seconds, the tenth call reaches zero and queues
    // the reward.
    secondsLeft_ = std::max(0.0f, secondsLeft_ - realDeltaTime);
    if (secondsLeft_ > kDueSlack)
        return;
    secondsLeft_ = 0.0f;
    rewardEarned_ = true;
    Queue(*showing_, [](Ad& rewarded) {
        if (rewarded.OnEarnedReward)
            rewarded.OnEarnedReward();
    });
}

void LocalAdsService::HandleDismissal(const Input& input) {
    if (!showing_)
        return;
    const bool pressedClose =
        input.PointerPressedThisFrame() && CloseRect().Contains(input.PointerPosition());
    if (!pressedClose && !input.KeyDownThisFrame(Key::Escape))
        return;
    // showing_ is empty before OnClosed runs, so that handler can show another loaded ad.
    // CountDown ran earlier in this Advance, so a reward earned in the same frame is heard before
    // OnClosed.
    std::shared_ptr<Ad> closed = std::move(showing_);
    showing_.reset();
    SetState(*closed, AdState::Closed);
    Queue(*closed, [](Ad& ad) {
        if (ad.OnClosed)
            ad.OnClosed();
    });
}

// The captured shared pointer keeps the ad alive until its callback has run, even if the game has
// dropped its handle.
void LocalAdsService::Queue(Ad& ad, std::function<void(Ad&)> call) {
    // A destroyed ad says nothing more, not even what was queued before it was destroyed.
    queued_.push_back([target = ad.shared_from_this(), call = std::move(call)] {
        if (target->State() != AdState::Destroyed)
            call(*target);
    });
}

void LocalAdsService::Deliver() {
    // Handlers may call back into the service; what they queue waits for the next frame.
    std::vector<Action> now = std::move(queued_);
    queued_.clear();
    for (const Action& notification : now)
        notification();
}

void LocalAdsService::CollectOverlays(std::vector<AdOverlay>& out) const {
    // Fields are assigned over the entries already there, so unit ids keep their room.
    out.resize(banners_.size() + (showing_ ? 1 : 0));
    std::size_t at = 0;
    for (const auto& banner : banners_)
        WriteOverlay(out[at++], *banner, BannerRect(*banner), 0.0f);
    // The full-screen ad takes the last entry, which draws it on top: two banners and a video fill
    // entries 0, 1 and 2.
    if (showing_) {
        const ScreenRect full{0.0f, 0.0f, static_cast<float>(screen_.Width),
                              static_cast<float>(screen_.Height)};
        WriteOverlay(out[at], *showing_, full, secondsLeft_);
    }
}

void LocalAdsService::WriteOverlay(AdOverlay& overlay, const Ad& ad, ScreenRect rect,
                                   float secondsLeft) const {
    overlay.Kind = ad.Kind();
    overlay.UnitId = ad.UnitId();
    overlay.Rect = rect;
    overlay.HasClose = ad.Kind() != AdKind::Banner;
    overlay.CloseRect = overlay.HasClose ? CloseRect() : ScreenRect{};
    overlay.SecondsLeft = secondsLeft;
}

bool LocalAdsService::ClaimsPoint(glm::vec2 screen) const {
    // A full-screen ad takes every press, inside its close control or not.
    if (showing_)
        return true;
    return std::any_of(banners_.begin(), banners_.end(),
                       [&](const auto& banner) { return BannerRect(*banner).Contains(screen); });
}

ScreenRect LocalAdsService::BannerArea(const Ad& banner) const {
    // A loading banner already has an area here, though CollectOverlays and ClaimsPoint pass over
    // it until it has loaded.
    const bool placed = banner.Kind() == AdKind::Banner &&
                        (banner.State() == AdState::Loading || banner.State() == AdState::Loaded);
    return placed ? BannerRect(banner) : ScreenRect{};
}

ScreenRect LocalAdsService::BannerRect(const Ad& banner) const {
    const ScreenArea safe = screen_.SafeArea();
    float width = static_cast<float>(banner.Size().x) * screen_.PixelsPerPoint;
    float height = static_cast<float>(banner.Size().y) * screen_.PixelsPerPoint;
    // At 3 pixels per point a 320 by 50 banner is 960 by 150; on a safe width of 720 both shrink
    // by 0.75, to 720 by 112.5.
    if (width > static_cast<float>(safe.Width) && width > 0.0f) {
        height *= static_cast<float>(safe.Width) / width;
        width = static_cast<float>(safe.Width);
    }
    const float x = static_cast<float>(safe.X) + (static_cast<float>(safe.Width) - width) * 0.5f;
    // Y grows upwards, so a top banner starts its own height below the safe area's upper edge.
    const float y = banner.Position() == BannerPosition::Top
                        ? static_cast<float>(safe.Y + safe.Height) - height
                        : static_cast<float>(safe.Y);
    return {x, y, width, height};
}

// Sits in the top right corner of the safe area. At 2 pixels per point the square is 128 pixels
// with a margin of 32, so in a 1000 by 2000 area at the origin it starts at 840, 1840.
ScreenRect LocalAdsService::CloseRect() const {
    const ScreenArea safe = screen_.SafeArea();
    const float size = CloseSizePoints * screen_.PixelsPerPoint;
    const float margin = CloseMarginPoints * screen_.PixelsPerPoint;
    return {static_cast<float>(safe.X + safe.Width) - margin - size,
            static_cast<float>(safe.Y + safe.Height) - margin - size, size, size};
}

} // namespace engine
