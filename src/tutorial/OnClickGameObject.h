#pragma once

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

// A pick handler for world objects that only reports how far the pick was.
class OnClickGameObject : public engine::Component {
public:
    // Logs "distance:" and the hit distance.
    void OnPickItem(const engine::RaycastHit& hitInfo) const { LogDistance(hitInfo); }

    // The distance in the general form of a float: up to seven significant digits.
    static void LogDistance(const engine::RaycastHit& hitInfo);
};
