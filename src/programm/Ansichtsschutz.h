#pragma once
// Keeps the main view as the user set it up over a scope that renders pictures of its own: the
// red marking (unless the scope shows it afterwards), the background colour and picture, the
// dimension lines, the parallel projection, the camera and the mouse pointer come back however the
// scope ends (a failed render or an
// exception included). While it lives the pointer is the hourglass, the marking is hidden, and
// the player holds its redraw back: the scene it holds then is the pictures', never for the view,
// which keeps its frame when the window is painted meanwhile (the work lets the event loop run
// between its steps). Put back as it was, the scene shows what the frame shows, and the view
// draws nothing anew.
#include "model/DialogKamera.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/PathResolver.h"

#include <cstdint>
#include <string>

class CWintergarten;
class ModellUmgebung;
class O2CPlayer;

class Ansichtsschutz {
public:
    // What the red marking is when the scope ends: as the user had it, or shown (the offer print
    // shows it afterwards also where the user had switched it off; in furnishing mode, where the
    // switch does nothing, it stays off while the switch reads on).
    enum class MarkierungDanach { WieVorher, Gezeigt };

    Ansichtsschutz(CWintergarten& wg, O2CPlayer& player, ModellUmgebung& umgebung,
                   MarkierungDanach markierungDanach = MarkierungDanach::WieVorher);
    ~Ansichtsschutz();
    Ansichtsschutz(const Ansichtsschutz&) = delete;
    Ansichtsschutz& operator=(const Ansichtsschutz&) = delete;

    // Puts the user's background, dimension lines and camera back now (for a picture of the
    // user's own view); the destructor does it again.
    void AnsichtWiederherstellen();

    std::int32_t Hintergrundfarbe() const { return farbe_; }

    // Switches the red marking on where it is off and records it as not hidden (the offer print
    // and the picture save end so, also where the user had switched it off).
    static void MarkierungZeigen(CWintergarten& wg, ModellUmgebung& umgebung, O2CPlayer& player);

private:
    CWintergarten& wg_;
    O2CPlayer& player_;
    ModellUmgebung& umgebung_;
    DialogKamera kamera_;
    platform::FlaggeSolange par_;
    std::int32_t farbe_;
    std::string bild_;
    platform::Namensherkunft bildHerkunft_; // a picture the user chose stays exactly that file
    bool markierungGezeigt_;
    MarkierungDanach markierungDanach_;
    bool zeichnete_; // the player's redraw before
};

// Shows the red marking when its scope ends, however it ends (Ansichtsschutz::MarkierungZeigen):
// a command that promises the marking afterwards holds one over every way out.
class MarkierungAmEnde {
public:
    MarkierungAmEnde(CWintergarten& wg, ModellUmgebung& umgebung, O2CPlayer& player)
        : wg_(wg), umgebung_(umgebung), player_(player) {}
    ~MarkierungAmEnde() { Ansichtsschutz::MarkierungZeigen(wg_, umgebung_, player_); }
    MarkierungAmEnde(const MarkierungAmEnde&) = delete;
    MarkierungAmEnde& operator=(const MarkierungAmEnde&) = delete;

private:
    CWintergarten& wg_;
    ModellUmgebung& umgebung_;
    O2CPlayer& player_;
};
