#include "render/GlyphDistanceField.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <stb/stb_truetype.h>

namespace engine {

namespace {

// How far a curve's straight pieces may stray from it, in pixels: a fiftieth of a level.
constexpr float kFlatness = 0.01f;

struct Piece {
    glm::vec2 From;
    glm::vec2 To;
};

// The outline in the field's pixels (y down, origin at its top-left corner) as straight pieces.
std::vector<Piece> Pieces(const stbtt_vertex* vertices, int count, float scale, glm::vec2 origin) {
    const auto at = [&](float x, float y) { return glm::vec2(x * scale, -y * scale) - origin; };
    std::vector<Piece> pieces;
    glm::vec2 pen(0.0f);
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& vertex = vertices[i];
        const glm::vec2 to = at(vertex.x, vertex.y);
        if (vertex.type == STBTT_vline) {
            if (to != pen) // a contour of one point has no outline
                pieces.push_back({pen, to});
        } else if (vertex.type == STBTT_vcurve) {
            // A quadratic strays from its chord by a quarter of its second difference over the
            // square of the pieces.
            const glm::vec2 control = at(vertex.cx, vertex.cy);
            const glm::vec2 bend = pen - 2.0f * control + to;
            const float length = std::sqrt(bend.x * bend.x + bend.y * bend.y);
            const int steps =
                std::max(1, static_cast<int>(std::ceil(std::sqrt(length / (4.0f * kFlatness)))));
            glm::vec2 from = pen;
            for (int step = 1; step <= steps; ++step) {
                const float t = static_cast<float>(step) / static_cast<float>(steps);
                const float u = 1.0f - t;
                const glm::vec2 point = u * u * pen + 2.0f * u * t * control + t * t * to;
                pieces.push_back({from, point});
                from = point;
            }
        }
        // A move starts a contour; TrueType outlines have no cubic curves.
        pen = to;
    }
    return pieces;
}

// The squared distance from each pixel centre to the outline, up to reach.
void Distances(const std::vector<Piece>& pieces, int width, int height, float reach,
               std::vector<float>& squared) {
    squared.assign(static_cast<std::size_t>(width) * height, reach * reach);
    for (const Piece& piece : pieces) {
        const glm::vec2 along = piece.To - piece.From;
        const float length2 = along.x * along.x + along.y * along.y;
        const float inverse = length2 > 0.0f ? 1.0f / length2 : 0.0f;
        // The pixels whose centres lie within reach of the piece's box.
        const glm::vec2 low = glm::min(piece.From, piece.To) - reach - 0.5f;
        const glm::vec2 high = glm::max(piece.From, piece.To) + reach - 0.5f;
        const int x0 = std::max(0, static_cast<int>(std::ceil(low.x)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(low.y)));
        const int x1 = std::min(width, static_cast<int>(std::floor(high.x)) + 1);
        const int y1 = std::min(height, static_cast<int>(std::floor(high.y)) + 1);
        for (int y = y0; y < y1; ++y) {
            const float dy = static_cast<float>(y) + 0.5f - piece.From.y;
            float* row = squared.data() + static_cast<std::size_t>(y) * width;
            for (int x = x0; x < x1; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - piece.From.x;
                // min and max rather than a clamp's branches, so the loop runs straight
                const float t =
                    std::min(std::max((dx * along.x + dy * along.y) * inverse, 0.0f), 1.0f);
                const float ex = dx - t * along.x;
                const float ey = dy - t * along.y;
                row[x] = std::min(row[x], ex * ex + ey * ey);
            }
        }
    }
}

struct Crossing {
    float X;
    int Turn; // +1 where the outline goes down the field, -1 up
};

// Marks the pixels inside the outline (non-zero winding) with true, row by row: where the
// pieces cross the row's centre line, and the winding left of each pixel centre.
void Inside(const std::vector<Piece>& pieces, int width, int height, std::vector<char>& inside) {
    inside.assign(static_cast<std::size_t>(width) * height, 0);
    std::vector<Crossing> crossings;
    for (int y = 0; y < height; ++y) {
        const float line = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (const Piece& piece : pieces) {
            // Half-open, so a line through a joint counts it once.
            if ((piece.From.y <= line) == (piece.To.y <= line))
                continue;
            const float t = (line - piece.From.y) / (piece.To.y - piece.From.y);
            crossings.push_back({piece.From.x + t * (piece.To.x - piece.From.x),
                                 piece.To.y > piece.From.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.X < b.X; });
        int winding = 0;
        std::size_t next = 0;
        char* row = inside.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const float centre = static_cast<float>(x) + 0.5f;
            while (next < crossings.size() && crossings[next].X < centre)
                winding += crossings[next++].Turn;
            row[x] = winding != 0;
        }
    }
}

} // namespace

GlyphDistanceField GlyphDistanceField::Make(const stbtt_fontinfo& font, int glyph, float scale,
                                            const Shape& shape) {
    GlyphDistanceField field;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&font, glyph, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1)
        return field;
    field.OffsetX = x0 - shape.Padding;
    field.OffsetY = y0 - shape.Padding;
    field.Width = x1 - x0 + 2 * shape.Padding;
    field.Height = y1 - y0 + 2 * shape.Padding;

    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font, glyph, &vertices);
    const std::vector<Piece> pieces =
        Pieces(vertices, count, scale,
               glm::vec2(static_cast<float>(field.OffsetX), static_cast<float>(field.OffsetY)));
    stbtt_FreeShape(&font, vertices);

    // From this far on the bytes are 0 outside and 255 inside.
    const float reach =
        static_cast<float>(std::max<int>(shape.OnEdge, 256 - shape.OnEdge)) / shape.DistanceScale;
    std::vector<float> squared;
    Distances(pieces, field.Width, field.Height, reach, squared);
    std::vector<char> inside;
    Inside(pieces, field.Width, field.Height, inside);

    field.Pixels.resize(squared.size());
    for (std::size_t i = 0; i < squared.size(); ++i) {
        const float distance = std::sqrt(squared[i]);
        const float value = static_cast<float>(shape.OnEdge) +
                            shape.DistanceScale * (inside[i] ? distance : -distance);
        field.Pixels[i] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
    }
    return field;
}

} // namespace engine
