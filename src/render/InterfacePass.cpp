/*
 * Turns interface canvases, particles and local ads into coloured quads, and draws them in batches
 * with a small shader for each kind of fill. A frame starts with BeginFrame, then the Add calls
 * append six vertices a quad and return runs of quad indices, Upload sends all vertices at once,
 * and Draw renders one run at a time. Neighbouring quads with the same fill and texture share a
 * segment, which is one draw call. The previous frame's quads are kept, so AddChanges can find the
 * pixels that differ, and Reach measures segments so that Draw can skip those outside the wanted
 * boxes.
 */
#include "render/InterfacePass.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#include <glm/gtc/type_ptr.hpp>

#include "platform/ads/AdOverlay.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "render/DirtyRegion.h"
#include "render/FontAtlas.h"
#include "render/Image.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour; // first, so the plain quads read it where the world's shapes do
out vec2 vUv;
void main() {
    vColour = aColour;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// One program for each kind of quad: the software rasteriser runs every branch of a shader on
// every pixel, so a plain image must not pay for a text's texture reads.
constexpr const char* kSolidShader = R"(
precision mediump float;
in vec4 vColour;
out vec4 fragColor;
void main() {
    fragColor = vColour;
}
)";

// The atlas holds distances to the glyph outline (0.5 on the edge), cut with one screen pixel
// of smoothing at any size. The smoothing's width comes from how far a screen pixel reaches in
// the atlas, not from the field's slope between pixels: across a stroke thinner than two pixels
// that slope cancels, and the stroke (an i's stem at 10 px) vanished.
constexpr const char* kTextShader = R"(
precision mediump float;
in highp vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform float uFieldPerUv;
out vec4 fragColor;
void main() {
    float d = texture(uTexture, vUv).r;
    highp float reach = 0.5 * (length(dFdx(vUv)) + length(dFdy(vUv)));
    float w = max(reach * uFieldPerUv * 0.7, 0.001);
    fragColor = vec4(vColour.rgb, vColour.a * smoothstep(0.5 - w, 0.5 + w, d));
}
)";

// The distance r is 0 at the quad's centre and 1 at the middle of its sides: opaque up to 0.7,
// then fading out. The corners, at r = 1.41, are fully transparent.
constexpr const char* kRoundShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    fragColor = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(0.7, 1.0, r)));
}
)";

// The vertex colour tints the picture: white leaves it as it is, and an alpha of 0.5 halves its
// opacity.
constexpr const char* kPictureShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColour * texture(uTexture, vUv);
}
)";

// The local ads' own look: plain cards, so nobody takes them for the game.
constexpr glm::vec4 kAdCover{0.11f, 0.13f, 0.19f, 1.0f};
constexpr glm::vec4 kRewardedCover{0.17f, 0.13f, 0.25f, 1.0f};
constexpr glm::vec4 kAdText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kAdHint{0.72f, 0.76f, 0.84f, 1.0f};
constexpr glm::vec4 kCloseFill{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 kBannerFill{0.98f, 0.98f, 0.96f, 1.0f};
constexpr glm::vec4 kBannerEdge{0.55f, 0.58f, 0.64f, 1.0f};
constexpr glm::vec4 kBannerTag{0.95f, 0.76f, 0.31f, 1.0f};
constexpr glm::vec4 kBannerText{0.2f, 0.23f, 0.28f, 1.0f};

// "Reward in N s" while the video counts down, written into buffer without allocating.
std::string_view CountdownText(float secondsLeft, std::span<char> buffer) {
    // The literal is returned without touching buffer; the other result points into buffer, so it
    // is valid no longer than buffer is.
    if (secondsLeft <= 0.0f)
        return "Reward earned";
    constexpr std::string_view lead = "Reward in ";
    char* at = std::copy(lead.begin(), lead.end(), buffer.data());
    // Rounded up, so 4.2 seconds read as 5 and the count shows 1 until the time has run out.
    const auto whole = static_cast<long>(std::ceil(secondsLeft));
    // The last two bytes are held back for " s". With a 32-byte buffer that leaves 20 for the
    // number after the ten of the lead.
    at = std::to_chars(at, buffer.data() + buffer.size() - 2, whole).ptr;
    *at++ = ' ';
    *at++ = 's';
    return {buffer.data(), static_cast<std::size_t>(at - buffer.data())};
}

// With a vertex buffer bound, glVertexAttribPointer takes its pointer argument as a byte offset
// into that buffer.
const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

} // namespace

