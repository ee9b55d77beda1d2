/*
 * Feeds a script of moves into the input, at most one per frame, through BeforeFrame, which runs
 * ahead of the scene's step. The position in the script and the rest of a running wait carry over
 * between calls. FramesNeeded works out the length beforehand without playing anything.
 */
#include "app/ReplayPlayer.h"

#include <cmath>

#include "platform/input/Input.h"

namespace {
// Frame times do not add up exactly; a wait this close to done is done.
constexpr float kSlack = 1e-4f;
} // namespace

void ReplayPlayer::BeforeFrame(engine::Input& input, float deltaSeconds) {
    if (waitLeft_ > kSlack) {
        waitLeft_ -= deltaSeconds;
        return;
    }
    waitLeft_ = 0.0f;
    if (next_ >= script_.Moves.size())
        return;
    const ReplayMove& move = script_.Moves[next_++];
    // The frame that reads a wait counts towards it: 0.05 s at 0.02 s a frame leaves 0.03, 0.01,
    // then -0.01, so three frames.
    if (move.What == ReplayMove::Kind::Wait)
        waitLeft_ = move.Seconds - deltaSeconds;
    else
        Apply(move, input);
}

bool ReplayPlayer::Finished() const {
    return next_ >= script_.Moves.size() && waitLeft_ <= kSlack;
}

long ReplayPlayer::FramesNeeded(float frameSeconds) const {
    long frames = 0;
    // Even a wait of zero seconds costs the one frame that reads it.
    for (const ReplayMove& move : script_.Moves)
        frames += move.What == ReplayMove::Kind::Wait
                      ? std::max(1L, std::lround(std::ceil(move.Seconds / frameSeconds - kSlack)))
                      : 1;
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
