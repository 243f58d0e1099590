#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PhysicsSystem.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlResources.h"
#include "engine/gl/PointLightSet.h"
#include "engine/gl/RasterFeed.h"
#include "engine/gl/ShaderFeatures.h"
#include "engine/gl/ShaderVariants.h"
#include "engine/gl/StillCasters.h"
#include "engine/gl/SunMapPatches.h"
#include "engine/gl/WidgetDrawer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Engine;
class Camera;
class MeshRenderer;
class RenderSettings;

// What the last frame cost to draw.
struct RenderStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int materialChanges = 0;
    int particles = 0;
    // What the meshes handed to the GPU, shadow pass included: on a software renderer the
    // vertex work is paid on the drawing thread, so these say where "draw" time goes.
    long long vertices = 0;
    long long triangles = 0;
    int shadowDrawCalls = 0;
    int coarseMeshes = 0;  // drawn as their stand-ins without small parts
    long long shadowVertices = 0;
    // Rows of the world's picture left undrawn because opaque widgets hide them.
    int coveredRows = 0;
    // Batches of the frame handed to the rasteriser before the swap (see RasterFeed).
    int handOvers = 0;
};

// What the renderer holds on the GPU; with a software renderer all of it is in the process's
// own memory.
struct GpuFootprint {
    int textures = 0, meshes = 0, fonts = 0;
    size_t textureBytes = 0, meshBytes = 0, fontBytes = 0;
    size_t shadowMapBytes = 0;    // none while shadows are off
    size_t sceneTargetBytes = 0;  // the offscreen picture of a scaled render
};

// Draws the world of one engine with OpenGL 3.3 core (or ES 3.0): sky, sun
// shadows, lit meshes batched by material, particles and lines, then the
// widgets and the immediate-mode labels. Needs a current context.
class GlRenderer : public FrameRenderer {
  public:
    GlRenderer(Engine& engine, bool gles);
    ~GlRenderer() override;

    // False with the reason when shaders or buffers cannot be made.
    bool init(std::string& error);
    void setPictureSource(WidgetDrawer::PictureSource source);
    void setFontShelf(std::shared_ptr<FontShelf> shelf) { widgets_.setFontShelf(std::move(shelf)); }
    void render() override;
    // A still screen builds the world's programs one a frame, as a screen without a camera does.
    void idle() override;

    // The frame just drawn (before it is shown): RGBA rows from the top.
    std::vector<std::uint8_t> readPixels() const;
    // The same, written as PNG.
    bool saveScreenshot(const std::string& path) const;
    // Waits until the GPU has drawn everything asked of it (for measuring).
    void finish() const;
    // Hands the frame drawn so far to the GPU without waiting: it is shaded while the caller
    // goes on, and a swap after it waits for less.
    void handOver() const;
    // Called once a frame, when what it draws is gathered and before anything of it is drawn:
    // the window shows the frame before there, so the game thread's work for this one (its
    // logic, its gathering) overlaps the shading of the last.
    std::function<void()> beforeDrawing;

    bool shadows = true;
    int shadowMapSize = 1024;
    float shadowDistance = 45.0f;  // half the side of the shadowed square, metres
    // The 3D picture is drawn at this fraction of the window's resolution and stretched to
    // it (the widgets stay sharp): a slow machine trades detail for frame rate.
    float renderScale = 1.0f;
    // The world's draws go to the rasteriser in batches of this many, the rest before the
    // widgets; 0 leaves the whole frame to the swap.
    int drawsPerHandOver = 8;
    // Shown in a box at the top left when set (the frame-time overlay).
    std::vector<std::string> overlayLines;
    const RenderStats& stats() const { return stats_; }
    GpuFootprint footprint() const;
    // How often the cached shadow map of the casters that stand still was drawn anew.
    long long stillShadowRedraws() const { return stillShadowRedraws_; }
    // How many of the world's first programs are built so far (they follow init, see init).
    int worldProgramsBuilt() const { return static_cast<int>(worldProgramsBuilt_); }
    // Every program of the world held now, the variants built for draws included: each holds
    // about a megabyte in the software renderer.
    int worldProgramsHeld() const {
        return static_cast<int>(variantsBuilt()) + (depth_.built() ? 1 : 0);
    }
    // How often a screen without a 3D view let the world's programs go (see render).
    int worldLetGoes() const { return worldLetGoes_; }
    static constexpr int kWorldProgramCount = 4;
    // A lit program that drew nothing for this many frames of a world is let go; one that
    // never drew, at the first sweep.
    static constexpr long long kIdleVariantFrames = 1800;
    static constexpr long long kSweepEvery = 300;  // frames between sweeps of what is unused
    // Still frames (in all, not in a row) after which a screen has settled (see idle).
    static constexpr int kStillFramesToSettle = 60;