// Needs a current GL context. Draw picks a program by the number of the segment's fill, so the
// order of this list must match the order of Fill.
InterfacePass::InterfacePass(const FontAtlas* font, std::filesystem::path pictureFolder)
    : font_(font), programs_{Program{ShaderProgram(kVertexShader, kSolidShader)},
                             Program{ShaderProgram(kVertexShader, kTextShader)},
                             Program{ShaderProgram(kVertexShader, kRoundShader)},
                             Program{ShaderProgram(kVertexShader, kPictureShader)}},
      pictureFolder_(std::move(pictureFolder)) {
    for (Program& program : programs_) {
        program.ViewProjectionAt = program.Shader.Uniform("uViewProjection");
        program.Shader.Use();
        // The plain and round shaders have no sampler, so the location is negative and skipped.
        // Unit 0 is the one Draw makes active.
        if (const GLint texture = program.Shader.Uniform("uTexture"); texture >= 0)
            glUniform1i(texture, 0);
        // The field's rise per texel times the texels across the atlas gives its rise per unit of
        // UV: 128 / 6 / 255 * 1024, about 85.7. At one texel a screen pixel the shader's reach is
        // 1 / 1024, so w is about 0.0837 * 0.7 = 0.059.
        if (const GLint field = program.Shader.Uniform("uFieldPerUv"); field >= 0)
            glUniform1f(field, FontAtlas::FieldPerTexel * FontAtlas::AtlasSize);
    }
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The attribute calls below record this buffer in the vertex array, so it must be bound before
    // them. Upload later replaces the buffer's storage but keeps its name, so the recorded
    // pointers stay valid.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, Colour)));
    glBindVertexArray(0);

    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font_)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::AtlasSize, FontAtlas::AtlasSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, font_->Pixels().data());
    else {
        // Without a font no text is laid out, but Warm may still draw a text quad, and this one
        // texel gives its shader something to sample.
        const std::uint8_t empty = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
    }
    // There are no mipmaps, and the default minifying filter expects them: the texture would count
    // as incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The GL context must still be current. Pictures that failed to load have texture 0 and nothing to
