#include "engine/gl/GlRenderer.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/gl/Frustum.h"
#include "engine/gl/NightLook.h"
#include "engine/gl/Shaders.h"
#include "engine/platform/FreedHeap.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameFiguresPanel.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
const glm::vec3 kNightSun{0.22f, 0.26f, 0.38f};

// A depth texture of side n and the framebuffer that draws into it; false if incomplete.
bool makeDepthTarget(int n, unsigned& fbo, unsigned& texture) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // 16 bits resolve 6 mm over the sun's 400 m of depth: two maps in the room of one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, n, n, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// Mixes one pointer into an order-free fingerprint of a set.
std::uint64_t fingerprint(const void* p) {
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    return x ^ (x >> 33);
}
}  // namespace

GlRenderer::GlRenderer(Engine& engine, bool gles)
    : engine_(engine),
      gles_(gles),
      widgets_(resources_),
      litVariants_(shaders::kLitVertex, nightLook::fragment(shaders::kLitFragment),
                   &LitFeatures::defines),
      skyVariants_(shaders::kSkyVertex, nightLook::fragment(shaders::kSkyFragment), &skyDefines),
      unlitVariants_(shaders::kUnlitVertex, nightLook::fragment(shaders::kUnlitFragment),
                     &nightVisionDefines) {
    defaultMaterial_.name = "default";
    defaultMaterial_.color = {0.7f, 0.7f, 0.7f, 1.0f};
}

GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &effectsVao_);
    glDeleteBuffers(1, &effectsVbo_);
    glDeleteBuffers(1, &effectsIbo_);
    glDeleteVertexArrays(1, &patchVao_);
    glDeleteBuffers(1, &patchVbo_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (stillFbo_) glDeleteFramebuffers(1, &stillFbo_);
    if (stillTexture_) glDeleteTextures(1, &stillTexture_);
    glDeleteSamplers(1, &repeatSampler_);
    glDeleteSamplers(1, &shadowSampler_);
    glDeleteSamplers(1, &copySampler_);
    if (dotTexture_) glDeleteTextures(1, &dotTexture_);
}

void GlRenderer::setPictureSource(WidgetDrawer::PictureSource source) {
    widgets_.setPictureSource(std::move(source));
}

void GlRenderer::makeDotTexture() {
    // A soft round spot: the default look of a particle.
    constexpr int n = 32;
    std::vector<std::uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            px[static_cast<size_t>((y * n + x) * 4 + 3)] =
                static_cast<std::uint8_t>(a * a * 255.0f);
        }
    dotTexture_ = uploadRgbaTexture(n, n, px.data(), true);
}

