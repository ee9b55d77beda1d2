#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/DirtyRegion.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"
#include "render/TextLayout.h"

namespace engine {

struct AdOverlay;
struct ScreenRect;
class ButtonWidget;
class DirtyRegion;
class Camera;
class FontAtlas;
class Image;
class ImageWidget;
class InterfaceCanvas;
class InterfaceRect;
class ParticleEffect;
class TextWidget;

// Draws interface canvases (images with colour, picture and fill amount, texts, buttons,
// sliders' fill images), particles and the ads service's overlays as flat quads in world space
// through a view-projection.
// One vertex stream for the whole frame, cut where the kind of fill or the picture changes;
// buffers grow to the largest frame seen and are then reused, and each picture is loaded once.
//
// A frame is built first, as runs of quads (a canvas, the particles, the ads), and drawn after,
// as often as the renderer needs. The quads of the frame before are kept, so the renderer can
// find what changed.
class InterfacePass {
public:
    // A run of the frame's quads: [First, End) counted in quads.
    struct QuadRun {
        std::size_t First = 0;
        std::size_t End = 0;
    };

    // font may be null: texts are then not drawn. Pictures are found under pictureFolder.
    InterfacePass(const FontAtlas* font, std::filesystem::path pictureFolder);
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    // Starts a frame: this frame's quads become the last frame's.
    void BeginFrame();
    // The canvas's elements as its last layout listed them.
    QuadRun AddCanvas(const InterfaceCanvas& canvas);
    // Camera-facing round particles of every effect.
    QuadRun AddParticles(const std::vector<const ParticleEffect*>& effects, const Camera& camera);
    // Ads, in screen pixels: a banner as a card with its caption; an interstitial or rewarded
    // video covering the screen with its close control, the video with its countdown.
    QuadRun AddAds(const std::vector<AdOverlay>& overlays);
    // Sends the frame's quads to the GPU, once, before any run is drawn.
    void Upload();
    // World canvases and particles are drawn with depth testing (the world hides them), screen
    // canvases and ads over everything. Given boxes, only the parts of the run that Reach found
    // reaching one of them.
    void Draw(QuadRun run, const glm::mat4& viewProjection, bool depthTested,
              std::span<const PixelBox> boxes = {});
    // Adds the pixels of every quad of run (this frame, seen through viewProjection) that is not
    // the same as its counterpart in lastRun (the last frame, seen through lastViewProjection),
    // and of that counterpart.
    void AddChanges(QuadRun run, const glm::mat4& viewProjection, QuadRun lastRun,
                    const glm::mat4& lastViewProjection, DirtyRegion& region) const;
    // The pixels a run of this frame can touch on a width x height screen; remembers those of
    // each of its parts (cut by program and picture) for Draw.
    PixelBox Reach(QuadRun run, const glm::mat4& viewProjection, int width, int height);
    // Adds the pixels of every quad of a run of this frame, or (last) of the frame before.
    void AddRun(QuadRun run, const glm::mat4& viewProjection, bool last, DirtyRegion& region) const;

    // How a button that cannot be pressed is shown: greyed and faded.
    static glm::vec4 NotPressableLook(glm::vec4 colour);

    // What a quad is filled with; each has its own program.
    enum class Fill { Solid = 0, Text = 1, Round = 2, Picture = 3, Count = 4 };

    // Draws one empty quad of this kind in the state every run is drawn in, into the bound
    // framebuffer, so a driver that builds a program's code for each state when it first
    // draws with it (software GL) builds it now. Leaves the frame's quads empty.
    void Warm(Fill fill);

private:
    // A run of vertices drawn with one program and texture; never crosses a run of quads.
    struct Segment {
        std::size_t First;
        std::size_t Count;
        Fill Kind;
        GLuint Texture; // the font's or a picture's; 0 for none
    };
    struct Vertex {
        glm::vec3 Position;
        glm::vec2 Uv;
        glm::vec4 Colour;
    };
    struct Program {
        ShaderProgram Shader;
        GLint ViewProjectionAt = -1;
    };
    // A picture's texture is padded to a power-of-two size: a software rasteriser builds a
    // shader for each mix of power-of-two and other sizes it samples, and each costs tens of
    // milliseconds the first time it draws. The picture fills UvExtent of it.
    struct PictureTexture {
        GLuint Texture = 0; // 0 when the picture cannot be read
        glm::vec2 UvExtent{1.0f};
    };

    void AddImage(const InterfaceRect& rect, const ImageWidget& image, const ButtonWidget* button);
    void AddText(const InterfaceRect& rect, const TextWidget& text);
    void AddAd(const AdOverlay& overlay);
    void AddBanner(const AdOverlay& overlay);
    void AddCloseControl(const ScreenRect& rect);
    void AddRect(const ScreenRect& rect, glm::vec4 colour);
    // One line of plain text centred on a point, in pixels.
    void AddCaption(std::string_view text, glm::vec2 centre, float fontSize, glm::vec4 colour);
    // Corners counter-clockwise from the lower-left.
    void AddQuad(const std::array<glm::vec3, 4>& corners, glm::vec2 uvTopLeft,
                 glm::vec2 uvBottomRight, glm::vec4 colour, Fill fill);
    QuadRun EndRun(std::size_t firstQuad);
    std::vector<Segment>::const_iterator FirstSegment(QuadRun run) const;
    void AddQuadPixels(const std::vector<Vertex>& vertices, std::size_t quad,
                       const glm::mat4& viewProjection, DirtyRegion& region) const;
    // The texture of a picture, loaded on first use (a failure is logged once).
    const PictureTexture& Picture(const std::string& path);
    // A new texture holding image, sampled the way every picture is.
    static GLuint UploadPicture(const Image& image);

    const FontAtlas* font_;
    std::array<Program, static_cast<std::size_t>(Fill::Count)> programs_;
    std::filesystem::path pictureFolder_;
    std::unordered_map<std::string, PictureTexture> pictures_;
    GLuint picture_ = 0; // bound to the quads being added
    std::vector<Segment> segments_;
    std::vector<PixelBox> segmentReach_; // by segment, as Reach found them this frame
    bool runStarted_ = false;            // the next quad starts a segment of its own
    // Each quad's program and texture, for telling quads apart between frames.
    std::vector<std::uint64_t> quadFills_;
    std::vector<Vertex> lastVertices_;
    std::vector<std::uint64_t> lastQuadFills_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint fontTexture_ = 0;
    std::size_t capacity_ = 0; // bytes
    std::vector<Vertex> vertices_;
    std::vector<GlyphQuad> glyphs_;
    TextLayout layout_;
};

} // namespace engine
