/*
 * Draws antialiased pictures in memory and writes them as PNG. A shape is a bounding box with an
 * inside test, and the builders and combiners make new shapes by wrapping such tests in lambdas
 * that hold copies, so a result does not depend on its sources staying alive. Fill samples the
 * test within the box, asks the paint for a colour and blends it into premultiplied pixels; At and
 * WritePng turn those back into straight alpha. Later fills cover earlier ones, so the order of
 * calls matters.
 */
#include "PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace pictures {

namespace {

constexpr int kSamples = 4; // per pixel and axis

// Needs at least one point, as the first one seeds both corners.
Box Around(const std::vector<glm::vec2>& points) {
    Box box{points.front(), points.front()};
    for (const glm::vec2 p : points) {
        box.Min = glm::min(box.Min, p);
        box.Max = glm::max(box.Max, p);
    }
    return box;
}

// Reads two hex digits: "80" is 128, which gives 128 / 255, about 0.502.
float Channel(const std::string& text, std::size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Colour Hex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::invalid_argument("not a colour: " + text);
    const float alpha = text.size() == 9 ? Channel(text, 7) : 1.0f;
    return {Channel(text, 1), Channel(text, 3), Channel(text, 5), alpha};
}

Shape Circle(glm::vec2 centre, float radius) {
    return Ellipse(centre, glm::vec2(radius));
}

Shape Ellipse(glm::vec2 centre, glm::vec2 radii) {
    return {{centre - radii, centre + radii}, [=](glm::vec2 p) {
                // Dividing by the radii turns the ellipse into a unit circle. With radii 4 and 2,
                // a point 2 right and 1 up becomes (0.5, 0.5), whose squared length 0.5 is inside.
                // Neither radius may be zero.
                const glm::vec2 d = (p - centre) / radii;
                return glm::dot(d, d) <= 1.0f;
            }};
}

Shape RoundRect(glm::vec2 min, glm::vec2 max, float radius) {
    return {{min, max}, [=](glm::vec2 p) {
                // The nearest point of the rectangle shrunk by the radius. For 0 to 10 with radius
                // 2, the point (0.5, 0.5) has inner (2, 2) at distance 2.12 and is cut off, while
                // (5, 0.5) has (5, 2) at 1.5 and stays. The radius must not exceed half the
                // shorter side, or the clamp limits cross.
                const glm::vec2 inner = glm::clamp(p, min + radius, max - radius);
                return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y &&
                       glm::distance(p, inner) <= radius;
            }};
}

Shape Capsule(glm::vec2 from, glm::vec2 to, float radius) {
    return {{glm::min(from, to) - radius, glm::max(from, to) + radius}, [=](glm::vec2 p) {
                const glm::vec2 line = to - from;
                // Position of the nearest point along the line, 0 at from and 1 at to; the clamp
                // makes the round ends. Equal ends would divide by zero, so they use 0 and give a
                // disc.
                const float along =
                    glm::dot(line, line) > 0.0f
                        ? std::clamp(glm::dot(p - from, line) / glm::dot(line, line), 0.0f, 1.0f)
                        : 0.0f;
                return glm::distance(p, from + along * line) <= radius;
            }};
}

Shape Polygon(std::vector<glm::vec2> points) {
    // Taken before the points are moved into the lambda, which leaves the parameter emptied.
    const Box bounds = Around(points);
    return {bounds, [points = std::move(points)](glm::vec2 p) {
                bool inside = false;
                // j trails i by one and starts at the last point, so the closing edge is tested
                // too.
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const glm::vec2 a = points[i];
                    const glm::vec2 b = points[j];
                    // Only edges that cross the height of p count, each to the right of p flipping
                    // the result. A horizontal edge fails the first test, so the division never
                    // meets a zero height.
                    if ((a.y > p.y) != (b.y > p.y) &&
                        p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                        inside = !inside;
                }
                return inside;
            }};
}

Shape Star(glm::vec2 centre, float outer, float inner, int spikes, float turnDegrees) {
    std::vector<glm::vec2> points;
    // The extra 90 degrees points the first spike up when the turn is 0.
    const float turn = glm::radians(turnDegrees) + glm::radians(90.0f);
    for (int i = 0; i < 2 * spikes; ++i) {
        // Tips and notches alternate at equal angles: five spikes give ten points, 36 degrees
        // apart.
        const float angle = turn + static_cast<float>(i) * glm::pi<float>() / spikes;
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(points));
}

std::vector<glm::vec2> Curve(glm::vec2 a, glm::vec2 b, glm::vec2 c, int steps) {
    std::vector<glm::vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the curve leans towards b without
        // reaching it. steps must be at least 1, since t divides by it.
        points.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c);
    }
    return points;
}