bool GlRenderer::init(std::string& error) {
    // Only the widgets' program is built here: it is all a screen without a camera (the
    // splash) draws. The world's follow, one a frame, while such screens show, or all at once
    // when a camera first needs them; their other variants are built when first drawn. The
    // compiler is let go at the end of a frame that built something (see render).
    for (ShaderVariants* v : {&litVariants_, &skyVariants_, &unlitVariants_}) v->setGles(gles_);
    if (!widgets_.init(gles_, error)) return false;
    variantsBuilt_ = variantsBuilt();
    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &effectsVao_);
    glGenBuffers(1, &effectsVbo_);
    glGenBuffers(1, &effectsIbo_);
    glBindVertexArray(effectsVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectsVbo_);
    describeVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, effectsIbo_);
    glBindVertexArray(0);

    glGenVertexArrays(1, &patchVao_);
    glGenBuffers(1, &patchVbo_);
    glBindVertexArray(patchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, patchVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glGenSamplers(1, &repeatSampler_);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Filtered within the nearer mip level only: blending two levels doubles the rasteriser's
    // texture reads on every textured pixel, and on the game's plain, softly varying art the
    // step between levels does not show (screenshots of the same view differ by at most 16 of
    // 255 on the ground).
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &shadowSampler_);
    // The sampler compares depth itself and filters the four results: soft edges in one fetch.
    glSamplerParameteri(shadowSampler_, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(shadowSampler_, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glSamplerParameteri(shadowSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(shadowSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(shadowSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(shadowSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The still map read as plain depth values, texel for texel.
    glGenSamplers(1, &copySampler_);
    glSamplerParameteri(copySampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(copySampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    makeDotTexture();
    if (glGetError() != GL_NO_ERROR) {
        error = "the renderer's buffers could not be made";
        return false;
    }
    // A screen that never draws a world builds nothing more: its compiler's library of
    // built-in functions (megabytes in the software renderer) need not stay.
    letCompilerGo();
    return true;
}

bool GlRenderer::shadowTarget() {
    if (shadowFbo_) return shadowReady_;
    shadowReady_ = makeDepthTarget(shadowMapSize, shadowFbo_, shadowTexture_) &&
                   makeDepthTarget(shadowMapSize, stillFbo_, stillTexture_);
    shadowBytes_ = shadowReady_ ? 2 * textureBytes(shadowMapSize, shadowMapSize, 2, false) : 0;
    stillKey_ = 0;  // the cache holds nothing yet
    patches_ = SunMapPatches(shadowMapSize);
    return shadowReady_;
}

void GlRenderer::releaseShadowTarget() {
    if (!shadowFbo_) return;
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    if (stillFbo_) glDeleteFramebuffers(1, &stillFbo_);
    if (stillTexture_) glDeleteTextures(1, &stillTexture_);
    shadowFbo_ = shadowTexture_ = stillFbo_ = stillTexture_ = sunShadowMap_ = 0;
    shadowReady_ = false;
    shadowBytes_ = 0;
}

size_t GlRenderer::variantsBuilt() const {
    return litVariants_.built() + skyVariants_.built() + unlitVariants_.built();
}

GpuFootprint GlRenderer::footprint() const {
    GpuFootprint f;
    f.textures = static_cast<int>(resources_.textureCount());
    f.textureBytes = resources_.textureBytes();
    f.meshes = static_cast<int>(resources_.meshCount());
    f.meshBytes = resources_.meshBytes();
    f.fonts = widgets_.fontCount();
    f.fontBytes = widgets_.fontBytes();
    f.shadowMapBytes = shadowBytes_;
    f.sceneTargetBytes = static_cast<size_t>(sceneWidth_) * static_cast<size_t>(sceneHeight_) * 8;
    return f;
}

void GlRenderer::logFootprintOfNewScene() {
    if (engine_.sceneSwitches() == footprintLoggedAt_) return;
    footprintLoggedAt_ = engine_.sceneSwitches();
    const GpuFootprint f = footprint();
    constexpr double kKiB = 1024.0;
    engine_.log().info(fmt::format(
        "gpu memory: scene {}: {} textures {:.0f} KiB, {} meshes {:.0f} KiB, {} fonts {:.0f} KiB, "
        "shadow map {:.0f} KiB, scaled target {:.0f} KiB",
        engine_.activeScene().name(), f.textures, static_cast<double>(f.textureBytes) / kKiB,
        f.meshes, static_cast<double>(f.meshBytes) / kKiB, f.fonts,
        static_cast<double>(f.fontBytes) / kKiB, static_cast<double>(f.shadowMapBytes) / kKiB,
        static_cast<double>(f.sceneTargetBytes) / kKiB));
}

bool GlRenderer::buildWorldProgram(size_t index, std::string& error) {
    // The first variant of each source proves the source builds on this driver.
    ShaderVariants* const sources[] = {&litVariants_, &skyVariants_, &unlitVariants_};
    if (index < std::size(sources)) {
        ShaderVariants& v = *sources[index];
        if (v.get(0).program) return true;
        error = v.lastError();
        return false;
    }
    return depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, gles_, error) &&
           depthCopy_.build(shaders::kDepthCopyVertex, shaders::kDepthCopyFragment, gles_, error);
}

bool GlRenderer::buildNextWorldProgram() {
    if (worldProgramsBuilt_ >= kWorldPrograms || worldProgramsFailed_) return false;
    std::string error;
    if (!buildWorldProgram(worldProgramsBuilt_, error)) {
        // The driver refused code that builds everywhere else: the world cannot be drawn, the
        // widgets still can. Said once.
        worldProgramsFailed_ = true;
        engine_.log().error("render: the world's shaders do not build: " + error);
        return false;
    }
    ++worldProgramsBuilt_;
    return true;
}

void GlRenderer::letCompilerGo() {
    releaseShaderCompiler();
    // Its library was thousands of small blocks through the heap: about 6 MiB stays resident
    // unless handed back, which is done after the frame (see render), never before the first.
    heapToHandBack_ = true;
}

void GlRenderer::readyWorldOffScreen() {
    if (engine_.activeScene().worldAhead()) {
        buildNextWorldProgram();
        return;
    }
    if (worldLetGoAt_ == engine_.sceneSwitches()) return;
    worldLetGoAt_ = engine_.sceneSwitches();
    letWorldProgramsGo();
}

void GlRenderer::letWorldProgramsGo() {
    // Each linked program holds about a megabyte in the software renderer; a mission leaves a
    // dozen or more behind. The screens that lead back into one build the first again.
    const size_t programs = variantsBuilt() + (depth_.built() ? 1 : 0);
    const bool maps = shadowFbo_ != 0;
    if (programs == 0 && !maps) return;
    for (ShaderVariants* v : {&litVariants_, &skyVariants_, &unlitVariants_}) v->clear();
    depth_.release();
    depthCopy_.release();
    lit_ = nullptr;
    variantsBuilt_ = 0;
    worldProgramsBuilt_ = 0;
    releaseShadowTarget();
    resources_.collect();  // the left scene's meshes and textures, now held by no one
    ++worldLetGoes_;
    engine_.log().info(
        fmt::format("render: let go of {} world programs{} on a screen without a 3D view", programs,
                    maps ? " and the sun's maps" : ""));
}

void GlRenderer::letGoOfIdleVariants() {
    // A lit variant that has not drawn for a while (the lamps of a yard left behind, the
    // armoury's look) or never drew (the one built ahead to prove the source) holds a megabyte
    // or more of the software renderer's for nothing. Swept only while a world is drawn: the
    // screens before a mission build its first programs ahead for it. One that drew goes only
    // after a long spell, as building it again costs a frame a hitch.
    const std::uint64_t drewBefore =
        frames_ > kIdleVariantFrames ? static_cast<std::uint64_t>(frames_ - kIdleVariantFrames) : 1;
    const size_t gone = litVariants_.letGoOfUsedBefore(drewBefore);
    if (gone == 0) return;
    lit_ = nullptr;
    variantsBuilt_ = variantsBuilt();
    heapToHandBack_ = true;
    engine_.log().info(
        fmt::format("render: let go of {} lit programs that drew nothing lately", gone));
}

bool GlRenderer::worldProgramsReady() {
    while (buildNextWorldProgram()) {
    }
    return worldProgramsBuilt_ == kWorldPrograms;
}

GlRenderer::Lighting GlRenderer::gatherLighting(const RenderSettings* s, const glm::vec3& cameraPos,
                                                const glm::mat4& viewProjection) {
    Lighting l;
    l.night = s && s->night;
    if (s) {
        l.ambient = s->ambientColor;
        if (s->fog) {
            l.fogColor = s->fogColor;
            l.fogRange = {s->fogStart, s->fogEnd};
        }
    }
    bool sunFound = false;
    std::vector<PointLight> points;
    for (const Light* light : engine_.findObjectsOfType<Light>()) {
        if (light->type == Light::Type::Directional && !sunFound) {
            sunFound = true;
            l.sunDirection = -light->transform().forward();
            l.sunColor = light->color * light->intensity;
        } else if (light->type == Light::Type::Point && light->intensity > 0.0f &&
                   (!light->shownWith || light->shownWith->visible)) {
            points.push_back({light->transform().position(), std::max(0.01f, light->range),
                              light->color * light->intensity});
        }
    }
    if (!sunFound) l.sunColor = l.night ? kNightSun : glm::vec3(1.0f, 0.96f, 0.88f);
    points_.gather(std::move(points), Frustum(viewProjection), cameraPos);
    l.sunDirection = glm::normalize(l.sunDirection);
    return l;
}

namespace {
// A detail left out of a coarse stand-in is not missed while it covers less than this.
constexpr float kDetailPixels = 1.0f;

float largestScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}
}  // namespace

const GlResources::GpuMesh* GlRenderer::detailFor(const Mesh& mesh, float detailPixels) {
    if (!mesh.coarse || detailPixels >= kDetailPixels) return nullptr;
    return resources_.mesh(mesh.coarse);
}

void GlRenderer::gatherItems(const Camera& camera, const glm::mat4& vp, int viewHeight,
                             bool sunShadows) {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    const Frustum frustum(vp);
    const Frustum square(shadowMatrix_);
    const glm::vec3 eye = camera.transform().position();
    // Pixels a metre covers: at one metre away through a perspective, anywhere through a
    // parallel projection.
    const glm::mat4 projection = camera.projectionMatrix();
    const bool perspective = projection[2][3] != 0.0f;
    const float pixelsPerMetre = projection[1][1] * 0.5f * static_cast<float>(viewHeight);
    const float shadowTexel = 2.0f * shadowDistance / static_cast<float>(shadowMapSize);
    for (MeshRenderer* r : engine_.findObjectsOfType<MeshRenderer>()) {
        if (!r->visible || !r->mesh) continue;
        const GlResources::GpuMesh* gpu = resources_.mesh(r->mesh);
        if (!gpu) continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        glm::vec3 lo, hi;
        transformBounds(model, r->mesh->boundsMin, r->mesh->boundsMax, lo, hi);
        const Material* m = r->material ? r->material.get() : &defaultMaterial_;
        Item item{r, gpu, m, model, glm::distance((lo + hi) * 0.5f, eye), {}};
        item.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        const float detail = r->mesh->detailSize * largestScale(model);
        if (r->castShadows && !m->transparent) {
            // Details thinner than a texel of the sun's map leave no mark in it.
            Item caster = item;
            if (const auto* coarse = detailFor(*r->mesh, detail / shadowTexel)) caster.gpu = coarse;
            casters_.push_back(caster);
        }
        // Bounds never computed (all zero) cannot be trusted to cull.
        const bool noBounds = r->mesh->boundsMin == r->mesh->boundsMax;
        if (!noBounds && !frustum.intersects(lo, hi)) {
            ++stats_.meshesCulled;
            continue;
        }
        const float nearest = std::max(item.distance - 0.5f * glm::distance(lo, hi), 1e-3f);
        item.textureLeftOut =
            m->mainTexture && m->textureFadeDistance > 0.0f && nearest > m->textureFadeDistance;
        if (r->mesh->coarse) {
            const float pixels = detail * pixelsPerMetre / (perspective ? nearest : 1.0f);
            if (const auto* coarse = detailFor(*r->mesh, pixels)) {
                item.gpu = coarse;
                ++stats_.coarseMeshes;
            }
        }
        if (!m->unlit) item.lights = points_.reaching(lo, hi);
        item.inShadowSquare = sunShadows && !m->unlit && (noBounds || square.intersects(lo, hi));
        item.farthest = item.distance + 0.5f * glm::distance(lo, hi);
        (m->transparent ? transparent_ : opaque_).push_back(item);
    }
    // Opaque by material so each material's state is set once, then by mesh and by the lamps
    // that reach them so copies still draw together; see-through far to near.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.gpu != b.gpu) return a.gpu < b.gpu;
        if (!(a.lights == b.lights)) return a.lights < b.lights;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        if (a.inShadowSquare != b.inShadowSquare) return a.inShadowSquare < b.inShadowSquare;
        return a.textureLeftOut < b.textureLeftOut;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    orderOpaqueNearFirst();
}

// Runs of copies (same material, mesh and lamps) go near to far, so the depth test turns
// away the pixels of what lies behind before they are shaded. A run is placed by how far its
// bounds reach: the ground, which reaches everywhere, goes after what stands on it.
void GlRenderer::orderOpaqueNearFirst() {
    struct Run {
        size_t begin, end;
        float farthest;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < opaque_.size();) {
        const Item& first = opaque_[i];
        Run run{i, i, 0.0f};
        while (run.end < opaque_.size() && opaque_[run.end].gpu == first.gpu &&
               opaque_[run.end].material == first.material &&
               opaque_[run.end].lights == first.lights &&
               opaque_[run.end].mirrored == first.mirrored &&
               opaque_[run.end].inShadowSquare == first.inShadowSquare &&
               opaque_[run.end].textureLeftOut == first.textureLeftOut) {
            run.farthest = std::max(run.farthest, opaque_[run.end].farthest);
            ++run.end;
        }
        runs.push_back(run);
        i = run.end;
    }
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run& a, const Run& b) { return a.farthest < b.farthest; });
    ordered_.clear();
    for (const Run& run : runs)
        ordered_.insert(ordered_.end(), opaque_.begin() + static_cast<std::ptrdiff_t>(run.begin),
                        opaque_.begin() + static_cast<std::ptrdiff_t>(run.end));
    opaque_.swap(ordered_);
}

void GlRenderer::drawSky(const RenderSettings* s, const Lighting& light, const glm::mat4& vp) {
    RenderSettings defaults;
    const RenderSettings& rs = s ? *s : defaults;
    GlProgram* program =
        skyVariants_.get(skyKey(nightLook::nightVision(s), light.night)).program.get();
    if (!program) return;
    GlProgram& sky = *program;
    sky.use();
    sky.set("uInverseViewProjection", glm::inverse(vp));
    sky.set("uSkyColor", rs.skyColor);
    sky.set("uHorizonColor",
            rs.fog ? glm::mix(rs.horizonColor, rs.fogColor, 0.5f) : rs.horizonColor);
    sky.set("uGroundColor", rs.fog ? rs.fogColor : rs.horizonColor * 0.8f);
    sky.set("uSunDirection", light.sunDirection);
    sky.set("uSunColor", glm::min(light.sunColor, glm::vec3(1.0f)));
    nightLook::apply(sky, settings_, static_cast<float>(frames_ % 97));
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    feed_.drew();
}

glm::mat4 GlRenderer::sunShadowMatrix(const Camera& camera, const Lighting& light) const {
    const glm::vec3 fwd = camera.transform().forward();
    glm::vec3 centre =
        camera.transform().position() +
        glm::normalize(glm::vec3(fwd.x, 0.0f, fwd.z) + glm::vec3(1e-4f)) * (shadowDistance * 0.6f);
    // The square moves in steps of an eighth of its side, so the still casters' map is drawn
    // again when it steps, not on every frame the camera moves.
    const float step = shadowDistance * 0.25f;
    centre = glm::round(centre / step) * step;
    const glm::vec3 up =
        std::fabs(light.sunDirection.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const float r = shadowDistance;
    const glm::mat4 proj = glm::ortho(-r, r, -r, r, 1.0f, 400.0f);
    glm::mat4 view = glm::lookAt(centre + light.sunDirection * 200.0f, centre, up);
    // Move the square in whole texels so shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * r / static_cast<float>(shadowMapSize);
    glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snapped{std::round(origin.x / texel) * texel,
                            std::round(origin.y / texel) * texel};
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * view;
    return proj * view;
}

void GlRenderer::drawShadowMap() {
    const std::uint64_t stillKey = sortCasters(Frustum(shadowMatrix_));
    if (stillKey != stillKey_ || shadowMatrix_ != stillMatrix_) {
        stillKey_ = stillKey;
        stillMatrix_ = shadowMatrix_;
        ++stillShadowRedraws_;
        drawCasters(stillFbo_, stillInSquare_);
        patches_.stillMapChanged();
    }
    sunShadowMap_ = stillTexture_;
    if (movingInSquare_.empty()) return;
    putStillShadowsBack();
    drawCasters(0, movingInSquare_);
    patches_.moversDrawn(moverPatches_);
    sunShadowMap_ = shadowTexture_;
}

std::optional<TexelRect> GlRenderer::moverPatch(const Mesh& mesh, const glm::mat4& model) const {
    if (mesh.boundsMin == mesh.boundsMax) return std::nullopt;
    glm::vec3 lo = mesh.boundsMin, hi = mesh.boundsMax;
    // Its coarse stand-in may be what went into the map.
    if (mesh.coarse) {
        lo = glm::min(lo, mesh.coarse->boundsMin);
        hi = glm::max(hi, mesh.coarse->boundsMax);
    }
    glm::vec3 worldLo, worldHi;
    transformBounds(model, lo, hi, worldLo, worldHi);
    // A texel beyond the box each way for the rasteriser's rounding, one more to spare.
    constexpr int kMargin = 2;
    return SunMapPatches::footprint(shadowMatrix_, worldLo, worldHi, shadowMapSize, kMargin)
        .value_or(TexelRect{});
}

void GlRenderer::putStillShadowsBack() {
    std::vector<glm::vec2> corners;
    const float toClip = 2.0f / static_cast<float>(shadowMapSize);
    for (const TexelRect& r : patches_.toPutBack()) {
        const glm::vec2 lo = glm::vec2(r.x0, r.y0) * toClip - 1.0f;
        const glm::vec2 hi = glm::vec2(r.x1, r.y1) * toClip - 1.0f;
        corners.insert(corners.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
    }
    if (corners.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    drawBothSides();
    depthCopy_.use();
    depthCopy_.set("uStill", 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, stillTexture_);
    glBindSampler(2, copySampler_);
    glBindVertexArray(patchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, patchVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)),
                 corners.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Unbound, so that drawing the still map again is not also reading it.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindSampler(2, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
    ++stats_.drawCalls;
    ++stats_.shadowDrawCalls;
    stats_.shadowVertices += static_cast<long long>(corners.size());
}

std::uint64_t GlRenderer::sortCasters(const Frustum& square) {
    casterIds_.clear();
    for (const Item& it : casters_) casterIds_.push_back({it.renderer, it.gpu, it.model});
    stillCasters_.update(casterIds_, casterStill_);
    stillInSquare_.clear();
    movingInSquare_.clear();
    moverPatches_.clear();
    std::uint64_t key = 0;
    for (size_t i = 0; i < casters_.size(); ++i) {
        const Item& it = casters_[i];
        glm::vec3 lo, hi;
        transformBounds(it.model, it.renderer->mesh->boundsMin, it.renderer->mesh->boundsMax, lo,
                        hi);
        if (lo != hi && !square.intersects(lo, hi)) continue;
        if (casterStill_[i]) {
            stillInSquare_.push_back(it);
            key += fingerprint(it.renderer);
        } else {
            movingInSquare_.push_back(it);
            moverPatches_.push_back(moverPatch(*it.renderer->mesh, it.model));
        }
    }
    // Never 0, the key of a cache not drawn yet.
    return key + stillInSquare_.size() + 1;
}

// Draws casters into the map of `fbo`, cleared first; 0 adds them to the map of this frame.
void GlRenderer::drawCasters(unsigned fbo, std::vector<Item>& casters) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo ? fbo : shadowFbo_);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    // Drawn before the frame's own state is set: whatever the last frame's widgets left.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    if (fbo) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set("uLightMatrix", shadowMatrix_);
    // Depth needs no material: every copy of a mesh goes in one draw.
    std::sort(casters.begin(), casters.end(), [](const Item& a, const Item& b) {
        return a.gpu != b.gpu ? a.gpu < b.gpu : a.mirrored < b.mirrored;
    });
    drawRuns(casters, false);
    drawBothSides();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::drawItems(const std::vector<Item>& items, bool blended, const Lighting& light,
                           const glm::mat4& vp, const glm::vec3& eye) {
    if (items.empty()) return;
    LitFeatures& f = litPass_.features;
    f = {};
    f.blended = blended;
    f.shadows = shadows && shadowReady_;
    f.fog = light.fogRange.y > light.fogRange.x;
    f.nightLook = nightLook::needed(settings_);
    f.nightVision = nightLook::nightVision(settings_);
    litPass_.light = &light;
    litPass_.viewProjection = vp;
    litPass_.eye = eye;
    ++litPass_.number;
    lit_ = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sunShadowMap_ ? sunShadowMap_ : shadowTexture_);
    glBindSampler(1, shadowSampler_);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, repeatSampler_);

    drawRuns(items, true);
    drawBothSides();
    glBindSampler(0, 0);
    glBindSampler(1, 0);
}

bool GlRenderer::useLitVariant(const LitFeatures& features) {
    ShaderVariants::Variant& v = litVariants_.get(features.key());
    if (!v.program) return false;
    v.used = static_cast<std::uint64_t>(frames_) + 1;
    if (v.program.get() == lit_) return true;
    lit_ = v.program.get();
    lit_->use();
    if (v.stamp != litPass_.number) {
        v.stamp = litPass_.number;
        setLitFrameUniforms(*lit_);
    }
    pointsUploaded_ = false;
    return true;
}

void GlRenderer::setLitFrameUniforms(GlProgram& p) {
    const Lighting& light = *litPass_.light;
    p.set("uViewProjection", litPass_.viewProjection);
    // The sun looks along parallel lines (w stays 1): its map's coordinates come straight from
    // one matrix, with no divide and no shift from -1..1 to 0..1 left for each pixel.
    const glm::mat4 toMap = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    p.set("uShadowMatrix", toMap * shadowMatrix_);
    p.set("uSunDirection", light.sunDirection);
    p.set("uSunColor", light.sunColor);
    p.set("uAmbient", light.ambient);
    p.set("uCameraPosition", litPass_.eye);
    p.set("uFogColor", light.fogColor);
    p.set("uFogRange", light.fogRange);
    p.set("uTexture", 0);
    p.set("uShadowMap", 1);
    nightLook::apply(p, settings_, static_cast<float>(frames_ % 97));
}

void GlRenderer::setMaterialUniforms(const Material& m, unsigned texture, const glm::vec4& tint) {
    lit_->set("uColor", m.color * tint);
    lit_->set("uEmission", m.emission);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlRenderer::usePointLights(const PointLightSet::Reach& reach) {
    if (pointsUploaded_ && reach == pointsInUse_) return;
    pointsUploaded_ = true;
    pointsInUse_ = reach;
    std::array<glm::vec3, PointLightSet::kPerDraw> positions{}, colors{};
    std::array<float, PointLightSet::kPerDraw> ranges{};
    for (size_t i = 0; i < reach.count; ++i) {
        const PointLight& l = points_.lights()[reach.index[i]];
        positions[i] = l.position;
        colors[i] = l.color;
        ranges[i] = l.range;
    }
    if (reach.count == 0) return;
    const auto n = static_cast<GLsizei>(reach.count);
    glUniform1i(lit_->location("uPointCount"), n);
    glUniform3fv(lit_->location("uPointPosition"), n, &positions[0].x);
    glUniform3fv(lit_->location("uPointColor"), n, &colors[0].x);
    glUniform1fv(lit_->location("uPointRange"), n, ranges.data());
}

size_t GlRenderer::endOfRun(const std::vector<Item>& items, size_t i, bool withMaterials) {
    const Item& first = items[i];
    size_t j = i;
    while (j < items.size() && items[j].gpu == first.gpu && items[j].mirrored == first.mirrored &&
           (!withMaterials ||
            (items[j].material == first.material && items[j].lights == first.lights &&
             items[j].inShadowSquare == first.inShadowSquare &&
             items[j].textureLeftOut == first.textureLeftOut)) &&
           (j == i || !first.material->transparent))
        ++j;
    return j;
}

void GlRenderer::drawRuns(const std::vector<Item>& items, bool withMaterials) {
    const Material* current = nullptr;
    bool currentLeftOut = false;
    const GlProgram* materialSetOn = nullptr;
    std::vector<glm::mat4> models;
    for (size_t i = 0; i < items.size();) {
        const Item& first = items[i];
        if (withMaterials) {
            const TextureRef& source = first.material->mainTexture;
            unsigned texture = resources_.texture(source);
            glm::vec4 tint(1.0f);
            if (first.textureLeftOut) {
                tint = resources_.meanColor(source);
                texture = resources_.whiteTexture();
            }
            LitFeatures f = litPass_.features;
            f.textured = texture != resources_.whiteTexture();
            f.unlit = first.material->unlit;
            f.pointLights = f.unlit ? 0 : first.lights.count;
            f.shadows = f.shadows && first.inShadowSquare;
            if (!useLitVariant(f)) {
                i = endOfRun(items, i, true);
                continue;
            }
            if (first.material != current || first.textureLeftOut != currentLeftOut ||
                lit_ != materialSetOn) {
                if (first.material != current) ++stats_.materialChanges;
                current = first.material;
                currentLeftOut = first.textureLeftOut;
                materialSetOn = lit_;
                setMaterialUniforms(*current, texture, tint);
            }
        }
        // A run: the same mesh (and material) again and again, drawn as instances.
        // See-through items are kept apart so they stay in far-to-near order.
        models.clear();
        const size_t j = endOfRun(items, i, withMaterials);
        for (size_t k = i; k < j; ++k) models.push_back(items[k].model);
        if (withMaterials) usePointLights(first.lights);
        // The depth of a solid seen from the sun is that of its front faces alone.
        cullBackFaces(first, !withMaterials || !first.material->transparent);
        resources_.setInstances(models.data(), models.size());
        glBindVertexArray(first.gpu->vao);
        glDrawElementsInstanced(GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(models.size()));
        ++stats_.drawCalls;
        // The sun's map is handed over whole when the world's target is bound after it.
        if (withMaterials) feed_.drew();
        const auto copies = static_cast<long long>(models.size());
        stats_.vertices += first.gpu->vertexCount * copies;
        stats_.triangles += first.gpu->indexCount / 3 * copies;
        if (withMaterials) {
            stats_.meshesDrawn += static_cast<int>(copies);
        } else {
            ++stats_.shadowDrawCalls;
            stats_.shadowVertices += first.gpu->vertexCount * copies;
        }
        i = j;
    }
}

void GlRenderer::cullBackFaces(const Item& item, bool opaque) {
    // Through a see-through solid its far side shows, so only opaque ones lose theirs.
    Culling wanted = Culling::Off;
    if (opaque && item.renderer->mesh->closed)
        wanted = item.mirrored ? Culling::Clockwise : Culling::Counterclockwise;
    if (wanted == culling_) return;
    if (wanted == Culling::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        if (culling_ == Culling::Off || culling_ == Culling::Unknown) glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(wanted == Culling::Clockwise ? GL_CW : GL_CCW);
    }
    culling_ = wanted;
}

void GlRenderer::drawBothSides() {
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    culling_ = Culling::Off;
}

void GlRenderer::drawEffects(const Camera& camera, const Lighting& light, const glm::mat4& vp) {
    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();
    const glm::vec3 eye = camera.transform().position();
    struct Batch {
        unsigned texture;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    std::vector<Batch> batches;
    auto batchFor = [&](unsigned tex) -> Batch& {
        for (Batch& b : batches)
            if (b.texture == tex) return b;
        batches.push_back({tex, {}, {}});
        return batches.back();
    };
    auto addQuad = [](Batch& b, const glm::vec3(&p)[4], const glm::vec4& c0, const glm::vec4& c1) {
        const auto base = static_cast<std::uint32_t>(b.vertices.size());
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            Vertex v;
            v.position = p[i];
            v.uv = uv[i];
            v.color = (i == 0 || i == 3) ? c0 : c1;
            b.vertices.push_back(v);
        }
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + k);
    };

    // Particles and line segments out of view are left out of the batches.
    const Frustum view(vp);
    for (const ParticleSystem* ps : engine_.findObjectsOfType<ParticleSystem>()) {
        if (ps->particles().empty()) continue;
        const Material* m = ps->material.get();
        Batch& b = batchFor(m && m->mainTexture ? resources_.texture(m->mainTexture) : dotTexture_);
        const glm::vec4 tint = m ? m->color : glm::vec4(1.0f);
        const glm::mat4 model =
            ps->worldSpace ? glm::mat4(1.0f) : ps->transform().localToWorldMatrix();
        for (const Particle& p : ps->particles()) {
            const glm::vec3 at = glm::vec3(model * glm::vec4(p.position, 1.0f));
            const float h = p.size * 0.5f;
            if (!view.intersects(at - glm::vec3(h), at + glm::vec3(h))) continue;
            const glm::vec3 q[4] = {at - right * h - up * h, at + right * h - up * h,
                                    at + right * h + up * h, at - right * h + up * h};
            // Particles fade out over the last half of their life instead of vanishing.
            glm::vec4 c = p.color * tint;
            if (p.startLifetime > 0.0f)
                c.a *= std::clamp(2.0f * p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
            addQuad(b, q, c, c);
            ++stats_.particles;
        }
    }
    for (const LineRenderer* line : engine_.findObjectsOfType<LineRenderer>()) {
        const auto& pts = line->points;
        if (pts.size() < 2) continue;
        Batch& b = batchFor(resources_.whiteTexture());
        const float n = static_cast<float>(pts.size() - 1);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
            const glm::vec3 d = pts[i + 1] - pts[i];
            const glm::vec3 reach(std::max(line->startWidth, line->endWidth) * 0.5f);
            if (!view.intersects(glm::min(pts[i], pts[i + 1]) - reach,
                                 glm::max(pts[i], pts[i + 1]) + reach))
                continue;
            glm::vec3 side = glm::cross(d, pts[i] - eye);
            if (glm::length(side) < 1e-6f) continue;
            side = glm::normalize(side);
            const float w0 = glm::mix(line->startWidth, line->endWidth, t0) * 0.5f;
            const float w1 = glm::mix(line->startWidth, line->endWidth, t1) * 0.5f;
            const glm::vec3 q[4] = {pts[i] - side * w0, pts[i + 1] - side * w1,
                                    pts[i + 1] + side * w1, pts[i] + side * w0};
            // Colour runs along the line: corners 0 and 3 sit at the start of the segment.
            addQuad(b, q, glm::mix(line->startColor, line->endColor, t0),
                    glm::mix(line->startColor, line->endColor, t1));
        }
    }
    if (batches.empty()) return;
    GlProgram* program =
        unlitVariants_.get(nightLook::nightVision(settings_) ? 1 : 0).program.get();
    if (!program) return;
    GlProgram& unlit = *program;
    unlit.use();
    unlit.set("uViewProjection", vp);
    unlit.set("uTexture", 0);
    unlit.set("uCameraPosition", eye);
    unlit.set("uFogColor", light.fogColor);
    unlit.set("uFogRange", light.fogRange);
    nightLook::apply(unlit, settings_, static_cast<float>(frames_ % 97));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(effectsVao_);
    for (const Batch& b : batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glBindBuffer(GL_ARRAY_BUFFER, effectsVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Vertex)),
                     b.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(b.indices.size() * sizeof(std::uint32_t)),
                     b.indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        ++stats_.drawCalls;
        feed_.drew();
        stats_.vertices += static_cast<long long>(b.vertices.size());
        stats_.triangles += static_cast<long long>(b.indices.size() / 3);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawOverlay() {
    if (overlayLines.empty()) return;
    using Panel = FrameFiguresPanel;
    const int w = engine_.screen().width, h = engine_.screen().height;
    const UiRect panel =
        Panel::place(w, h, overlayLines.size(), Panel::shownWidgets(engine_.events(), w, h));
    widgets_.rect(panel, {0, 0, 0, 0.6f});
    float y = panel.y + panel.height - Panel::kMargin - Panel::kLineHeight;
    for (const std::string& line : overlayLines) {
        widgets_.text(line, {panel.x + 8.0f, y, panel.width - 10.0f, Panel::kLineHeight}, 16.0f,
                      TextAlign::Left, {0.6f, 1, 0.6f, 1}, false);
        y -= Panel::kLineHeight;
    }
}

void GlRenderer::leaveOutCoveredRows(float scale, int viewW, int viewH) {
    const WidgetDrawer::Cover cover = widgets_.cover();
    if (cover.bottom <= 0 && cover.top <= 0) return;
    // A scaled picture is stretched with filtering, which reads a row beyond each edge.
    const int margin = scale < 0.999f ? 2 : 0;
    auto rows = [&](int screenRows) {
        const int r = static_cast<int>(std::floor(static_cast<float>(screenRows) * scale)) - margin;
        return std::clamp(r, 0, viewH);
    };
    const int bottom = rows(cover.bottom), top = rows(cover.top);
    if (bottom + top >= viewH || (bottom == 0 && top == 0)) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, bottom, viewW, viewH - bottom - top);
    stats_.coveredRows = bottom + top;
}

bool GlRenderer::sceneTarget(int w, int h) {
    if (sceneFbo_ && w == sceneWidth_ && h == sceneHeight_) return true;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenRenderbuffers(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sceneWidth_ = complete ? w : 0;
    sceneHeight_ = complete ? h : 0;
    return complete;
}

void GlRenderer::render() {
    stats_ = {};
    feed_.drawsPerBatch = drawsPerHandOver;
    feed_.startFrame();
    const Screen& screen = engine_.screen();
    const float scale = std::clamp(renderScale, 0.25f, 1.0f);
    const int sceneW = std::max(1, static_cast<int>(static_cast<float>(screen.width) * scale));
    const int sceneH = std::max(1, static_cast<int>(static_cast<float>(screen.height) * scale));
    const bool scaled = scale < 0.999f && sceneTarget(sceneW, sceneH);
    const int viewW = scaled ? sceneW : screen.width, viewH = scaled ? sceneH : screen.height;

    // The widgets are gathered before the world is drawn, so the world can leave out the rows
    // they hide.
    widgets_.begin(screen.width, screen.height);
    widgets_.drawCanvases(engine_);
    widgets_.drawLabels(engine_.gui());
    drawOverlay();

    Camera* camera = Camera::main(engine_);
    const bool world = camera && worldProgramsReady();
    const RenderSettings* settings = world ? engine_.findObjectOfType<RenderSettings>() : nullptr;
    const glm::mat4 vp = world ? camera->projectionMatrix() * camera->viewMatrix() : glm::mat4(1);
    const glm::vec3 eye = world ? camera->transform().position() : glm::vec3(0);
    Lighting light;
    bool sunShadows = false;
    if (world) {
        settings_ = settings;
        light = gatherLighting(settings, eye, vp);
        if (!shadows) releaseShadowTarget();
        sunShadows = shadows && shadowTarget();
        if (sunShadows) shadowMatrix_ = sunShadowMatrix(*camera, light);
        gatherItems(*camera, vp, viewH, sunShadows);
    }
    // The sun's pass is binned while the frame before may still be being shaded: the
    // rasteriser shades in the order it is handed work, so that frame has read the map before
    // this pass writes it.
    if (sunShadows) drawShadowMap();
    // Up to here the frame was only gathered and its sun's map binned, while the one before
    // may still be being shaded.
    if (beforeDrawing) beforeDrawing();

    if (scaled) glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, viewW, viewH);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (world) {
        // Where a sky is drawn it fills every pixel the world leaves empty: clearing the colour
        // too would only be written over.
        const glm::vec4 bg = camera->backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(settings ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        leaveOutCoveredRows(scale, viewW, viewH);
        drawBothSides();
        drawItems(opaque_, false, light, vp, eye);
        // The sky goes in after the solid world, so it only fills what is still empty.
        if (settings) drawSky(settings, light, vp);
        drawEffects(*camera, light, vp);
        if (!transparent_.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            // Marks and decals lie on surfaces; pull them forward a hair.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -2.0f);
            drawItems(transparent_, true, light, vp, eye);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glDisable(GL_SCISSOR_TEST);
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, screen.width, screen.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screen.width, screen.height);
    }

    // The widgets go to the rasteriser with the world's last draws, when the frame is handed over
    // whole: they lie mostly in other tiles (the strips at the edges), so one batch shades both
    // side by side, where two would shade one after the other.
    widgets_.end();
    stats_.drawCalls += widgets_.drawCalls();
    stats_.handOvers = feed_.handOvers();
    glEnable(GL_DEPTH_TEST);
    // The first frame goes out as soon as it can; the ones after it (a screen without a camera
    // is not busy) each build one of the world's programs.
    if (frames_ > 0 && !camera) readyWorldOffScreen();
    if (++frames_ % kSweepEvery == 0) {
        resources_.collect();
        if (camera) letGoOfIdleVariants();
    }
    // A frame that built new variants had the driver load its compiler's library again; one
    // release a frame lets it go without paying for it once per variant.
    if (variantsBuilt() != variantsBuilt_) {
        variantsBuilt_ = variantsBuilt();
        letCompilerGo();
    }
    // What a scene put on the GPU is all uploaded by the end of its first frame.
    logFootprintOfNewScene();
    handBackHeapAfterTheFirstFrame(true);
}

void GlRenderer::handBackHeapAfterTheFirstFrame(bool drawing) {
    // A frame being drawn has counted itself already.
    if (!heapToHandBack_ || frames_ < (drawing ? 2 : 1)) return;
    heapToHandBack_ = false;
    handBackFreedHeap();
}

void GlRenderer::idle() {
    if (frames_ == 0 || Camera::main(engine_)) return;
    readyWorldOffScreen();
    if (variantsBuilt() != variantsBuilt_) {
        variantsBuilt_ = variantsBuilt();
        letCompilerGo();
    }
    settleScreen();
    handBackHeapAfterTheFirstFrame(false);
}

void GlRenderer::settleScreen() {
    // A second's worth of frames with nothing new to draw after a screen came up: what the
    // screen before it and the workers (the fonts baked at the start, a screen's sounds) freed
    // is long freed by then, and goes back; how much of it was still to come at the last
    // hand-back depended on how busy the machine was. The first such screen also lets go of
    // the fonts baked ahead that no screen took.
    if (engine_.sceneSwitches() != stillSince_) {
        stillSince_ = engine_.sceneSwitches();
        stillFrames_ = 0;
    }
    if (stillFrames_ > kStillFramesToSettle) return;
    if (++stillFrames_ <= kStillFramesToSettle) return;
    heapToHandBack_ = true;
    if (shelfLetGo_) return;
    shelfLetGo_ = true;
    const int fonts = widgets_.letGoOfShelvedFonts();
    engine_.log().info(
        fmt::format("render: settled after the start; let go of {} fonts baked ahead", fonts));
}

void GlRenderer::finish() const {
    glFinish();
}

void GlRenderer::handOver() const {
    glFlush();
}

std::vector<std::uint8_t> GlRenderer::readPixels() const {
    const int w = engine_.screen().width, h = engine_.screen().height;
    if (w <= 0 || h <= 0) return {};
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows start at the bottom, pictures at the top.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<std::uint8_t> flipped(px.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(px.begin() + static_cast<long>(static_cast<size_t>(h - 1 - y) * row), row,
                    flipped.begin() + static_cast<long>(static_cast<size_t>(y) * row));
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

bool GlRenderer::saveScreenshot(const std::string& path) const {
    const auto px = readPixels();
    if (px.empty()) return false;
    const int w = engine_.screen().width, h = engine_.screen().height;
    return stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0;
}

}  // namespace engine
