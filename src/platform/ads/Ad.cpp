/*
 * Passes an ad's load, show and destroy requests to its service. The service is looked up through
 * the Ref on each call, because a handle may outlive it.
 */
#include "platform/ads/Ad.h"

#include "platform/ads/AdsService.h"

namespace engine {

Ad::Ad(AdsService& service, AdKind kind, std::string unitId, glm::ivec2 size,
       BannerPosition position)
    : service_(service), kind_(kind), unitId_(std::move(unitId)), size_(size), position_(position) {
}

void Ad::Load() {
    if (AdsService* service = service_.Get())
        service->Load(*this);
}

void Ad::Show() {
    if (AdsService* service = service_.Get())
        service->Show(*this);
}

void Ad::Destroy() {
    if (AdsService* service = service_.Get())
        service->Destroy(*this);
}

} // namespace engine
