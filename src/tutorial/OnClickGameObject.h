#pragma once

#include <string>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

// A pick handler for world objects that only reports how far the pick was.
class OnClickGameObject : public engine::Component {
public:
    // Logs "distance:" and the hit distance.
    void OnPickItem(const engine::RaycastHit& hitInfo) const { LogDistance(hitInfo); }

    static void LogDistance(const engine::RaycastHit& hitInfo);
    // The distance as the log shows it: shortest round-trip decimal form of the float.
    static std::string DistanceText(float distance);
};
