#pragma once
// The 3D player control: a scene of objects addressed by integer ids (mesh, materials, texture
// slots, placement, visibility, pick flags), the current object on which the Object… calls act,
// the camera, display mode and background. It works with no display; O2CPlayerView (a library of
// its own, platform/playerview) draws it and turns mouse input into its events.
//
// Ids start at 1 and are never given twice in the life of a player, also not after the scene has
// been emptied, so an id kept from before can never reach a newer object. Calls on an id ≤ 0 or
// on an id that is gone change nothing.
//
// Placement of the current object (each call composes with what was done before):
// - ObjectRotate turns about an axis of the object's own frame through its own origin.
// - ObjectRotate2 turns about a world-parallel axis through the object's origin ("on top of its
//   present pose"): for an object only turned about Z both agree; a box turned first about its
//   own Y and then with ObjectRotate2 about Z is turned like an object turned about Z and then
//   about its own Y. Both turn the object as it stands, also after a stretch.
// - ObjectTranslate moves along the object's own turned and scaled axes.
// - ObjectTranslate2 moves along the world axes, whatever the turn.
// - ObjectScale stretches along the object's own axes; a factor of 0 changes nothing.
// - ObjectGetExtendX/Y/Z(True) give the size along the own axis with the scaling,
//   (False) the unscaled size of the mesh, so that a move in the scaled frame by half of it moves
//   the object by half its real size.
#include "platform/common/PathResolver.h"
#include "platform/player/PlayerScene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace o2c {
class Bildinhalt;
struct PngCache;
}

class O2CPlayer {
public:
    O2CPlayer();
    ~O2CPlayer();
    O2CPlayer(const O2CPlayer&) = delete;
    O2CPlayer& operator=(const O2CPlayer&) = delete;

    // --- objects ---------------------------------------------------------------------------
    // Loads an object file (*.aco, *.o2c: binary glTF) as one new object. Returns its id, or
    // 0 when the file is missing or cannot be read; the scene is then unchanged.
    std::int32_t AddObject(const std::string& file);
    // The text of the last failure of AddObject, LoadScene, SaveScene or SaveImage ("" when none).
    const std::string& LetzterFehler() const { return lastError_; }

    std::int32_t CurrentObject() const { return current_; }
    void CurrentObject(std::int32_t id) { current_ = id; }

    void ObjectTranslate(float x, float y, float z);
    void ObjectTranslate2(float x, float y, float z);
    void ObjectRotate(float ax, float ay, float az, float degrees);
    void ObjectRotate2(float ax, float ay, float az, float degrees);
    void ObjectScale(float sx, float sy, float sz);
    void ObjectShow(bool shown);
    void ObjectHide() { ObjectShow(false); }
    void ObjectDelete();
    void ObjectResetTransform();
    float ObjectGetExtendX(bool scaled) const { return extent(0, scaled); }
    float ObjectGetExtendY(bool scaled) const { return extent(1, scaled); }
    float ObjectGetExtendZ(bool scaled) const { return extent(2, scaled); }

    // Gives texture slot index of the current object the picture of file. False (and nothing
    // changes) when there is no such slot or the picture cannot be read.
    bool ReplaceTexture(std::int32_t index, const std::string& file);

    // Pick behaviour: bit 1 the object answers clicks (ObjectClicked), bit 32 it can be dragged
    // (ObjectMoved); 15 a clickable node sphere, 33 a selectable and draggable object, 0 none.
    void SetObjectFlags(std::int32_t id, std::int32_t flags);
    std::int32_t GetObjectFlags(std::int32_t id) const;

    // Position of the object's origin in the world; false and zeros for an unknown id.
    bool GetObjectPosition(std::int32_t id, float& x, float& y, float& z) const;
    float GetObjectX(std::int32_t id) const;
    float GetObjectY(std::int32_t id) const;
    float GetObjectZ(std::int32_t id) const;
    bool ObjectExists(std::int32_t id) const { return objects_.count(id) != 0; }
    bool ObjectVisible(std::int32_t id) const;
    std::string ObjectName(std::int32_t id) const;
    std::vector<std::int32_t> ObjectIds() const;

    // --- materials ---------------------------------------------------------------------------
    // Every object brings its materials into the scene's list in creation order; a deleted
    // object takes its materials with it. GetMaterial and SetMaterial address that list.
    // GetMaterialCount counts the list up to and including the materials of the current object,
    // so material GetMaterialCount() − 1 is always the current object's (its last one): for the
    // object created last, which the part builders make current, that is the whole list; for a
    // node sphere clicked among many it is still the sphere's own. With no current object, or
    // one without materials, it is 0, so a recolouring on a missing object changes nothing.
    // The seven values are those of o2c::MaterialValues in the order colour, second colour,
    // factor 1, 2, 3, transparency, flags; the ninth of SetMaterial is the extra value.
    std::int32_t GetMaterialCount() const;
    std::int32_t SceneMaterialCount() const { return std::int32_t(materials_.size()); }
    bool GetMaterial(std::int32_t index, std::int32_t& color, std::int32_t& secondColor, float& factor1,
                     float& factor2, float& factor3, float& transparency, std::int32_t& flags) const;
    bool SetMaterial(std::int32_t index, std::int32_t color, std::int32_t secondColor, float factor1,
                     float factor2, float factor3, float transparency, std::int32_t flags, float extra);

