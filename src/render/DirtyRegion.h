#pragma once

#include <array>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A box of whole pixels, X0/Y0 inclusive, X1/Y1 exclusive, with the origin at the bottom-left.
struct PixelBox {
    int X0 = 0;
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;

    bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(X1 - X0) * (Y1 - Y0); }
    bool Meets(const PixelBox& other) const {
        return X0 < other.X1 && other.X0 < X1 && Y0 < other.Y1 && other.Y0 < Y1;
    }
    bool MeetsAny(std::span<const PixelBox> boxes) const {
        for (const PixelBox& box : boxes)
            if (Meets(box))
                return true;
        return false;
    }
    // The smallest box around both (an empty one adds nothing).
    PixelBox Joined(const PixelBox& other) const;
};

// The part of the screen that must be drawn again: a few boxes that together cover everything
// added, or the whole screen. Boxes that touch are joined; when there are too many, the two
// whose join wastes least are joined; when they cover most of the screen it becomes the whole
// screen, which costs less to draw once than in pieces.
class DirtyRegion {
public:
    static constexpr int MaxBoxes = 16;

    // The pixels of a width x height screen that points seen through viewProjection can reach,
    // with a margin for edges and smoothing; all of the screen when a point lies behind the eye.
    static PixelBox ProjectedBox(const glm::mat4& viewProjection, std::span<const glm::vec3> points,
                                 int width, int height);

    // Empty, for a screen of this size.
    void Reset(int width, int height);
    void AddAll();
    void Add(PixelBox box);
    // Everything other covers (of a screen this size).
    void Add(const DirtyRegion& other);
    // The pixels that points seen through viewProjection can reach, with a margin for edges and
    // smoothing; all of the screen when a point lies behind the eye.
    void AddProjected(const glm::mat4& viewProjection, std::span<const glm::vec3> points);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool All() const { return all_; }
    bool Nothing() const { return !all_ && count_ == 0; }
    // Only meaningful when neither All() nor Nothing().
    std::span<const PixelBox> Boxes() const { return {boxes_.data(), count_}; }
    // Pixels to draw again, counting the whole screen for All().
    long Pixels() const;

private:
    void JoinTouching();
    void JoinCheapestPair();

    int width_ = 0;
    int height_ = 0;
    bool all_ = false;
    std::array<PixelBox, MaxBoxes + 1> boxes_{};
    std::size_t count_ = 0;
};

} // namespace engine
