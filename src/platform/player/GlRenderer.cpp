/*
 * Draws a player's scene with OpenGL 3.3 programs built in initialize, which needs a current
 * context. render counts a frame and drops GPU copies whose source has expired. drawScene then
 * clears, lays the background picture, sorts primitives into opaque, glass and label lists, and
 * draws either the line modes or shaded faces with an optional shadow map. Meshes and pictures are
 * uploaded on first use, keyed by serial, and carry their source and last-used frame so evict can
 * give them back. Drawing can go straight to the caller's framebuffer or through an offscreen
 * target that is smoothed or resolved afterwards.
 */
#include "platform/player/GlRenderer.h"

#include "platform/player/O2CPlayer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace o2c {

namespace {

// Passes the world position, the normal (through uNormalMat), the UV and the position seen from
// the light on to the fragment stage. vLight is what the shadow lookup projects into the shadow
// map.
const char* const LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vLight;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUV = aUV;
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// Colour = base · (ambient + direct · light) + highlight; base = colour · texture.
const char* const LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vLight;
uniform vec3 uColor;
uniform vec3 uSecond;
uniform vec4 uFactors;      // ambient, direct, highlight, brightness
uniform float uAlpha;
uniform int uSelfLit;
uniform int uTwoSided;
uniform int uGlass;
uniform int uHasTex;
uniform sampler2D uTex;
uniform vec2 uUVScale;      // a cropped picture's scale (see Texture::uScale)
uniform int uTexAlpha;      // labels: the picture's alpha blends instead of cutting out
uniform int uMask;          // the picture only masks: uColor where its alpha is
uniform vec3 uEye;
uniform vec3 uSun;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;

float sunlight(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = clamp(1.0 - abs(dot(n, uSun)), 0.0, 1.0);
    float bias = 0.0006 + 0.003 * slope;
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return lit / 9.0;
}

void main() {
    vec3 base = uColor;
    float texAlpha = 1.0;
    if (uHasTex != 0) {
        // v = 0 is the picture's top row, which is uploaded first (t = 0).
        vec4 t = texture(uTex, vUV * uUVScale);
        if (uTexAlpha != 0) {
            // Far off, thin letters average to a faint alpha: lifted, they stay dark and
            // readable instead of vanishing or turning grey; close up the edges stay smooth.
            if (t.a < 0.02) discard;
            texAlpha = smoothstep(0.05, 0.45, t.a);
        } else if (t.a < 0.5) {
            discard;
        }
        if (uMask == 0) base *= t.rgb;
    }
    if (uSelfLit != 0 || uMask != 0) {
        fragColor = vec4(base * (uMask != 0 ? 1.0 : uFactors.w), uAlpha * texAlpha);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    if (uTwoSided != 0 && dot(n, v) < 0.0) n = -n;
    float sun = max(dot(n, uSun), 0.0);
    if (sun > 0.0) sun *= sunlight(n);
    float head = max(dot(n, v), 0.0);
    float direct = 0.85 * sun + 0.15 * head;
    vec3 colour = base * (uFactors.x + uFactors.y * direct);
    vec3 r = reflect(-uSun, n);
    colour += uSecond * uFactors.z * pow(max(dot(r, v), 0.0), 24.0) * (sun > 0.0 ? 1.0 : 0.0);
    float alpha = uAlpha;
    if (uGlass != 0) {
        float fresnel = pow(1.0 - abs(dot(n, v)), 3.0);
        colour += vec3(0.25, 0.28, 0.32) * fresnel;
        alpha = alpha + (1.0 - alpha) * 0.4 * fresnel;
    }
    fragColor = vec4(colour * uFactors.w, alpha);
}
)";

// Shared by flat_ (lines and hiding faces) and depth_ (shadow pass), which read only attribute 0.
const char* const FlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMVP;
void main() { gl_Position = uMVP * vec4(aPos, 1.0); }
)";

// One colour for a whole draw call, set by drawFlat.
const char* const FlatFragment = R"(#version 330 core
uniform vec3 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor, 1.0); }
)";

// The quad over the whole view (background picture, edge smoothing).
const char* const QuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUV;
void main() { vUV = aPos * 0.5 + 0.5; gl_Position = vec4(aPos, 0.0, 1.0); }
)";