  private:
    struct Item {
        const MeshRenderer* renderer;
        const GlResources::GpuMesh* gpu;
        const Material* material;
        glm::mat4 model;
        float distance;
        PointLightSet::Reach lights;  // the point lights that reach it
        float farthest = 0.0f;        // how far its bounds reach from the eye
        bool mirrored = false;        // a model that turns the winding round
        bool inShadowSquare = false;  // within the sun's map: what lies beyond needs no lookup
        bool textureLeftOut = false;  // beyond its material's textureFadeDistance
    };
    void orderOpaqueNearFirst();
    struct Lighting {
        glm::vec3 sunDirection{0.4f, 0.8f, 0.3f};
        glm::vec3 sunColor{1.0f};
        glm::vec3 ambient{0.4f};
        glm::vec3 fogColor{0.8f};
        glm::vec2 fogRange{0.0f, 0.0f};
        bool night = false;
    };

    Lighting gatherLighting(const RenderSettings* settings, const glm::vec3& cameraPos,
                            const glm::mat4& viewProjection);
    // Uploads the point lights of one draw when they differ from the last draw's.
    void usePointLights(const PointLightSet::Reach& reach);
    // With `sunShadows`, marks what lies in the square of shadowMatrix_.
    void gatherItems(const Camera& camera, const glm::mat4& viewProjection, int viewHeight,
                     bool sunShadows);
    // The coarse stand-in of the mesh when its details would cover fewer pixels (or texels)
    // than can be seen; null to draw the mesh itself.
    const GlResources::GpuMesh* detailFor(const Mesh& mesh, float detailPixels);
    void drawSky(const RenderSettings* settings, const Lighting& light, const glm::mat4& vp);
    // The sun's view of the square ahead of the camera that its map covers.
    glm::mat4 sunShadowMatrix(const Camera& camera, const Lighting& light) const;
    void drawShadowMap();
    // Splits the casters in the shadowed square into still and moving ones; returns a number
    // that changes whenever the still ones in it do.
    std::uint64_t sortCasters(const Frustum& square);
    // Copies the still casters' map into this frame's map where they differ.
    void putStillShadowsBack();
    // The texels of the sun's map a moving caster may darken; nullopt when it has no bounds.
    std::optional<TexelRect> moverPatch(const Mesh& mesh, const glm::mat4& model) const;
    void drawCasters(unsigned fbo, std::vector<Item>& casters);
    void drawItems(const std::vector<Item>& items, bool blended, const Lighting& light,
                   const glm::mat4& vp, const glm::vec3& eye);
    // Makes the lit variant for these features current, its frame's uniforms set; false
    // (nothing bound) when it does not build.
    bool useLitVariant(const LitFeatures& features);
    void setLitFrameUniforms(GlProgram& program);
    // `tint` multiplies the material's colour: the mean of its texture when that is left out.
    void setMaterialUniforms(const Material& material, unsigned texture, const glm::vec4& tint);
    // Draws items in order, each run of one mesh (and material) as one instanced draw.
    void drawRuns(const std::vector<Item>& items, bool withMaterials);
    // Where the run that starts at item i ends.
    static size_t endOfRun(const std::vector<Item>& items, size_t i, bool withMaterials);
    // Skips the faces turned away from the eye for closed, solid meshes; both sides otherwise.
    void cullBackFaces(const Item& item, bool opaque);
    void drawBothSides();
    void drawEffects(const Camera& camera, const Lighting& light, const glm::mat4& vp);
    void drawOverlay();
    void makeDotTexture();
    bool buildWorldProgram(size_t index, std::string& error);
    // Builds the next unbuilt world program; false when none is left (or one failed).
    bool buildNextWorldProgram();
    // Builds whatever is left; false when the world cannot be drawn.
    bool worldProgramsReady();
    // On a screen without a camera: builds the next world program where the screen leads to
    // a world, and lets every one of them (and the sun's maps) go once on any other.
    void readyWorldOffScreen();
    void letWorldProgramsGo();
    // Tells the driver the shaders are built; the heap it frees is handed back after a frame.
    void letCompilerGo();
    void handBackHeapAfterTheFirstFrame(bool drawing);
    // The offscreen picture of a scaled render, made or resized to w x h; false if it cannot be.
    bool sceneTarget(int w, int h);
    // Keeps the world's drawing off the rows that opaque widgets will hide, in the picture's
    // own pixels (fewer than the screen's when it is drawn scaled).
    void leaveOutCoveredRows(float scale, int viewW, int viewH);
    // The sun's depth map, made when shadows are first drawn and freed when they are turned off.
    bool shadowTarget();
    void releaseShadowTarget();
    // One log line of the footprint on the first frame of every scene.
    void logFootprintOfNewScene();
    size_t variantsBuilt() const;
    void letGoOfIdleVariants();
    void settleScreen();

