#include "platform/time/Ease.h"

namespace engine {

namespace {
// Overshoot of out-back: about 10% past the end before settling.
constexpr float kBackOvershoot = 1.70158f;
} // namespace

float ApplyEase(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
    }
    case Ease::InQuart:
        return t * t * t * t;
    }
    return t;
}

} // namespace engine
