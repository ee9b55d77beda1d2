#pragma once

namespace engine {

// Easing curves of the tween service. Each maps progress 0..1 to 0..1 (out-back overshoots
// on the way).
enum class Ease { OutQuad, Linear, OutBack, InQuart };

float ApplyEase(Ease ease, float t);

} // namespace engine