    Engine& engine_;
    bool gles_;
    GlResources resources_;
    WidgetDrawer widgets_;
    GlProgram depth_;
    ShaderVariants litVariants_, skyVariants_, unlitVariants_;
    // The lit pass being drawn: what every draw of it shares, and the variant bound now.
    struct LitPass {
        LitFeatures features;
        const Lighting* light = nullptr;
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        std::uint64_t number = 0;
    } litPass_;
    GlProgram* lit_ = nullptr;
    bool pointsUploaded_ = false;  // pointsInUse_ is what lit_ holds
    static constexpr size_t kWorldPrograms = kWorldProgramCount;
    size_t worldProgramsBuilt_ = 0;
    bool worldProgramsFailed_ = false;
    unsigned emptyVao_ = 0;
    unsigned effectsVao_ = 0, effectsVbo_ = 0, effectsIbo_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0, repeatSampler_ = 0, shadowSampler_ = 0;
    // The still casters' shadows, drawn again only when they or the shadowed square change;
    // a frame with movers copies it into the map above and adds them.
    unsigned stillFbo_ = 0, stillTexture_ = 0;
    // The copy is drawn, not blitted: a blit is a copy by the processor, which waits for every
    // frame in the rasteriser's queue that reads either map.
    GlProgram depthCopy_;
    unsigned patchVao_ = 0, patchVbo_ = 0, copySampler_ = 0;
    SunMapPatches patches_{0};
    std::vector<std::optional<TexelRect>> moverPatches_;
    unsigned sunShadowMap_ = 0;  // the one of the two the lit pass reads
    StillCasters stillCasters_;
    std::vector<StillCasters::Caster> casterIds_;
    std::vector<bool> casterStill_;
    std::vector<Item> stillInSquare_, movingInSquare_;
    glm::mat4 stillMatrix_{0.0f};
    std::uint64_t stillKey_ = 0;
    long long stillShadowRedraws_ = 0;
    unsigned dotTexture_ = 0;
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    glm::mat4 shadowMatrix_{1.0f};
    bool shadowReady_ = false;
    std::vector<Item> opaque_, transparent_, casters_, ordered_;
    PointLightSet points_;
    PointLightSet::Reach pointsInUse_;
    const RenderSettings* settings_ = nullptr;  // of the frame being drawn
    Material defaultMaterial_;
    RenderStats stats_;
    RasterFeed feed_;
    long long frames_ = 0;
    size_t shadowBytes_ = 0;
    size_t variantsBuilt_ = 0;  // when the compiler was last let go
    std::uint64_t footprintLoggedAt_ = ~std::uint64_t{0};
    std::uint64_t worldLetGoAt_ = ~std::uint64_t{0};  // the scene switch it was last done at
    int worldLetGoes_ = 0;
    bool heapToHandBack_ = false;
    // Frames with nothing new to draw since the screen came up, counted to one past
    // kStillFramesToSettle.
    int stillFrames_ = 0;
    std::uint64_t stillSince_ = 0;  // the scene switch they are counted from
    bool shelfLetGo_ = false;
    enum class Culling { Unknown, Off, Counterclockwise, Clockwise };
    Culling culling_ = Culling::Unknown;
};

}  // namespace engine