// delete.
InterfacePass::~InterfacePass() {
    for (const auto& [path, picture] : pictures_)
        if (picture.Texture)
            glDeleteTextures(1, &picture.Texture);
    glDeleteTextures(1, &fontTexture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Three quarters of the way to the colour's own grey, then a fifth darker and more transparent.
// Opaque red (1, 0, 0) has grey 0.299 and comes out near (0.38, 0.18, 0.18) with alpha 0.8.
glm::vec4 InterfacePass::NotPressableLook(glm::vec4 colour) {
    const float grey = glm::dot(glm::vec3(colour), glm::vec3(0.299f, 0.587f, 0.114f));
    return {glm::mix(glm::vec3(colour), glm::vec3(grey), 0.75f) * 0.8f, colour.a * 0.8f};
}

void InterfacePass::BeginFrame() {
    // Swapping keeps the finished frame for AddChanges and reuses the older frame's memory for the
    // new one. Runs handed out before this call now index the last arrays; segments are dropped,
    // so such runs can no longer be drawn.
    vertices_.swap(lastVertices_);
    quadFills_.swap(lastQuadFills_);
    vertices_.clear();
    quadFills_.clear();
    segments_.clear();
    segmentReach_.clear();
}

InterfacePass::QuadRun InterfacePass::EndRun(std::size_t firstQuad) {
    // The next quad must open a new segment even if its fill and texture match, because Draw and
    // Reach treat a segment as belonging to one run.
    runStarted_ = true;
    return {firstQuad, quadFills_.size()};
}

InterfacePass::QuadRun InterfacePass::AddCanvas(const InterfaceCanvas& canvas) {
    const std::size_t first = quadFills_.size();
    runStarted_ = true;
    // Quads are blended in the order they are added, so later elements cover earlier ones, and an
    // element's text lies over its own image.
    for (const InterfaceElement& element : canvas.Elements()) {
        const InterfaceRect& rect = *element.Rect;
        if (element.Image && element.Image->Enabled())
            AddImage(rect, *element.Image, element.Button);
        if (element.Text && element.Text->Enabled())
            AddText(rect, *element.Text);
    }
    return EndRun(first);
}

void InterfacePass::AddImage(const InterfaceRect& rect, const ImageWidget& image,
                             const ButtonWidget* button) {
    glm::vec4 colour = image.Colour;
    // A button that is disabled or not pressable greys its image; its text keeps its own colour.
    if (button && (!button->Pressable || !button->Enabled()))
        colour = NotPressableLook(colour);
    const float fill = image.FillAmount();
    if (fill <= 0.0f || colour.a <= 0.0f)
        return;
    std::array<glm::vec3, 4> corners = rect.WorldCorners();
    // Corners run bottom-left, bottom-right, top-right, top-left, so moving 1 and 2 towards 0 and
    // 3 cuts the image from the right: a fill of 0.25 keeps the left quarter.
    corners[1] = glm::mix(corners[0], corners[1], fill);
    corners[2] = glm::mix(corners[3], corners[2], fill);
    const PictureTexture* picture = image.Picture.empty() ? nullptr : &Picture(image.Picture);
    // A picture that could not be loaded falls back to a plain quad in the image's colour, as if
    // no picture had been named.
    if (!picture || !picture->Texture) {
        AddQuad(corners, {0.0f, 0.0f}, {fill, 1.0f}, colour, Fill::Solid);
        return;
    }
    picture_ = picture->Texture; // pictures are uploaded bottom row first: v = 0 at the bottom
    // The UV width shrinks with the fill, so the picture is cropped rather than squeezed, and
    // UvExtent keeps the padding out of view. A 100 x 60 picture padded to 128 x 64 ends at u =
    // 0.78125 and v = 0.9375.
    AddQuad(corners, {0.0f, picture->UvExtent.y}, {fill * picture->UvExtent.x, 0.0f}, colour,
            Fill::Picture);
    picture_ = 0;
}

void InterfacePass::AddText(const InterfaceRect& rect, const TextWidget& text) {
    if (!font_)
        return;
    // A scratch list shared with AddCaption and reused to save allocations; it must be emptied, or
    // the previous text would be drawn again.
    glyphs_.clear();
    layout_.Lay(*font_, text, rect.LocalMin(), rect.LocalMax(), glyphs_);
    // Glyphs are laid out in the rectangle's own space and each corner is transformed afterwards,
    // so text turns and scales with its object.
    const glm::mat4& toWorld = rect.Object().LocalToWorld();
    const auto world = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0, 1)); };
    for (const GlyphQuad& glyph : glyphs_)
        AddQuad({world(glyph.Min.x, glyph.Min.y), world(glyph.Max.x, glyph.Min.y),
                 world(glyph.Max.x, glyph.Max.y), world(glyph.Min.x, glyph.Max.y)},
                glyph.UvMin, glyph.UvMax, glyph.Colour, Fill::Text);
}

InterfacePass::QuadRun
InterfacePass::AddParticles(const std::vector<const ParticleEffect*>& effects,
                            const Camera& camera) {
    const std::size_t first = quadFills_.size();
    runStarted_ = true;
    const glm::quat rotation = camera.Object().Rotation();
    // Half of the camera's right and up axes: scaled by Size, they reach from the particle's
    // centre to its edges, giving a square of side Size that faces the camera.
    const glm::vec3 right = rotation * glm::vec3(0.5f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 0.5f, 0.0f);
    for (const ParticleEffect* effect : effects)
        for (const Particle& particle : effect->Particles()) {
            const glm::vec3 r = right * particle.Size;
            const glm::vec3 u = up * particle.Size;
            const glm::vec3 p = particle.Position;
            // Particles are not sorted by depth here; they blend in the order of the effects and
            // of the particles within each.
            AddQuad({p - r - u, p + r - u, p + r + u, p - r + u}, {0.0f, 1.0f}, {1.0f, 0.0f},
                    particle.Color, Fill::Round);
        }
    return EndRun(first);
}

