#include "app/common/ReplayPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace {

// Frame times do not add up exactly; a wait this close to done is done.
constexpr std::int64_t kSlack = 100000; // 0.1 ms

std::int64_t Nanoseconds(float seconds) {
    return std::llround(static_cast<double>(seconds) * 1e9);
}

} // namespace

void ReplayPlayer::BeforeFrame(engine::Input& input, float deltaSeconds) {
    const std::int64_t frame = Nanoseconds(deltaSeconds);
    if (waitLeft_ > kSlack) {
        waitLeft_ -= frame;
        return;
    }
    waitLeft_ = 0;
    if (next_ >= script_.Moves.size())
        return;
    const ReplayMove& move = script_.Moves[next_++];
    if (move.What == ReplayMove::Kind::Wait)
        waitLeft_ = move.Nanoseconds - frame;
    else
        Apply(move, input);
}

bool ReplayPlayer::Finished() const {
    return next_ >= script_.Moves.size() && waitLeft_ <= kSlack;
}

long ReplayPlayer::FramesNeeded(float frameSeconds) const {
    const std::int64_t frame = std::max<std::int64_t>(Nanoseconds(frameSeconds), 1);
    long frames = 0;
    for (const ReplayMove& move : script_.Moves) {
        ++frames; // the move itself, or a wait's first frame
        if (move.What != ReplayMove::Kind::Wait)
            continue;
        // The frames after the first until what is left is within the slack, as BeforeFrame
        // counts them.
        const std::int64_t after = move.Nanoseconds - frame - kSlack;
        if (after > 0)
            frames += static_cast<long>((after + frame - 1) / frame);
    }
    return frames;
}

void ReplayPlayer::Apply(const ReplayMove& move, engine::Input& input) const {
    switch (move.What) {
    case ReplayMove::Kind::Down:
        input.PointerDown(move.Position);
        break;
    case ReplayMove::Kind::Move:
        input.PointerMove(move.Position);
        break;
    case ReplayMove::Kind::Up:
        input.PointerUp();
        break;
    case ReplayMove::Kind::Key:
        input.KeyDown(move.Pressed);
        break;
    case ReplayMove::Kind::Wait:
        break;
    }
}
