/*
 * Collects the screen area to redraw as a small set of pixel boxes, or as a flag for the whole
 * screen. Add clips a box to the screen, stores it, joins it with its neighbours and then decides
 * whether to give up on boxes altogether. Between calls the stored boxes are non-empty, do not
 * touch and number at most MaxBoxes. Once all_ is set, further boxes are ignored until Reset,
 * which must also supply the screen size before anything is added.
 */
#include "render/DirtyRegion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Beyond a primitive's corners: rounding to pixels, and the soft edges of texts and discs.
constexpr int kMargin = 2;

// Unlike Meets, this counts a shared edge or corner: a box ending at X1 = 10 touches one starting
// at X0 = 10.
bool Touch(const PixelBox& a, const PixelBox& b) {
    return a.X0 <= b.X1 && b.X0 <= a.X1 && a.Y0 <= b.Y1 && b.Y0 <= a.Y1;
}

} // namespace

PixelBox PixelBox::Joined(const PixelBox& other) const {
    if (Empty())
        return other;
    if (other.Empty())
        return *this;
    return {std::min(X0, other.X0), std::min(Y0, other.Y0), std::max(X1, other.X1),
            std::max(Y1, other.Y1)};
}

void DirtyRegion::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    all_ = false;
    count_ = 0;
}

void DirtyRegion::AddAll() {
    all_ = true;
    count_ = 0;
}

void DirtyRegion::Add(PixelBox box) {
    if (all_)
        return;
    box = {std::max(box.X0, 0), std::max(box.Y0, 0), std::min(box.X1, width_),
           std::min(box.Y1, height_)};
    if (box.Empty())
        return;
    // The array has one slot more than MaxBoxes, so the new box fits before the count is brought
    // down again.
    boxes_[count_++] = box;
    JoinTouching();
    if (count_ > MaxBoxes)
        JoinCheapestPair();
    // Past this share a single full pass beats several partial ones.
    if (Pixels() * 2 > static_cast<long>(width_) * height_)
        AddAll();
}

void DirtyRegion::Add(const DirtyRegion& other) {
    if (other.All())
        AddAll();
    else
        for (const PixelBox& box : other.Boxes())
            Add(box);
}

PixelBox DirtyRegion::ProjectedBox(const glm::mat4& viewProjection,
                                   std::span<const glm::vec3> points, int width, int height) {
    const PixelBox all{0, 0, width, height};
    float low[2] = {INFINITY, INFINITY};
    float high[2] = {-INFINITY, -INFINITY};
    for (const glm::vec3& point : points) {
        const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
        if (!(clip.w > 1e-6f)) // behind the eye (or not a number): it may reach anywhere
            return all;
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
        low[0] = std::min(low[0], x);
        low[1] = std::min(low[1], y);
        high[0] = std::max(high[0], x);
        high[1] = std::max(high[1], y);
    }
    // Must precede the finite check: without points the limits are still infinite and would yield
    // the whole screen.
    if (points.empty())
        return {};
    if (!std::isfinite(low[0] + low[1] + high[0] + high[1]))
        return all;
    // Far off screen: clamp before converting so the ints stay in range.
    const float limit = static_cast<float>(std::max(width, height) + 2 * kMargin);
    const auto pixel = [limit](float value, int margin) {
        return static_cast<int>(std::floor(std::clamp(value, -limit, limit))) + margin;
    };
    // The extra 1 makes the upper edge exclusive: 10.4 gives 8 as a low edge and 13 as a high one.
    // On a 1920 wide screen the limit is 1924, so a point far to the right still starts at 1922,
    // off screen.
    return {pixel(low[0], -kMargin), pixel(low[1], -kMargin), pixel(high[0], kMargin + 1),
            pixel(high[1], kMargin + 1)};
}

void DirtyRegion::AddProjected(const glm::mat4& viewProjection, std::span<const glm::vec3> points) {
    if (!all_)
        Add(ProjectedBox(viewProjection, points, width_, height_));
}

long DirtyRegion::Pixels() const {
    if (all_)
        return static_cast<long>(width_) * height_;
    // Stored boxes never overlap here, so adding their areas counts no pixel twice.
    long pixels = 0;
    for (std::size_t i = 0; i < count_; ++i)
        pixels += boxes_[i].Area();
    return pixels;
}

// Joined boxes may reach others, so go round until nothing touches.
void DirtyRegion::JoinTouching() {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < count_ && !joined; ++i)
            for (std::size_t j = i + 1; j < count_; ++j)
                if (Touch(boxes_[i], boxes_[j])) {
                    boxes_[i] = boxes_[i].Joined(boxes_[j]);
                    // The last box fills the gap, as order does not matter; each join lowers
                    // count_, so the loop ends.
                    boxes_[j] = boxes_[--count_];
                    joined = true;
                    break;
                }
    }
}

// Waste is the area a join covers beyond its two boxes: 10 x 10 boxes two pixels apart in a row
// waste 220 - 200 = 20. Since the boxes do not overlap it is never negative, which leaves -1 free
// to mean that no pair has been seen. Needs at least two boxes.
void DirtyRegion::JoinCheapestPair() {
    std::size_t bestI = 0, bestJ = 1;
    long bestWaste = -1;
    for (std::size_t i = 0; i < count_; ++i)
        for (std::size_t j = i + 1; j < count_; ++j) {
            const long waste =
                boxes_[i].Joined(boxes_[j]).Area() - boxes_[i].Area() - boxes_[j].Area();
            if (bestWaste < 0 || waste < bestWaste) {
                bestWaste = waste;
                bestI = i;
                bestJ = j;
            }
        }
    boxes_[bestI] = boxes_[bestI].Joined(boxes_[bestJ]);
    boxes_[bestJ] = boxes_[--count_];
    // The larger box may now reach others that were clear of both its parts.
    JoinTouching();
}

} // namespace engine