InterfacePass::QuadRun InterfacePass::AddAds(const std::vector<AdOverlay>& overlays) {
    const std::size_t first = quadFills_.size();
    runStarted_ = true;
    for (const AdOverlay& overlay : overlays)
        AddAd(overlay);
    return EndRun(first);
}

void InterfacePass::AddAd(const AdOverlay& overlay) {
    if (overlay.Kind == AdKind::Banner) {
        AddBanner(overlay);
        return;
    }
    const ScreenRect& rect = overlay.Rect;
    const bool rewarded = overlay.Kind == AdKind::Rewarded;
    AddRect(rect, rewarded ? kRewardedCover : kAdCover);
    // All sizes follow the shorter side. On 1080 x 1920 unit is 2, so the title is 88 high with
    // its centre 80 above the middle, and the hint is 56 high and 60 below it.
    const float unit = std::min(rect.Width, rect.Height) / 540.0f; // texts keep to the screen
    const glm::vec2 centre(rect.X + rect.Width * 0.5f, rect.Y + rect.Height * 0.5f);
    AddCaption(rewarded ? "Rewarded video" : "Advertisement", centre + glm::vec2(0, 40 * unit),
               44.0f * unit, kAdText);
    // Declared out here because hint may point into it until AddCaption has laid the text out.
    std::array<char, 32> buffer{};
    const std::string_view hint = rewarded ? CountdownText(overlay.SecondsLeft, buffer)
                                           : std::string_view("Close it to go back to the game");
    AddCaption(hint, centre - glm::vec2(0, 30 * unit), 28.0f * unit, kAdHint);
    // Added last so that the control lies over the cover and the captions.
    if (overlay.HasClose)
        AddCloseControl(overlay.CloseRect);
}

void InterfacePass::AddBanner(const AdOverlay& overlay) {
    const ScreenRect& rect = overlay.Rect;
    // At least one unit, so a low banner keeps its border. At a height of 100 the edge is 4, and
    // the tag is 70 x 50, set in 25 from the left and the bottom.
    const float edge = std::max(1.0f, rect.Height * 0.04f);
    AddRect(rect, kBannerEdge);
    // The smaller fill over the full rectangle leaves the border showing around it.
    AddRect({rect.X + edge, rect.Y + edge, rect.Width - 2 * edge, rect.Height - 2 * edge},
            kBannerFill);
    const float tag = rect.Height * 0.5f;
    const ScreenRect tagRect{rect.X + rect.Height * 0.25f, rect.Y + rect.Height * 0.25f, tag * 1.4f,
                             tag};
    AddRect(tagRect, kBannerTag);
    AddCaption("Ad", {tagRect.X + tagRect.Width * 0.5f, tagRect.Y + tagRect.Height * 0.5f},
               tag * 0.8f, kBannerText);
    AddCaption("Test banner", {rect.X + rect.Width * 0.55f, rect.Y + rect.Height * 0.5f},
               rect.Height * 0.45f, kBannerText);
}

// A light disc with a dark cross.
void InterfacePass::AddCloseControl(const ScreenRect& rect) {
    const glm::vec3 low(rect.X, rect.Y, 0.0f);
    const glm::vec3 high(rect.X + rect.Width, rect.Y + rect.Height, 0.0f);
    AddQuad({low, {high.x, low.y, 0.0f}, high, {low.x, high.y, 0.0f}}, {0.0f, 1.0f}, {1.0f, 0.0f},
            kCloseFill, Fill::Round);
    const glm::vec3 centre = (low + high) * 0.5f;
    const float size = std::min(rect.Width, rect.Height);
    // Both values are measured from the centre, so the bar is twice as large: at size 100 it is 32
    // long and 7 thick.
    const float half = size * 0.16f;   // of each bar's length
    const float thick = size * 0.035f; // of each bar's thickness
    for (const float turn : {1.0f, -1.0f}) {
        // (1, turn) and (-turn, 1) are perpendicular and each √2 long, hence the division. A turn
        // of 1 gives the rising bar, -1 the falling one.
        const glm::vec3 along = glm::vec3(1.0f, turn, 0.0f) * (half / std::sqrt(2.0f));
        const glm::vec3 across = glm::vec3(-turn, 1.0f, 0.0f) * (thick / std::sqrt(2.0f));
        AddQuad({centre - along - across, centre + along - across, centre + along + across,
                 centre - along + across},
                {0.0f, 0.0f}, {1.0f, 1.0f}, kAdCover, Fill::Solid);
    }
}