// The background picture: the quad's vUV.y = 0 is the bottom of the view, the picture's first
// (top) row is at t = 0, hence the turn.
const char* const PictureFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vec2(vUV.x, 1.0 - vUV.y)).rgb, 1.0); }
)";

// Edge smoothing over the finished picture: where the brightness changes sharply, the pixel is
// blended along the edge direction found from its four diagonal neighbours.
const char* const SmoothFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uTex, vUV).rgb;
    float lNW = luma(texture(uTex, vUV + vec2(-1.0, -1.0) * uTexel).rgb);
    float lNE = luma(texture(uTex, vUV + vec2(1.0, -1.0) * uTexel).rgb);
    float lSW = luma(texture(uTex, vUV + vec2(-1.0, 1.0) * uTexel).rgb);
    float lSE = luma(texture(uTex, vUV + vec2(1.0, 1.0) * uTexel).rgb);
    float lM = luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.03, lMax * 0.125)) { fragColor = vec4(m, 1.0); return; }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uTex, vUV + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uTex, vUV + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uTex, vUV - dir * 0.5).rgb + texture(uTex, vUV + dir * 0.5).rgb);
    float lB = luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

// Writes no colour: the shadow pass keeps only the depth buffer.
const char* const DepthFragment = R"(#version 330 core
void main() {}
)";

// From the anisotropic filtering extension (core since OpenGL 4.6).
constexpr unsigned MaxAnisotropy = 0x84FE, MaxAnisotropyLimit = 0x84FF;

// A number plate or other label: a self-lit face showing a picture. Its picture's alpha blends
// (drawn with the glass), and in the line modes its letters are drawn instead of its outline.
bool isLabel(const SceneObject& object, int material, int slot)
{
    // material must index object.materials, since it is not checked; the slot is bounds-checked
    // and must hold a non-empty picture.
    const MaterialValues& v = object.materials[std::size_t(material)]->values;
    return (v.flags & MaterialFlag::Textured) && (v.flags & MaterialFlag::SelfLit) && slot >= 0 &&
           std::size_t(slot) < object.textures.size() && object.textures[std::size_t(slot)] &&
           !object.textures[std::size_t(slot)]->image.isNull();
}

// Mesa's software rasterizers filter anisotropically on the CPU: a floor seen at a slant then
// takes most of a minute to draw, so on them the pictures keep plain trilinear filtering.
bool softwareRasterizer(QOpenGLContext& context)
{
    // A driver that reports no renderer name counts as software, so anisotropic filtering stays
    // off.
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    if (!renderer) return true;
    const std::string name(renderer);
    // Substring match, so any renderer string that contains one of these names counts as software.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// The next mipmap level of an RGBA picture: each pixel the mean of (up to) four, the colours
// weighted by their alpha so that transparent pixels do not darken the edges of letters.
QImage halved(const QImage& src)
{
    // Each side halves and never drops below 1. A source side of 1 makes both sample coordinates
    // clamp to 0, e.g. a 1×4 picture becomes 1×2 by reading column 0 twice.
    const int w = std::max(1, src.width() / 2), h = std::max(1, src.height() / 2);
    QImage dst(w, h, QImage::Format_RGBA8888);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(2 * y, src.height() - 1), y1 = std::min(2 * y + 1, src.height() - 1);
        const uchar* rows[2] = {src.constScanLine(y0), src.constScanLine(y1)};
        uchar* out = dst.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, src.width() - 1), x1 = std::min(2 * x + 1, src.width() - 1);
            unsigned sum[4] = {0, 0, 0, 0};
            for (const uchar* row : rows)
                for (int sx : {x0, x1}) {
                    const uchar* p = row + 4 * sx;
                    // Colours are summed premultiplied by alpha. For one opaque red pixel next to
                    // three fully transparent ones, red sums to 255·255 and alpha to 255.
                    for (int c = 0; c < 3; ++c) sum[c] += unsigned(p[c]) * p[3];
                    sum[3] += p[3];
                }
            // Divides by the alpha sum with rounding: (65025 + 127) / 255 = 255, so the red stays
            // full red instead of being darkened by the transparent pixels' colour. A block with
            // no alpha at all gets colour 0.
            for (int c = 0; c < 3; ++c) out[4 * x + c] = uchar(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
            // Alpha is the plain rounded mean, e.g. (255 + 2) / 4 = 64 in the example above.
            out[4 * x + 3] = uchar((sum[3] + 2) / 4);
        }
    }
    return dst;
}

