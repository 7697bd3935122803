#pragma once
// The mesh constructor: hands out mesh builders (areas), materials and text textures. A builder
// collects faces one at a time (SetVertex from index 0 for each face, then AddTriangle, AddQuad or
// AddPolygon); CreateObject turns the faces into one object of the player the constructor is
// bound to. Polygons are triangulated by ear clipping, so non-convex outlines come out right.
//
// Each face keeps the values its material has when the face is added (the builders change the
// flags of one material between face groups). Faces whose values are equal share one material
// of the created object; texture files become the object's texture slots in order of first use.
// A texture name beginning with ">" names a picture made by a text texture (RenderToTexture).
#include "platform/player/PlayerScene.h"

#include <QFont>
#include <QPainterPath>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class O2CPlayer;

class O2cMaterial {
public:
    void SetColor(std::int32_t rgb) { values.color = rgb & 0xFFFFFF; }
    void SetSecondColor(std::int32_t rgb) { values.secondColor = rgb & 0xFFFFFF; }
    void SetFactor1(float f) { values.factor1 = f; }
    void SetFactor2(float f) { values.factor2 = f; }
    void SetFactor3(float f) { values.factor3 = f; }
    void SetFlags(std::int32_t flags) { values.flags = flags; }
    void SetTransparency(float t) { values.transparency = t; }
    // The glass switch (the model calls it SetSwitch, the window parts SetTransparent).
    void SetSwitch(bool on) { values.glass = on; }
    void GetSwitch(bool& on) const { on = values.glass; }
    bool GetSwitch() const { return values.glass; }
    void SetTransparent(bool on) { values.glass = on; }
    void GetTransparent(bool& on) const { on = values.glass; }
    bool GetTransparent() const { return values.glass; }

    o2c::MaterialValues values;
};

// A text drawn into a picture that faces can use as texture under the name given to
// RenderToTexture. Switch 1 on: smooth (anti-aliased) letters; switch 2 on: letters outlined in
// the colour of SetColor. Text mode 2: the background colour becomes transparent, so only the
// letters show; other modes keep the background. The text starts at the picture's top left
// corner (texture coordinates 0, 0) and runs to the right, one pixel per font point. The name
// is kept until an object has used it and no object uses it any more (see TextureStore); the
// picture behind it is drawn once per text and style and shared by all names.
class O2cTextTexture {
public:
    O2cTextTexture();
    void SetText(const std::string& text) { text_ = text; }
    std::string GetText() const { return text_; }
    void SetTextSwitch1(bool on) { smooth_ = on; }
    void SetTextSwitch2(bool on) { outlined_ = on; }
    void SetTextColor(std::int32_t rgb) { textColor_ = rgb & 0xFFFFFF; }
    void SetColor(std::int32_t rgb) { outlineColor_ = rgb & 0xFFFFFF; }
    QFont& GetFont() { return font_; }
    void SetTextMode(std::int32_t mode) { mode_ = mode; }
    // Draws the text into a width × height picture on the background colour and keeps it under
    // name. result receives 1 when the picture was made, 0 otherwise (also returned).
    std::int32_t RenderToTexture(std::int32_t background, std::int32_t width, std::int32_t height,
                                 const std::string& name, std::int32_t& result);
    std::int32_t RenderToTexture(std::int32_t background, std::int32_t width, std::int32_t height,
                                 const std::string& name);
    // The picture as drawn (before it is kept under its name).
    QImage Render(std::int32_t background, int width, int height) const;
    // The picture as kept: only its top left corner that holds the letters (with a margin of
    // background), standing for the whole width × height picture (see o2c::Texture::uScale).
    std::shared_ptr<o2c::Texture> RenderCropped(std::int32_t background, int width, int height,
                                                const std::string& name) const;

private:
    static bool validSize(int width, int height);
    QPainterPath layout(QRectF& band) const;
    double outlineWidth() const;
    void paint(QImage& img, std::int32_t background, const QPainterPath& path) const;
    // Everything the picture depends on: pictures of equal descriptions are equal.
    std::string description(std::int32_t background, int width, int height) const;