void InterfacePass::AddRect(const ScreenRect& rect, glm::vec4 colour) {
    const float right = rect.X + rect.Width;
    const float top = rect.Y + rect.Height;
    AddQuad({glm::vec3(rect.X, rect.Y, 0), {right, rect.Y, 0}, {right, top, 0}, {rect.X, top, 0}},
            {0.0f, 0.0f}, {1.0f, 1.0f}, colour, Fill::Solid);
}

void InterfacePass::AddCaption(std::string_view text, glm::vec2 centre, float fontSize,
                               glm::vec4 colour) {
    if (!font_)
        return;
    glyphs_.clear();
    const TextStyle style{fontSize, colour, TextAlign::Center, TextVerticalAlign::Middle};
    // Wide enough never to wrap: captions are one line.
    const glm::vec2 reach(100000.0f, fontSize);
    layout_.Lay(*font_, text, style, centre - reach, centre + reach, glyphs_);
    for (const GlyphQuad& glyph : glyphs_)
        AddQuad({glm::vec3(glyph.Min, 0),
                 {glyph.Max.x, glyph.Min.y, 0},
                 glm::vec3(glyph.Max, 0),
                 {glyph.Min.x, glyph.Max.y, 0}},
                glyph.UvMin, glyph.UvMax, glyph.Colour, Fill::Text);
}

// Corners come in the order bottom-left, bottom-right, top-right, top-left. A picture's texture is
// passed through picture_, which callers set just before the call.
void InterfacePass::AddQuad(const std::array<glm::vec3, 4>& corners, glm::vec2 uvTopLeft,
                            glm::vec2 uvBottomRight, glm::vec4 colour, Fill fill) {
    const GLuint texture = fill == Fill::Picture ? picture_ : fill == Fill::Text ? fontTexture_ : 0;
    // A quad joins the last segment when fill and texture match and no run has just begun. Two
    // solid quads followed by two text quads make two segments of 12 vertices, starting at 0 and
    // 12. Merging neighbours alone keeps the blending order.
    if (runStarted_ || segments_.empty() || segments_.back().Kind != fill ||
        segments_.back().Texture != texture)
        segments_.push_back({vertices_.size(), 0, fill, texture});
    runStarted_ = false;
    segments_.back().Count += 6;
    // The texture goes above the low eight bits that hold the fill, so AddChanges notices a
    // swapped picture even when the vertices are identical.
    quadFills_.push_back(static_cast<std::uint64_t>(texture) << 8 |
                         static_cast<std::uint64_t>(fill));
    const glm::vec2 uv[4] = {
        {uvTopLeft.x, uvBottomRight.y}, uvBottomRight, {uvBottomRight.x, uvTopLeft.y}, uvTopLeft};
    // Six vertices for each quad: other methods find quad n at vertex 6n and read its corners from
    // places 0, 1, 2 and 5, so this order must not change without them.
    for (const int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({corners[i], uv[i], colour});
}

// Call it after the frame's last Add call and before its first Draw, since Draw reads the vertices
// from this buffer.
void InterfacePass::Upload() {
    if (vertices_.empty())
        return;
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Doubling leaves room to grow: a frame needing 10000 bytes reserves 20000, and the size then
    // holds until a frame needs more.
    if (bytes > capacity_)
        capacity_ = bytes * 2;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Fresh storage each time lets the driver keep the old one for draws still in flight, instead
    // of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
}

void InterfacePass::Draw(QuadRun run, const glm::mat4& viewProjection, bool depthTested,
                         std::span<const PixelBox> boxes) {
    // An empty run returns before any GL state is touched.
    if (run.End <= run.First)
        return;
    // Screen canvases keep the world canvases' depth state and sit at depth 0 instead, in front
    // of every cleared or drawn depth: the software rasteriser builds each program once per
    // depth state, so this spares it two on the first frame.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    if (!depthTested)
        glDepthRangef(0.0f, 0.0f);
    // Quads must not write depth: on a screen canvas they all sit at 0, and GL_LESS would reject
    // each one overlapping an earlier quad.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour uses plain alpha blending, while alpha adds up as coverage: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour's factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE0);
    unsigned placed = 0; // programs given this run's view-projection, one bit each
    const Program* bound = nullptr;
    GLuint boundTexture = 0;
    const std::size_t endVertex = run.End * 6;
    for (auto segment = FirstSegment(run); segment != segments_.end() && segment->First < endVertex;
         ++segment) {
        // A draw call costs a software rasteriser more than the few quads in it.
        const auto index = static_cast<std::size_t>(segment - segments_.begin());
        // With no boxes everything is drawn. A segment that has no measured reach yet is drawn
        // too, as nothing is known about where it lies.
        if (!boxes.empty() && index < segmentReach_.size() && !segmentReach_[index].MeetsAny(boxes))
            continue;
        const Program& program = programs_[static_cast<std::size_t>(segment->Kind)];
        if (&program != bound) {
            program.Shader.Use();
            bound = &program;
            // A program keeps its uniforms while others are in use, so coming back to it within
            // the run needs no second upload.
            if (const unsigned bit = 1u << static_cast<unsigned>(segment->Kind); !(placed & bit)) {
                glUniformMatrix4fv(program.ViewProjectionAt, 1, GL_FALSE,
                                   glm::value_ptr(viewProjection));
                placed |= bit;
            }
        }
        // Solid and round segments carry texture 0 and sample nothing, so the last bound texture
        // may stay for a later segment.
        if (segment->Texture && segment->Texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, segment->Texture);
            boundTexture = segment->Texture;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(segment->First),
                     static_cast<GLsizei>(segment->Count));
    }
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask, so it has to be on again for whatever comes next.
    // Blending and the depth test are left enabled.
    glDepthMask(GL_TRUE);
    if (!depthTested)
        glDepthRangef(0.0f, 1.0f);
}

