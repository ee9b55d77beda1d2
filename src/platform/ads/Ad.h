#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/Ref.h"

namespace engine {

class AdsService;

enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdState { Created, Loading, Loaded, FailedToLoad, Showing, Closed, Destroyed };
enum class BannerPosition { Top, Bottom };

// One ad of the ads service, made by it: its kind, unit, state and notifications. A banner
// shows itself once loaded until it is destroyed; interstitials and rewarded videos are shown
// once, when asked after they have loaded.
//
// Notifications are delivered inside the frame step, never inside the call that caused them;
// an absent one is not called, and a destroyed ad sends none. Every kind may send any of them;
// the rewarded video sends all six. Calls on an ad whose service is gone do nothing.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    Ad(AdsService& service, AdKind kind, std::string unitId, glm::ivec2 size,
       BannerPosition position);

    AdKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    AdState State() const { return state_; }
    bool IsLoaded() const { return state_ == AdState::Loaded; }
    // Banners only: size in points and where the banner sits.
    glm::ivec2 Size() const { return size_; }
    BannerPosition Position() const { return position_; }

    void Load();
    void Show();
    void Destroy();

    std::function<void()> OnLoaded;
    std::function<void(const std::string& message)> OnFailedToLoad;
    std::function<void()> OnOpening;
    std::function<void(const std::string& message)> OnFailedToShow;
    std::function<void()> OnEarnedReward;
    std::function<void()> OnClosed;

private:
    friend class AdsService;

    Ref<AdsService> service_;
    AdKind kind_;
    std::string unitId_;
    glm::ivec2 size_;
    BannerPosition position_;
    AdState state_ = AdState::Created;
};

} // namespace engine
