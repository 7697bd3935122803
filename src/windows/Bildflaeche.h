#pragma once
// A picture box of the window dialogs, drawn in by code that knows no widgets: the front views in
// which the window unit shows as a wire outline with its labels and dimension chains.
//
// The box is sized in twips (1/1440 inch; 15 to a pixel at 96 dpi). Drawing happens in a user
// scale set by Scale (left, width, top, height); a negative height makes Y grow upward, as the
// window plane does. The drawing persists until Cls: a repaint shows it again, it is never
// redrawn by the caller. Colours are RGB as red + 256 · green + 65536 · blue.
//
// The state (size, scale, text position, colours, font size, text background) lives here; an
// implementation only turns lines and texts into marks and measures texts.
#include <cstdint>
#include <string>

class Bildflaeche {
public:
    static constexpr float TwipsJePixel = 15.0f;
    static constexpr std::uint32_t Schwarz = 0x000000;
    static constexpr std::uint32_t Weiss = 0xFFFFFF;
    static constexpr std::uint32_t Rot = 0x0000FF;

    explicit Bildflaeche(int breiteTwips = 7000, int hoeheTwips = 7000);
    virtual ~Bildflaeche() = default;
    Bildflaeche(const Bildflaeche&) = delete;
    Bildflaeche& operator=(const Bildflaeche&) = delete;

    // Size of the box. A new size keeps the user scale (the picture stretches with the box).
    void Groesse(int breiteTwips, int hoeheTwips);
    int BreiteTwips() const { return breiteTwips_; }
    int HoeheTwips() const { return hoeheTwips_; }

    // User scale; until the first call the scale is the box's twips with Y downward.
    void Scale(float links, float breite, float oben, float hoehe);
    float ScaleLeft() const { return links_; }
    float ScaleWidth() const { return breite_; }
    float ScaleTop() const { return oben_; }
    float ScaleHeight() const { return hoehe_; }

    // Empties the box to BackColor; the text position goes back to the scale's top-left corner.
    void Cls();
    // A line in ForeColor, DrawWidth pixels wide; the text position moves to its end.
    void Line(float x1, float y1, float x2, float y2);
    // Writes the text in ForeColor at FontSize with its top-left corner at (CurrentX, CurrentY);
    // behind it the box's BackColor unless FontTransparent. Then the text position moves to the
    // start of the next line.
    void Print(const std::string& text);
    // The size of the text at the current font size in user units, both as positive lengths.
    float TextWidth(const std::string& text) const;
    float TextHeight(const std::string& text) const;

    // The direction of "up" in user units: +1 when Y grows upward (negative scale height).
    float Aufwaerts() const { return hoehe_ < 0 ? 1.0f : -1.0f; }

    float CurrentX = 0;
    float CurrentY = 0;
    std::uint32_t ForeColor = Schwarz;
    std::uint32_t BackColor = Weiss;
    float FontSize = 6;          // points
    int DrawWidth = 1;           // pixels; the lines drawn from now on
    bool FontTransparent = true; // false: the background is painted behind each text

protected:
    // Marks in user units; the state above is read at the call.
    virtual void linieZeichnen(float x1, float y1, float x2, float y2) = 0;
    virtual void textZeichnen(const std::string& text, float x, float y) = 0;
    virtual void leeren() = 0;
    virtual void groesseGeaendert() {}
    // Width and height of the text at FontSize, in twips.
    virtual float textBreiteTwips(const std::string& text) const = 0;
    virtual float textHoeheTwips(const std::string& text) const = 0;

    // User units to pixels of the box, from its top-left corner.
    float PixelX(float x) const;
    float PixelY(float y) const;

private:
    int breiteTwips_;
    int hoeheTwips_;
    bool benutzerMassstab_ = false;
    float links_ = 0, breite_ = 0, oben_ = 0, hoehe_ = 0;
};