// Here run belongs to the current frame and lastRun to the one before. Quads are paired by their
// place in the run, so one inserted at the front makes those after it differ as well. A pair with
// equal contents is skipped without comparing the two matrices.
void InterfacePass::AddChanges(QuadRun run, const glm::mat4& viewProjection, QuadRun lastRun,
                               const glm::mat4& lastViewProjection, DirtyRegion& region) const {
    const std::size_t count = run.End - run.First;
    const std::size_t lastCount = lastRun.End - lastRun.First;
    // The longer run sets the count: after 3 quads, a run of 5 adds the last two with their new
    // pixels alone. Once the region covers everything, further quads cannot add to it.
    for (std::size_t i = 0; i < std::max(count, lastCount) && !region.All(); ++i) {
        const std::size_t quad = run.First + i;
        const std::size_t lastQuad = lastRun.First + i;
        if (i < count && i < lastCount && quadFills_[quad] == lastQuadFills_[lastQuad] &&
            std::memcmp(&vertices_[quad * 6], &lastVertices_[lastQuad * 6], 6 * sizeof(Vertex)) ==
                0)
            continue;
        // A changed quad adds both its new place and its old one; otherwise a moved quad would
        // leave its former image behind.
        if (i < count)
            AddQuadPixels(vertices_, quad, viewProjection, region);
        if (i < lastCount)
            AddQuadPixels(lastVertices_, lastQuad, lastViewProjection, region);
    }
}

// Adds the whole run whether or not it changed. The flag last chooses which frame's vertices are
// read, and run must come from that same frame.
void InterfacePass::AddRun(QuadRun run, const glm::mat4& viewProjection, bool last,
                           DirtyRegion& region) const {
    for (std::size_t quad = run.First; quad < run.End && !region.All(); ++quad)
        AddQuadPixels(last ? lastVertices_ : vertices_, quad, viewProjection, region);
}