    std::string text_;
    bool smooth_ = true;
    bool outlined_ = false;
    std::int32_t textColor_ = 0;
    std::int32_t outlineColor_ = 0;
    std::int32_t mode_ = 0;
    QFont font_;
};

struct O2cConstructorState;

class O2cArea {
public:
    explicit O2cArea(std::shared_ptr<O2cConstructorState> owner);

    // Corner index of the face being built (from 0 for each face); the first SetVertex(0, …)
    // after a face begins the next face. Indices above 4095 are ignored.
    void SetVertex(std::int16_t index, float x, float y, float z, float u, float v);
    // A triangle over corners 0–2, a quad over 0–3, a polygon over all corners set. Corners not
    // set for this face are left out (a quad of three corners is a triangle; below three corners
    // nothing is drawn). The flags of the face (15, 0, −1) mark which edges are drawn as lines
    // in the line modes: every edge.
    void AddTriangle(std::int32_t faceFlags, const O2cMaterial& material, const std::string& texture);
    void AddQuad(std::int32_t faceFlags, const O2cMaterial& material, const std::string& texture);
    void AddPolygon(std::int32_t faceFlags, std::int32_t mode, const O2cMaterial& material,
                    const std::string& texture);
    void AddTriangle(std::int32_t f, const std::shared_ptr<O2cMaterial>& m, const std::string& t) { AddTriangle(f, *m, t); }
    void AddQuad(std::int32_t f, const std::shared_ptr<O2cMaterial>& m, const std::string& t) { AddQuad(f, *m, t); }
    void AddPolygon(std::int32_t f, std::int32_t mode, const std::shared_ptr<O2cMaterial>& m, const std::string& t)
    {
        AddPolygon(f, mode, *m, t);
    }

    // The faces added so far become one object named name in the bound player; id receives its
    // id (≥ 1), or −1 when no player is bound. Returns the id. An area without faces gives an
    // empty object. The builder is empty afterwards.
    std::int32_t CreateObject(const std::string& name, std::int32_t mode, std::int32_t& id);
    std::int32_t CreateObject(const std::string& name, std::int32_t mode);

    std::size_t FaceCount() const { return faces_.size(); }

    struct Face {
        std::vector<o2c::Vertex> corners;
        o2c::MaterialValues material;
        std::string texture;
    };
    const std::vector<Face>& faces() const { return faces_; }

private:
    void addFace(std::size_t cornerCount, const O2cMaterial& material, const std::string& texture);

    std::shared_ptr<O2cConstructorState> owner_;
    std::vector<o2c::Vertex> corners_;
    std::size_t cornersSet_ = 0;
    std::vector<Face> faces_;
};

class O2cAreaConstructor {
public:
    O2cAreaConstructor();

    // Later objects are created in player; flag receives true.
    void SetPlayer(O2CPlayer& player, bool& flag);
    void SetPlayer(O2CPlayer& player);
    void SetPlayer(O2CPlayer* player);
    O2CPlayer* Player() const;

    std::shared_ptr<O2cArea> NewMeshBuilder(float value = 0, float mode = 0);
    std::shared_ptr<O2cArea> NewArea(float value = 0, float mode = 0) { return NewMeshBuilder(value, mode); }
    std::shared_ptr<O2cMaterial> NewMaterial();
    std::shared_ptr<O2cTextTexture> NewTextTexture();

private:
    std::shared_ptr<O2cConstructorState> state_;
};

namespace o2c {
// Builds the object a builder's faces make (mesh, materials, texture slots), with no player.
std::unique_ptr<SceneObject> buildObject(const std::string& name, const std::vector<O2cArea::Face>& faces);
} // namespace o2c
