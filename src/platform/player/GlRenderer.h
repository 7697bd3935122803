#pragma once
// Draws the player's scene with OpenGL 3.3 core into the framebuffer bound at the call: lit and
// textured meshes, glass and labels sorted back to front, the display modes shaded / wireframe /
// hidden lines (labels show their letters there too), background colour or picture, and on
// request shadows of the sun (shadow map).
// One renderer per OpenGL context; meshes and pictures are uploaded once and kept while used.
#include "platform/player/PlayerScene.h"
#include "platform/player/SceneSnapshot.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>

#include <map>
#include <memory>

class O2CPlayer;

namespace o2c {

// Edge smoothing: none (the target is multisampled itself), a post pass over the picture (fast,
// for the interactive view) or 4× multisampling resolved into the target (for finished pictures).
enum class Antialiasing { None, PostPass, Multisample };

struct RenderOptions {
    bool shadows = false;
    int shadowMapSize = 2048;
    Antialiasing antialiasing = Antialiasing::None;
};

class GlRenderer : protected QOpenGLExtraFunctions {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders in the current context; false (with a message) when that fails.
    bool initialize(std::string* error = nullptr);
    // Frees every OpenGL object; the context must be current.
    void release();
    // Draws the scene into framebuffer fbo of width × height pixels: the player's as it stands,
    // or a snapshot of one.
    void render(const O2CPlayer& player, int width, int height, unsigned fbo, const RenderOptions& options);
    void render(const SceneSnapshot& scene, int width, int height, unsigned fbo, const RenderOptions& options);

    // Gives back meshes and pictures not drawn in the last keepFrames frames. Those whose scene
    // data is gone (a deleted object, a freed text picture) are given back at every frame anyway.
    void evictUnused(std::uint64_t keepFrames);

    // Statistics of the last frame.
    std::size_t lastDrawCalls() const { return drawCalls_; }
    std::size_t lastTriangles() const { return triangles_; }
    // Pictures held on the graphics card.
    std::size_t textureCount() const { return textures_.size(); }

private:
    struct GpuPrimitive {
        unsigned indexOffset = 0, indexCount = 0;
        unsigned edgeOffset = 0, edgeCount = 0;
        int material = 0, textureSlot = -1;
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        std::vector<GpuPrimitive> primitives;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<const Mesh> source; // expired once no object holds the mesh
    };
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<const Texture> source; // expired once the picture is freed
    };
    struct DrawItem {
        const SceneObject* object;
        const GpuMesh* mesh;
        const GpuPrimitive* prim;
        double depth;
    };

    GpuMesh& meshFor(const std::shared_ptr<const Mesh>& mesh);
    unsigned textureFor(const std::shared_ptr<const Texture>& tex);
    // Frees what no scene data holds any more and, byAge, what was not drawn for keepFrames.
    void evict(bool byAge, std::uint64_t keepFrames);
    void drawBackground(const SceneSnapshot& scene, int width, int height);
    void renderShadowMap(const std::vector<DrawItem>& casters, const Box& box, const RenderOptions& options);
    // mask: draw the pictures' alpha in this colour (labels in the line modes).
    void drawShaded(const std::vector<DrawItem>& items, const CameraFrame& frame, bool shadows,
                    const float* mask = nullptr);
    // The same blended over what is drawn, without writing depth.
    void drawBlended(const std::vector<DrawItem>& items, const CameraFrame& frame, bool shadows, const float* mask);
    void drawPlain(QOpenGLShaderProgram& program, const Mat4& viewProj, const std::vector<DrawItem>& items,
                   bool outlines);
    void drawFlat(const std::vector<DrawItem>& items, const CameraFrame& frame, const float colour[3], bool outlines);
    // A texture to draw into: linear filtering, clamped at the edges.
    unsigned targetTexture(int internalFormat, int width, int height, unsigned format, unsigned type);
    void ensureShadowTarget(int size);
    void ensureSceneTarget(int width, int height, bool multisample);
    void releaseSceneTarget();
    void drawScene(const SceneSnapshot& scene, int width, int height, unsigned fbo, const RenderOptions& options);
    void smoothEdges(unsigned fbo, int width, int height);

    bool ready_ = false;
    std::unique_ptr<QOpenGLShaderProgram> lit_, flat_, picture_, depth_, smooth_;
    // Where the scene is drawn before it is smoothed into the target.
    unsigned sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    bool sceneMultisample_ = false;
    std::map<std::uint64_t, GpuMesh> meshes_;
    std::map<std::uint64_t, GpuTexture> textures_;
    unsigned quadVao_ = 0, quadVbo_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    unsigned whiteTex_ = 0;
    float maxAnisotropy_ = 0;
    Mat4 lightViewProj_ = Mat4::identity();
    Vec3 sunDir_;
    std::uint64_t frame_ = 0;
    std::size_t drawCalls_ = 0, triangles_ = 0;
};

} // namespace o2c