std::vector<glm::vec2> Rotated(std::vector<glm::vec2> points, glm::vec2 pivot, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    for (glm::vec2& p : points) {
        const glm::vec2 d = p - pivot;
        p = pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
    return points;
}

Shape Moved(const Shape& shape, glm::vec2 offset) {
    // The box moves forward by the offset while the tested point moves back by it, into the place
    // of the original shape.
    return {{shape.Bounds.Min + offset, shape.Bounds.Max + offset},
            [inside = shape.Inside, offset](glm::vec2 p) { return inside(p - offset); }};
}

Shape Minus(const Shape& shape, const Shape& hole) {
    return {shape.Bounds,
            [a = shape.Inside, b = hole.Inside](glm::vec2 p) { return a(p) && !b(p); }};
}

Shape Within(const Shape& shape, const Shape& clip) {
    // If the boxes do not meet, Min ends up above Max; that is harmless, as no point passes both
    // tests.
    const Box box{glm::max(shape.Bounds.Min, clip.Bounds.Min),
                  glm::min(shape.Bounds.Max, clip.Bounds.Max)};
    return {box, [a = shape.Inside, b = clip.Inside](glm::vec2 p) { return a(p) && b(p); }};
}

Paint Solid(Colour colour) {
    return [colour](glm::vec2) { return colour; };
}

Paint Vertical(float fromY, Colour bottom, float toY, Colour top) {
    return [=](glm::vec2 p) {
        // From y = 10 to 30, a point at 15 gives 0.25, a quarter of the way to the top colour. The
        // two heights must differ.
        const float t = std::clamp((p.y - fromY) / (toY - fromY), 0.0f, 1.0f);
        return glm::mix(bottom, top, t);
    };
}

PictureCanvas::PictureCanvas(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec4(0.0f)) {
}

void PictureCanvas::Fill(const Shape& shape, const Paint& paint) {
    // Only pixels in the shape's box and on the canvas are visited, so a box smaller than its
    // region would cut the shape off.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.Bounds.Min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.Bounds.Min.y)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(shape.Bounds.Max.x)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(shape.Bounds.Max.y)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    covered +=
                        shape.Inside({x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples});
            if (covered == 0)
                continue;
            const glm::vec2 centre(x + 0.5f, y + 0.5f);
            const Colour colour = paint(centre);
            // Coverage scales the alpha: 4 of 16 samples with alpha 0.8 give 0.2.
            const float alpha = colour.a * static_cast<float>(covered) / (kSamples * kSamples);
            glm::vec4& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
            // Half-transparent red over opaque white gives (1, 0.5, 0.5) with alpha 1.
            pixel = glm::vec4(glm::vec3(colour) * alpha, alpha) + pixel * (1.0f - alpha);
        }
    }
}

Colour PictureCanvas::At(int x, int y) const {
    const glm::vec4 pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // Undoes the premultiplication; an untouched pixel has alpha 0 and must not be divided by it.
    return pixel.a > 0.0f ? glm::vec4(glm::vec3(pixel) / pixel.a, pixel.a) : glm::vec4(0.0f);
}

void PictureCanvas::WritePng(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (int y = height_ - 1; y >= 0; --y) { // PNG rows run top-down
        for (int x = 0; x < width_; ++x) {
            const Colour colour = At(x, y);
            for (int c = 0; c < 4; ++c)
                bytes.push_back(Byte(colour[c]));
        }
    }
    // The last argument is the length of a row in bytes, four per pixel with no padding. The call
    // returns 0 on failure.
    if (!stbi_write_png(file.c_str(), width_, height_, 4, bytes.data(), width_ * 4))
        throw std::runtime_error(file.string() + ": cannot write the picture");
}

} // namespace pictures