    // --- scene ---------------------------------------------------------------------------------
    // Replaces the scene by the file's objects (one per top-level node); the last one becomes
    // current. A file that cannot be read leaves the old scene and returns false. A file the user
    // chose is read exactly as named (herkunft Gewaehlt), any other as the program finds its files.
    bool LoadScene(const std::string& file,
                   platform::Namensherkunft herkunft = platform::Namensherkunft::Gespeichert);
    // Size of the world box and view angle of a new scene; kept, the drawing clips automatically.
    void InitScene(float sizeX, float sizeY, float sizeZ, float viewAngle);
    // Writes the visible scene as object file under path; false when the file exists already or
    // cannot be written. name becomes the scene's name in the file.
    bool SaveScene(const std::string& path, const std::string& name, const std::string& description);
    // The visible scene as the bytes of an object file named name, for a writer that replaces a
    // file through platform::replaceFile itself; "" when it cannot be encoded.
    std::string SceneBytes(const std::string& name);
    // Removes every object (ids go on counting). Pictures no object holds any more are given back
    // (see TextureStore), here and wherever objects go.
    void ClearScene();
    // Size of the box around the visible objects (with hidden ones when includeHidden).
    void GetSceneExtent(bool includeHidden, float& x, float& y, float& z) const;
    o2c::Box SceneBox(bool includeHidden = false) const;
    void SetViewFlags(bool a, bool b, bool c, bool d);

    // --- pictures --------------------------------------------------------------------------------
    // Renders the current camera offscreen into the bitmap file (BMP) of exactly the name file
    // (never one matched by letter case or "\"), of width × height pixels
    // (each at most 2048; larger pictures are scaled down keeping the proportions). format is 2.
    // With lightAndShadow the picture gets cast shadows. False when there is no OpenGL, the size
    // is not positive or the file cannot be written. With warten, the picture is drawn on a thread
    // of its own while this one calls warten (o2c::Warten).
    bool SaveImage(std::int32_t format, bool lightAndShadow, std::int32_t width, std::int32_t height,
                   const std::string& file, const std::function<void()>& warten = {});
    // The same picture as image (null when it cannot be rendered).
    QImage RenderImage(bool lightAndShadow, int width, int height, const std::function<void()>& warten = {}) const;
    // The view shows light and shadow until the scene or the camera changes.
    void StartRaytrace();
    bool RaytraceActive() const { return raytrace_; }

    // --- camera ------------------------------------------------------------------------------------
    void GetCamera(float& px, float& py, float& pz, float& eyeX, float& eyeY, float& eyeZ, float& tanw,
                   bool& par) const;
    void SetCamera(float px, float py, float pz, float eyeX, float eyeY, float eyeZ, float tanw, bool par);
    const o2c::Camera& camera() const { return camera_; }
    void setCamera(const o2c::Camera& c);

    // --- display -------------------------------------------------------------------------------------
    // 3 shaded, 0 wireframe, 4 hidden lines; other values are kept and drawn shaded.
    std::int32_t DisplayMode() const { return displayMode_; }
    void DisplayMode(std::int32_t mode);
    // Background colour as RGB (red + 256·green + 65536·blue); reads back what the view shows.
    // A new view's is white.
    static constexpr std::int32_t StandardHintergrundfarbe = 0xFFFFFF;
    std::int32_t BackColor() const { return backColor_; }
    void BackColor(std::int32_t rgb);
    // 1: the background picture is stretched over the whole view.
    std::int32_t BackPicMode() const { return backPicMode_; }
    void BackPicMode(std::int32_t mode);
    // Picture file of the background; "" removes it. A file that cannot be read shows none. A
    // picture the user chose is read exactly as named (herkunft Gewaehlt), also when whoever puts
    // the view back sets it again with the origin it had (BackPictureHerkunft).
    const std::string& BackPictureURL() const { return backPictureUrl_; }
    platform::Namensherkunft BackPictureHerkunft() const { return backPictureHerkunft_; }
    void BackPictureURL(const std::string& file,
                        platform::Namensherkunft herkunft = platform::Namensherkunft::Gespeichert);
    std::shared_ptr<const o2c::Texture> backPicture() const { return backPicture_; }
    // While false, changes do not ask the view to redraw; true asks once (also where nothing
    // changed: a view resized meanwhile kept its frame).
    void SetRedrawEnabled(bool on);
    bool RedrawEnabled() const { return redrawEnabled_; }
    void Refresh();

    // Size of the view in pixels; gives the proportions of the camera for picking.
    void SetViewSize(int width, int height);
    int ViewWidth() const { return viewWidth_; }
    int ViewHeight() const { return viewHeight_; }

