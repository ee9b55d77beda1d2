#include "tutorial/OnClickGameObject.h"

#include <charconv>

#include "platform/services/Log.h"

void OnClickGameObject::LogDistance(const engine::RaycastHit& hitInfo) {
    engine::Log::Info("distance:" + DistanceText(hitInfo.Distance));
}

std::string OnClickGameObject::DistanceText(float distance) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, distance);
    return std::string(buffer, result.ptr);
}