PixelBox InterfacePass::Reach(QuadRun run, const glm::mat4& viewProjection, int width, int height) {
    // Until reached, a segment counts as reaching everywhere.
    constexpr PixelBox kEverywhere{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(),
                                   std::numeric_limits<int>::max()};
    // Entries already measured are kept and new ones start as everywhere, so a segment that Reach
    // has not visited is not skipped by Draw.
    segmentReach_.resize(segments_.size(), kEverywhere);
    PixelBox reach;
    const auto first = FirstSegment(run);
    for (auto segment = first; segment != segments_.end() && segment->First < run.End * 6;
         ++segment) {
        PixelBox box;
        // Goes quad by quad. Places 3 and 4 repeat corners 0 and 2, so four positions are enough.
        for (std::size_t at = segment->First; at < segment->First + segment->Count; at += 6) {
            const std::array<glm::vec3, 4> corners = {
                vertices_[at].Position, vertices_[at + 1].Position, vertices_[at + 2].Position,
                vertices_[at + 5].Position};
            box = box.Joined(DirtyRegion::ProjectedBox(viewProjection, corners, width, height));
        }
        // Stored for Draw, which compares it with its boxes; the joined box of all the run's
        // segments is returned to the caller.
        segmentReach_[static_cast<std::size_t>(segment - segments_.begin())] = box;
        reach = reach.Joined(box);
    }
    return reach;
}

std::vector<InterfacePass::Segment>::const_iterator InterfacePass::FirstSegment(QuadRun run) const {
    // Segments never cross a run, so the run's are those starting inside it.
    return std::lower_bound(
        segments_.begin(), segments_.end(), run.First * 6,
        [](const Segment& segment, std::size_t vertex) { return segment.First < vertex; });
}

void InterfacePass::AddQuadPixels(const std::vector<Vertex>& vertices, std::size_t quad,
                                  const glm::mat4& viewProjection, DirtyRegion& region) const {
    // Two triangles, 0 1 2 and 0 2 3: the first and third vertex of the second are new.
    const std::array<glm::vec3, 4> corners = {
        vertices[quad * 6].Position, vertices[quad * 6 + 1].Position,
        vertices[quad * 6 + 2].Position, vertices[quad * 6 + 5].Position};
    region.AddProjected(viewProjection, corners);
}

const InterfacePass::PictureTexture& InterfacePass::Picture(const std::string& path) {
    // Failures are remembered as well, with texture 0, so a missing picture is read and logged
    // once rather than every frame.
    if (const auto found = pictures_.find(path); found != pictures_.end())
        return found->second;
    PictureTexture picture;
    std::string error;
    const auto image =
        pictureFolder_.empty() ? std::nullopt : Image::ReadContentPng(pictureFolder_, path, error);
    if (image) {
        const Image padded = image->PaddedToPowerOfTwo();
        // The share of the padded texture that the real picture covers; AddImage scales its UVs by
        // it.
        picture.UvExtent = {static_cast<float>(image->Width) / static_cast<float>(padded.Width),
                            static_cast<float>(image->Height) / static_cast<float>(padded.Height)};
        picture.Texture = UploadPicture(padded);
    } else {
        Log::Error("picture \"" + path + "\" is drawn as a plain colour: " +
                   (error.empty() ? "no content folder" : error));
    }
    return pictures_.emplace(path, picture).first->second;
}

// The caller owns the returned texture and must delete it: Picture leaves that to the destructor,
// Warm does it itself. The texture is left bound.
GLuint InterfacePass::UploadPicture(const Image& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.Pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Draws one invisible quad with the given fill, so that work the GL does on a program's first use
// happens now and not in a visible frame.
void InterfacePass::Warm(Fill fill) {
    // A picture of one texel: a power of two, like every padded picture.
    const Image texel{1, 1, {255, 255, 255, 255}};
    const GLuint texture = fill == Fill::Picture ? UploadPicture(texel) : 0;
    // This discards quads already collected, so Warm must not come between a frame's Add calls and
    // its Draw. It also makes the quad below number 0, as EndRun(0) expects.
    BeginFrame();
    runStarted_ = true;
    picture_ = texture;
    AddQuad({}, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec4(1.0f), fill); // no area: fills nothing
    picture_ = 0;
    const QuadRun run = EndRun(0);
    Upload();
    Draw(run, glm::mat4(1.0f), true);
    // The first call moves the warming quad into the last frame's arrays, the second moves it back
    // and clears it. Both frames end up empty, and no segment refers to the texture deleted below.
    BeginFrame();
    BeginFrame();
    if (texture)
        glDeleteTextures(1, &texture);
}

} // namespace engine
