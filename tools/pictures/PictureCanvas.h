#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// A picture drawn from shapes, for the game's own PNGs. Coordinates are pixels with the origin at
// the lower-left corner and y up, as in the interface. Each shape is filled with 4 x 4 samples a
// pixel, so edges come out smooth, and painted over what is there.
namespace pictures {

// Straight (not premultiplied) red, green, blue and alpha, 0 to 1.
using Colour = glm::vec4;
// "#RRGGBB" or "#RRGGBBAA".
Colour Hex(const std::string& text);

struct Box {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
};

// A region of the plane: where it lies, and whether a point is inside.
struct Shape {
    Box Bounds;
    std::function<bool(glm::vec2)> Inside;
};

Shape Circle(glm::vec2 centre, float radius);
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
Shape RoundRect(glm::vec2 min, glm::vec2 max, float radius);
// A thick line with round ends.
Shape Capsule(glm::vec2 from, glm::vec2 to, float radius);
// Any simple or self-crossing outline (even-odd rule).
Shape Polygon(std::vector<glm::vec2> points);
Shape Star(glm::vec2 centre, float outer, float inner, int spikes, float turnDegrees = 0.0f);
// Points of a quadratic curve from a to c pulled towards b, ends included.
std::vector<glm::vec2> Curve(glm::vec2 a, glm::vec2 b, glm::vec2 c, int steps);
// Rotated about pivot, counter-clockwise.
std::vector<glm::vec2> Rotated(std::vector<glm::vec2> points, glm::vec2 pivot, float degrees);

Shape Moved(const Shape& shape, glm::vec2 offset);
Shape Minus(const Shape& shape, const Shape& hole);
Shape Within(const Shape& shape, const Shape& clip);

// What a shape is filled with at a point.
using Paint = std::function<Colour(glm::vec2)>;
Paint Solid(Colour colour);
// From bottom at y = fromY to top at y = toY, constant beyond.
Paint Vertical(float fromY, Colour bottom, float toY, Colour top);

class PictureCanvas {
public:
    PictureCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Colour colour) { Fill(shape, Solid(colour)); }
    // The shape in colour, offset, under what is drawn next: a soft-less drop shadow.
    void Shadow(const Shape& shape, glm::vec2 offset, Colour colour) {
        Fill(Moved(shape, offset), colour);
    }

    // The pixel at column x, row y from the bottom, straight alpha.
    Colour At(int x, int y) const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void WritePng(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    std::vector<glm::vec4> pixels_; // premultiplied, rows bottom-up
};

} // namespace pictures