    // --- events and mouse ---------------------------------------------------------------------------
    // ObjectClicked(id, x, y): an object was clicked (id ≤ 0: nothing hit); x, y the pixel.
    std::function<void(std::int32_t id, std::int32_t x, std::int32_t y)> ObjectClicked;
    // ObjectMoved(id, code): 0 a drag of the object begins, 1 it was moved and has its new place.
    std::function<void(std::int32_t id, std::int32_t code)> ObjectMoved;

    // The nearest visible clickable object under pixel (x, y) of the view (0 when none) and its
    // distance from the eye; a pure ray cast on the meshes.
    std::int32_t PickObject(double x, double y, double* distance = nullptr) const;
    // Pick for an arbitrary ray; objects are taken when (flags & requiredFlags) != 0, or every
    // visible object when requiredFlags is 0.
    std::int32_t PickRay(const o2c::Ray& ray, std::int32_t requiredFlags, double* distance = nullptr) const;

    // Mouse press at a pixel: raises ObjectClicked for the clickable object hit and returns its
    // id, or 0 (and no event) when no clickable object is hit.
    std::int32_t MousePress(double x, double y);
    // A click (press and release without moving) that found no clickable object: raises
    // ObjectClicked with the nearest visible object under the pixel (a part of the building, say;
    // the program's handlers decide what that means), or with 0 when nothing is there. So the
    // id is ≤ 0 exactly when nothing was hit, and pressing on the building to turn the view
    // raises nothing.
    void ClickOther(double x, double y);
    // Dragging: BeginDrag starts for a draggable object (raises ObjectMoved(id, 0)); DragTo moves
    // it so that the grabbed point follows the mouse in the horizontal plane (vertically when
    // vertical is true); EndDrag raises ObjectMoved(id, 1). BeginDrag returns false when the
    // object cannot be dragged.
    bool BeginDrag(std::int32_t id, double x, double y);
    void DragTo(double x, double y, bool vertical = false);
    void EndDrag();
    bool Dragging() const { return dragId_ > 0; }

    // Navigation: turn the eye about the reference point (degrees sideways and up), move both
    // by a pixel offset, and come nearer (factor < 1) or go farther.
    void OrbitCamera(double degreesAround, double degreesUp);
    void PanCamera(double dxPixels, double dyPixels);
    void ZoomCamera(double factor);

    // --- access for the renderers, files and tests ------------------------------------------------
    const std::map<std::int32_t, std::unique_ptr<o2c::SceneObject>>& objects() const { return objects_; }
    const o2c::SceneObject* object(std::int32_t id) const;
    // Adds a ready object (from the mesh constructor or an object file) and returns its new id.
    std::int32_t addSceneObject(std::unique_ptr<o2c::SceneObject> object);
    // Called after every change that should be drawn (while redraw is enabled), and when the
    // redraw is let go after a hold.
    void addChangeListener(std::function<void()> listener);
    std::uint64_t changeSerial() const { return changeSerial_; }
    // What a frame of the scene shows now, as a number (o2c::Bildinhalt): equal for two states
    // that draw the same picture, so a view can tell a scene changed and changed back (a print's
    // views rendered and the user's put back) from one that shows something new.
    std::uint64_t pictureContent() const;

private:
    std::vector<const o2c::SceneObject*> visibleObjects() const;
    o2c::SceneObject* currentObject();
    const o2c::SceneObject* currentObject() const;
    float extent(int axis, bool scaled) const;
    void turnAboutOrigin(const o2c::Vec3& worldAxis, double degrees);
    void transformCurrent(const o2c::Mat4& pre, const o2c::Mat4& post);
    void removeMaterialsOf(const o2c::SceneObject& object);
    void changed(bool sceneChanged = true);
    void setError(const std::string& text) { lastError_ = text; }

    std::map<std::int32_t, std::unique_ptr<o2c::SceneObject>> objects_;
    std::vector<std::shared_ptr<o2c::Material>> materials_;
    std::int32_t nextId_ = 1;
    std::int32_t current_ = 0;
    o2c::Camera camera_;
    std::int32_t displayMode_ = 3;
    std::int32_t backColor_ = StandardHintergrundfarbe;
    std::int32_t backPicMode_ = 1;
    std::string backPictureUrl_;
    platform::Namensherkunft backPictureHerkunft_ = platform::Namensherkunft::Gespeichert;
    std::shared_ptr<const o2c::Texture> backPicture_;
    // The pictures of the scenes saved last as PNG, so that saving scene after scene encodes
    // each picture once.
    std::shared_ptr<o2c::PngCache> pngCache_; // made by the first save
    mutable std::unique_ptr<o2c::Bildinhalt> bildinhalt_; // the content hashes, made at the first ask
    bool redrawEnabled_ = true;
    bool pendingRedraw_ = false;
    bool raytrace_ = false;
    float initScene_[4] = {3000, 3000, 3000, 40};
    bool viewFlags_[4] = {false, false, false, false};
    int viewWidth_ = 800, viewHeight_ = 600;
    std::string lastError_;
    std::vector<std::function<void()>> listeners_;
    std::uint64_t changeSerial_ = 0;

    // drag state
    std::int32_t dragId_ = 0;
    o2c::Vec3 dragGrab_;
};
