/*
 * Writes a pick's hit distance to the log, formatted by NumberFormat::General.
 */
#include "tutorial/OnClickGameObject.h"

#include "platform/services/Log.h"
#include "ui/NumberFormat.h"

void OnClickGameObject::LogDistance(const engine::RaycastHit& hitInfo) {
    engine::Log::Info("distance:" + NumberFormat::General(hitInfo.Distance));
}