std::array<float, 3> rgbFloats(std::int32_t rgb)
{
    // Red is in the low byte and blue in the third, e.g. 0x0000FF gives {1, 0, 0}.
    return {(rgb & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, ((rgb >> 16) & 0xFF) / 255.0f};
}

std::array<float, 9> normalMatrix(const Mat4& model)
{
    // Built from the inverse of the model's affine part, so normals stay perpendicular to faces
    // under non-uniform scale. Only the 3×3 part of inv is read.
    Mat4 inv = model.affineInverse();
    std::array<float, 9> n{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n[std::size_t(c * 3 + r)] = float(inv.m[r][c]);
    return n;
}

bool build(std::unique_ptr<QOpenGLShaderProgram>& prog, const char* vs, const char* fs, std::string* error)
{
    // Replaces any earlier program. On failure the link or compile log goes to error, and because
    // of the && chain nothing after the failing stage is tried.
    prog = std::make_unique<QOpenGLShaderProgram>();
    bool ok = prog->addShaderFromSourceCode(QOpenGLShader::Vertex, vs) &&
              prog->addShaderFromSourceCode(QOpenGLShader::Fragment, fs) && prog->link();
    if (!ok && error) *error = prog->log().toStdString();
    return ok;
}

} // namespace

GlRenderer::GlRenderer() : sunDir_(Vec3{-0.55, -0.35, 0.76}.normalized()) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::initialize(std::string* error)
{
    initializeOpenGLFunctions();
    // The first program that fails stops initialization, ready_ stays false, and render then draws
    // nothing.
    if (!build(lit_, LitVertex, LitFragment, error) || !build(flat_, FlatVertex, FlatFragment, error) ||
        !build(picture_, QuadVertex, PictureFragment, error) || !build(depth_, FlatVertex, DepthFragment, error) ||
        !build(smooth_, QuadVertex, SmoothFragment, error))
        return false;
    // Two triangles as a strip covering clip space from -1 to 1. Used for the background picture
    // and for edge smoothing.
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    auto* context = QOpenGLContext::currentContext();
    // Without a current context, on a software rasterizer, or without either extension, the limit
    // is not queried.
    if (context && !softwareRasterizer(*context) &&
        (context->hasExtension("GL_EXT_texture_filter_anisotropic") ||
         context->hasExtension("GL_ARB_texture_filter_anisotropic")))
        glGetFloatv(MaxAnisotropyLimit, &maxAnisotropy_);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    ready_ = true;
    return true;
}

void GlRenderer::release()
{
    if (!ready_) return;
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    meshes_.clear();
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    textures_.clear();
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteTextures(1, &whiteTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    // Zeroed so that ensureShadowTarget builds a new target after a later initialize.
    shadowFbo_ = shadowTex_ = 0;
    releaseSceneTarget();
    smooth_.reset();
    lit_.reset();
    flat_.reset();
    picture_.reset();
    depth_.reset();
    ready_ = false;
}

// Returns the cached upload for the mesh's serial and marks it used this frame. On a miss it
// flattens every primitive into one vertex buffer and one index buffer.
GlRenderer::GpuMesh& GlRenderer::meshFor(const std::shared_ptr<const Mesh>& source)
{
    const Mesh& mesh = *source;
    auto it = meshes_.find(mesh.serial);
    if (it != meshes_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    GpuMesh g;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const auto& p : mesh.primitives) {
        auto base = std::uint32_t(vertices.size());
        GpuPrimitive gp;
        gp.material = p.material;
        gp.textureSlot = p.textureSlot;
        gp.indexOffset = unsigned(indices.size());
        // Indices are shifted by the vertices already placed. If primitive A has 4 vertices, 6
        // triangle indices and 4 edge indices, and B has 3 vertices and 3 indices: A gets
        // indexOffset 0, edgeOffset 6, and B gets base 4, indexOffset 10, edgeOffset 13.
        for (auto i : p.indices) indices.push_back(base + i);
        gp.indexCount = unsigned(p.indices.size());
        gp.edgeOffset = unsigned(indices.size());
        // Edge indices follow the same primitive's triangle indices in the same buffer, so
        // drawPlain can pick either range by offset.
        for (auto i : p.edges) indices.push_back(base + i);
        gp.edgeCount = unsigned(p.edges.size());
        vertices.insert(vertices.end(), p.vertices.begin(), p.vertices.end());
        g.primitives.push_back(gp);
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    // 4 is the size of each std::uint32_t index. The draw calls multiply offsets by the same 4.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Locations 0, 1 and 2 match the layout of LitVertex; FlatVertex reads only location 0.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glBindVertexArray(0);
    g.lastUsed = frame_;
    // source is what evict tests with expired() to drop the upload once no object holds the mesh.
    g.source = source;
    return meshes_[mesh.serial] = g;
}

unsigned GlRenderer::textureFor(const std::shared_ptr<const Texture>& tex)
{
    // 0 means no texture to every caller: drawShaded then sets uHasTex to 0 and drawBackground
    // draws nothing.
    if (!tex || tex->image.isNull()) return 0;
    auto it = textures_.find(tex->serial);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        // A picture shared under several names stays on the card while any of them is drawn.
        it->second.source = tex;
        return it->second.id;
    }
    // Converted so the pixel rows match the GL_RGBA / GL_UNSIGNED_BYTE upload below.
    QImage img = tex->image.format() == QImage::Format_RGBA8888 ? tex->image
                                                                 : tex->image.convertToFormat(QImage::Format_RGBA8888);
    GpuTexture t;
    t.source = tex;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // RGBA8888 rows are a multiple of 4 bytes, so an alignment of 4 reads them without padding
    // trouble.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, img.constBits());
    // The smaller levels are made here rather than by the driver: a software driver would first
    // compile a program for it, which costs the first frame more than the averaging.
    for (int level = 1; img.width() > 1 || img.height() > 1; ++level) {
        img = halved(img);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.constBits());
    }
    // A cropped picture is scaled into part of its texture, and repeating would let the far edge
    // bleed in at the borders.
    const int wrap = tex->cropped() ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Faces seen at a slant (labels lying flat in the top view) stay sharp along their length.
    if (maxAnisotropy_ > 1) glTexParameterf(GL_TEXTURE_2D, MaxAnisotropy, std::min(8.0f, maxAnisotropy_));
    t.lastUsed = frame_;
    textures_[tex->serial] = t;
    return t.id;
}

void GlRenderer::evictUnused(std::uint64_t keepFrames) { evict(true, keepFrames); }

// byAge false drops only entries whose source has expired. byAge true also drops those unused for
// more than keepFrames frames.
void GlRenderer::evict(bool byAge, std::uint64_t keepFrames)
{
    auto goes = [&](const auto& entry) {
        // With keepFrames 120, an entry last used at frame 100 survives the check at frame 180 (80
        // frames) and goes at frame 240 (140 frames).
        return entry.source.expired() || (byAge && frame_ - entry.lastUsed > keepFrames);
    };
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (goes(it->second)) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            // erase returns the next element, so the loop neither skips nor revisits one.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (goes(it->second)) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// The size arguments are unused: the quad always covers the whole viewport.
void GlRenderer::drawBackground(const SceneSnapshot& scene, int, int)
{
    const auto& pic = scene.backPicture();
    unsigned tex = pic ? textureFor(pic) : 0;
    if (!tex) return;
    // No depth test and no depth writes, so everything drawn afterwards lies in front of the
    // picture.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    picture_->bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Stretched over the view, the picture must not wrap: its top row would bleed into the bottom.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    picture_->setUniformValue("uTex", 0);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Leaves the new texture bound, which ensureShadowTarget relies on when it sets compare parameters
// right after.
unsigned GlRenderer::targetTexture(int internalFormat, int width, int height, unsigned format, unsigned type)
{
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

void GlRenderer::ensureShadowTarget(int size)
{
    // Rebuilt only when the requested size changes.
    if (shadowFbo_ && shadowSize_ == size) return;
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    shadowTex_ = targetTexture(GL_DEPTH_COMPONENT24, size, size, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    // Makes the sampler2DShadow lookups in the fragment shader return depth comparisons rather
    // than depths. With LEQUAL a point counts as lit where it is no deeper than the nearest caster
    // stored there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    // The target has only a depth attachment, so drawing and reading colour are switched off to
    // keep it a complete framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
}

void GlRenderer::renderShadowMap(const std::vector<DrawItem>& casters, const Box& box, const RenderOptions& options)
{
    ensureShadowTarget(options.shadowMapSize);
    Vec3 c = box.centre();
    // r is half the box diagonal plus a margin, at least 0.5. A diagonal of 10 gives r = 5.1: the
    // light sits 10.2 from the centre, and the depth range 0.01 to 20.4 covers the sphere from r
    // to 3r.
    double r = std::max(0.5, box.size().length() / 2 + 0.1);
    Mat4 view = lookFrom(c + sunDir_ * (2 * r), c);
    lightViewProj_ = orthographic(r, r, 0.01, 4 * r) * view;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the casters' depths back. Together with the shader's slope bias this keeps lit faces
    // from shadowing themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    drawPlain(*depth_, lightViewProj_, casters, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::drawShaded(const std::vector<DrawItem>& items, const CameraFrame& frame, bool shadows,
                            const float* mask)
{
    // Sets the per-frame uniforms once. Per item it rebinds the VAO only when the mesh changes,
    // the model and normal matrices only when the object changes, and the texture only when its id
    // changes. Each draw is counted in drawCalls_ and triangles_.
    lit_->bind();
    struct Loc {
        int model, viewProj, normalMat, lightViewProj, color, second, factors, alpha, selfLit, twoSided, glass,
            hasTex, tex, eye, sun, shadows, shadowMap, shadowTexel, uvScale, texAlpha, mask;
    };
    auto& p = *lit_;
    const Loc l{p.uniformLocation("uModel"), p.uniformLocation("uViewProj"), p.uniformLocation("uNormalMat"),
         p.uniformLocation("uLightViewProj"), p.uniformLocation("uColor"), p.uniformLocation("uSecond"),
         p.uniformLocation("uFactors"), p.uniformLocation("uAlpha"), p.uniformLocation("uSelfLit"),
         p.uniformLocation("uTwoSided"), p.uniformLocation("uGlass"), p.uniformLocation("uHasTex"),
         p.uniformLocation("uTex"), p.uniformLocation("uEye"), p.uniformLocation("uSun"),
         p.uniformLocation("uShadows"), p.uniformLocation("uShadowMap"), p.uniformLocation("uShadowTexel"),
         p.uniformLocation("uUVScale"), p.uniformLocation("uTexAlpha"), p.uniformLocation("uMask")};
    // With a mask the shader skips lighting and outputs uColor (the mask colour) wherever the
    // picture's alpha lets it through.
    glUniform1i(l.mask, mask ? 1 : 0);
    auto vp = (frame.projection * frame.view).toFloats();
    glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, vp.data());
    auto lvp = lightViewProj_.toFloats();
    glUniformMatrix4fv(l.lightViewProj, 1, GL_FALSE, lvp.data());
    glUniform3f(l.eye, float(frame.eye.x), float(frame.eye.y), float(frame.eye.z));
    glUniform3f(l.sun, float(sunDir_.x), float(sunDir_.y), float(sunDir_.z));
    glUniform1i(l.shadows, shadows ? 1 : 0);
    glUniform1i(l.tex, 0);
    glUniform1i(l.shadowMap, 1);
    // The shader averages a 3×3 block of shadow-map samples one texel apart, e.g. 1/2048 for a map
    // of 2048. Points outside the light's square or beyond its far plane count as lit.
    glUniform1f(l.shadowTexel, shadowSize_ > 0 ? 1.0f / float(shadowSize_) : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    // With shadows off, unit 1 holds no texture, and the shader returns full light before sampling
    // it.
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
    glActiveTexture(GL_TEXTURE0);

    const GpuMesh* bound = nullptr;
    const SceneObject* lastObj = nullptr;
    // No real texture id equals ~0u, so the first textured item always binds.
    unsigned boundTex = ~0u;
    for (const auto& it : items) {
        if (it.mesh != bound) {
            glBindVertexArray(it.mesh->vao);
            bound = it.mesh;
        }
        if (it.object != lastObj) {
            auto m = it.object->transform.toFloats();
            auto n = normalMatrix(it.object->transform);
            glUniformMatrix4fv(l.model, 1, GL_FALSE, m.data());
            glUniformMatrix3fv(l.normalMat, 1, GL_FALSE, n.data());
            lastObj = it.object;
        }
        const MaterialValues& v = it.object->materials[std::size_t(it.prim->material)]->values;
        auto c = rgbFloats(v.color), s = rgbFloats(v.secondColor);
        if (mask) c = {mask[0], mask[1], mask[2]};
        glUniform3f(l.color, c[0], c[1], c[2]);
        glUniform3f(l.second, s[0], s[1], s[2]);
        // The brightness factor (extra) is clamped to 0..2 before it scales the final colour.
        glUniform4f(l.factors, v.factor1, v.factor2, v.factor3, std::clamp(v.extra, 0.0f, 2.0f));
        glUniform1f(l.alpha, v.alpha());
        glUniform1i(l.selfLit, (v.flags & MaterialFlag::SelfLit) ? 1 : 0);
        glUniform1i(l.twoSided, (v.flags & MaterialFlag::TwoSided) ? 1 : 0);
        glUniform1i(l.glass, v.glass ? 1 : 0);
        unsigned tex = 0;
        const Texture* picture = nullptr;
        // A texture is used only when the material asks for one and the slot is in range.
        // Otherwise the primitive is drawn in its colour alone.
        if ((v.flags & MaterialFlag::Textured) && it.prim->textureSlot >= 0 &&
            std::size_t(it.prim->textureSlot) < it.object->textures.size()) {
            const auto& slot = it.object->textures[std::size_t(it.prim->textureSlot)];
            tex = textureFor(slot);
            picture = slot.get();
        }
        glUniform1i(l.hasTex, tex ? 1 : 0);
        glUniform2f(l.uvScale, picture ? picture->uScale : 1.0f, picture ? picture->vScale : 1.0f);
        glUniform1i(l.texAlpha, isLabel(*it.object, it.prim->material, it.prim->textureSlot) ? 1 : 0);
        // An untextured item leaves the binding as it was; uHasTex 0 makes the shader ignore it.
        if (tex && tex != boundTex) {
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTex = tex;
        }
        glDrawElements(GL_TRIANGLES, GLsizei(it.prim->indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::uintptr_t(it.prim->indexOffset) * 4));
        ++drawCalls_;
        triangles_ += it.prim->indexCount / 3;
    }
    glBindVertexArray(0);
}

// Draws triangles, or with outlines the edge index range as GL_LINES, with one uMVP per object.
// Primitives with nothing in the chosen range are skipped.
void GlRenderer::drawPlain(QOpenGLShaderProgram& program, const Mat4& viewProj, const std::vector<DrawItem>& items,
                           bool outlines)
{
    program.bind();
    int mvpLoc = program.uniformLocation("uMVP");
    const GpuMesh* bound = nullptr;
    const SceneObject* lastObj = nullptr;
    for (const auto& it : items) {
        unsigned count = outlines ? it.prim->edgeCount : it.prim->indexCount;
        if (!count) continue;
        if (it.mesh != bound) {
            glBindVertexArray(it.mesh->vao);
            bound = it.mesh;
        }
        if (it.object != lastObj) {
            auto mvp = (viewProj * it.object->transform).toFloats();
            glUniformMatrix4fv(mvpLoc, 1, GL_FALSE, mvp.data());
            lastObj = it.object;
        }
        unsigned offset = outlines ? it.prim->edgeOffset : it.prim->indexOffset;
        glDrawElements(outlines ? GL_LINES : GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::uintptr_t(offset) * 4));
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

void GlRenderer::drawFlat(const std::vector<DrawItem>& items, const CameraFrame& frame, const float colour[3],
                          bool outlines)
{
    flat_->bind();
    // The colour is set before drawPlain because that function sets only uMVP; binding the program
    // again there keeps this uniform.
    glUniform3f(flat_->uniformLocation("uColor"), colour[0], colour[1], colour[2]);
    drawPlain(*flat_, frame.projection * frame.view, items, outlines);
}

void GlRenderer::releaseSceneTarget()
{
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (sceneColour_) {
        // A multisampled colour target is a renderbuffer and a plain one a texture, so each is
        // deleted its own way.
        if (sceneMultisample_) glDeleteRenderbuffers(1, &sceneColour_);
        else glDeleteTextures(1, &sceneColour_);
    }
    sceneFbo_ = sceneColour_ = sceneDepth_ = 0;
    // Zero sizes make the next ensureSceneTarget rebuild.
    sceneW_ = sceneH_ = 0;
}

void GlRenderer::ensureSceneTarget(int width, int height, bool multisample)
{
    // Kept as long as size and sample mode match.
    if (sceneFbo_ && sceneW_ == width && sceneH_ == height && sceneMultisample_ == multisample) return;
    releaseSceneTarget();
    sceneMultisample_ = multisample;
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    if (multisample) {
        glGenRenderbuffers(1, &sceneColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColour_);
        // 4 samples per pixel, and the same count for the depth buffer below, as a framebuffer
        // needs.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColour_);
    } else {
        // A texture rather than a renderbuffer so that smoothEdges can sample it.
        sceneColour_ = targetTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour_, 0);
    }
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    if (multisample) glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH_COMPONENT24, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    sceneW_ = width;
    sceneH_ = height;
}

void GlRenderer::smoothEdges(unsigned fbo, int width, int height)
{
    // Reads sceneColour_, the single-sample target drawn in PostPass mode, through the full-view
    // quad into fbo. Blending stays off afterwards and depth testing is turned back on.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    smooth_->bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColour_);
    glUniform1i(smooth_->uniformLocation("uTex"), 0);
    glUniform2f(smooth_->uniformLocation("uTexel"), 1.0f / float(width), 1.0f / float(height));
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::render(const O2CPlayer& player, int width, int height, unsigned fbo, const RenderOptions& options)
{
    render(SceneSnapshot::borrowedFrom(player), width, height, fbo, options);
}

void GlRenderer::render(const SceneSnapshot& scene, int width, int height, unsigned fbo, const RenderOptions& options)
{
    // A renderer that is not ready, or an empty size, draws nothing and counts no frame.
    if (!ready_ || width <= 0 || height <= 0) return;
    ++frame_;
    drawCalls_ = triangles_ = 0;
    // What belonged to pictures and meshes that no object holds any more goes at once.
    evict(false, 0);
    // None draws straight into fbo. PostPass draws into a single-sample texture and then smooths
    // it into fbo. Any other setting draws with 4 samples and resolves by blitting.
    if (options.antialiasing == Antialiasing::None) {
        drawScene(scene, width, height, fbo, options);
    } else if (options.antialiasing == Antialiasing::PostPass) {
        ensureSceneTarget(width, height, false);
        drawScene(scene, width, height, sceneFbo_, options);
        smoothEdges(fbo, width, height);
    } else {
        ensureSceneTarget(width, height, true);
        drawScene(scene, width, height, sceneFbo_, options);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        // Same size on both sides; GL_NEAREST is required when resolving a multisampled source.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Leaves the caller's framebuffer bound for both reading and drawing.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    }
    // Meshes and pictures of objects gone for a while are given back.
    if (frame_ % 60 == 0) evictUnused(120);
}

void GlRenderer::drawScene(const SceneSnapshot& scene, int width, int height, unsigned fbo, const RenderOptions& options)
{
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    auto bg = rgbFloats(scene.backColor());
    glClearColor(bg[0], bg[1], bg[2], 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // No face culling: two-sided faces get their normals turned in the fragment shader instead.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    drawBackground(scene, width, height);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a later draw at exactly the same depth pass, which the line modes rely on.
    glDepthFunc(GL_LEQUAL);

    const Box& sceneBox = scene.sceneBox();
    CameraFrame frame = CameraFrame::make(scene.camera(), double(width) / height, sceneBox);
    std::vector<DrawItem> opaque, glass, labels;
    for (const SceneObject* obj : scene.objects()) {
        const GpuMesh& gm = meshFor(obj->mesh);
        // One depth per object, its bounds' centre measured along the view direction, shared by
        // all its primitives.
        double depth = (obj->transform.point(obj->localBounds.centre()) - frame.eye).dot(frame.forward);
        for (const auto& prim : gm.primitives) {
            if (prim.indexCount == 0 && prim.edgeCount == 0) continue;
            const DrawItem item{obj, &gm, &prim, depth};
            // Labels are sorted out first, even when their alpha is 1. Any other alpha below 1
            // goes with the glass.
            if (isLabel(*obj, prim.material, prim.textureSlot)) labels.push_back(item);
            else if (obj->materials[std::size_t(prim.material)]->values.alpha() < 1.0f) glass.push_back(item);
            else opaque.push_back(item);
        }
    }
    auto farthestFirst = [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; };

    std::int32_t mode = scene.displayMode();
    // Modes 0 and 4 draw lines, 4 with hidden lines removed. Every other mode draws shaded faces.
    if (mode == 0 || mode == 4) {
        // Lines in a colour that stands out from the background.
        float lum = 0.3f * bg[0] + 0.59f * bg[1] + 0.11f * bg[2];
        // A light background gets dark lines and a dark one light lines. White has lum 1.0 and
        // gives 0.1, 0.1, 0.12; black gives 0.9 grey.
        float line[3] = {lum > 0.5f ? 0.1f : 0.9f, lum > 0.5f ? 0.1f : 0.9f, lum > 0.5f ? 0.12f : 0.9f};
        // Labels are left out of the outlines; their letters are drawn below instead.
        std::vector<DrawItem> all = opaque;
        all.insert(all.end(), glass.begin(), glass.end());
        if (mode == 4) {
            // Faces in the background colour hide the lines behind them.
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Faces are pushed slightly back so the edges lying on them win the LEQUAL test and
            // stay visible.
            glPolygonOffset(1.0f, 1.0f);
            drawFlat(all, frame, bg.data(), false);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        drawFlat(all, frame, line, true);
        // Labels show their letters in the line colour, not the outline of their plate.
        std::stable_sort(labels.begin(), labels.end(), farthestFirst);
        // The line colour acts as mask, so each label's letters are drawn in it where the
        // picture's alpha is.
        drawBlended(labels, frame, false, line);
    } else {
        if (options.shadows && !opaque.empty()) {
            std::vector<DrawItem> casters;
            for (const auto& it : opaque) casters.push_back(it);
            // Besides every opaque item, items of the blended list cast a shadow when they are not
            // glass and have an alpha of at least 0.5. Labels never cast.
            for (const auto& it : glass)
                if (!it.object->materials[std::size_t(it.prim->material)]->values.glass &&
                    it.object->materials[std::size_t(it.prim->material)]->values.alpha() >= 0.5f)
                    casters.push_back(it);
            renderShadowMap(casters, sceneBox, options);
            // renderShadowMap leaves the shadow framebuffer and its square viewport in place, so
            // the view's own are set again.
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glViewport(0, 0, width, height);
        }
        // Nearest first, so hidden fragments are dropped by the depth test before shading.
        std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
        drawShaded(opaque, frame, options.shadows);
        // Glass and labels last, farthest first, blended over what lies behind them.
        glass.insert(glass.end(), labels.begin(), labels.end());
        // A stable sort keeps the scene's object order among items at equal depth, so the result
        // does not change between frames.
        std::stable_sort(glass.begin(), glass.end(), farthestFirst);
        drawBlended(glass, frame, options.shadows, nullptr);
    }
}

void GlRenderer::drawBlended(const std::vector<DrawItem>& items, const CameraFrame& frame, bool shadows,
                             const float* mask)
{
    // Empty lists change no state.
    if (items.empty()) return;
    glEnable(GL_BLEND);
    // Colour blends by the source alpha. Alpha accumulates coverage as a_src + a_dst·(1 − a_src)
    // instead of being multiplied down.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test still runs against the opaque scene, but blended faces write no depth, so one
    // does not hide another drawn after it.
    glDepthMask(GL_FALSE);
    drawShaded(items, frame, shadows, mask);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace o2c
