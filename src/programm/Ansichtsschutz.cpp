/*
 * Guards the main view while pictures are rendered. The constructor records the camera, the
 * projection flag, the background colour and picture, the marking and the redraw state, then stops
 * redraws, shows the wait cursor, saves the view angle and hides the marking.
 * AnsichtWiederherstellen restores the dimension lines, background and camera; the destructor
 * calls it, then settles the marking, redraw and cursor.
 */
#include "programm/Ansichtsschutz.h"

#include "model/CWintergarten.h"
#include "model/Markierungsschalter.h"
#include "model/ModellUmgebung.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "scene/FunktionenBemassung.h"

#include <QCursor>
#include <QGuiApplication>

Ansichtsschutz::Ansichtsschutz(CWintergarten& wg, O2CPlayer& player, ModellUmgebung& umgebung,
                               MarkierungDanach markierungDanach)
    : wg_(wg), player_(player), umgebung_(umgebung), kamera_(&wg), par_(wg.Szenenwerte.par, wg.Szenenwerte.par),
      farbe_(player.BackColor()), bild_(player.BackPictureURL()), bildHerkunft_(player.BackPictureHerkunft()),
      markierungGezeigt_(!Markierungsschalter::Aus(umgebung)), markierungDanach_(markierungDanach),
      zeichnete_(player.RedrawEnabled())
{
    // Redraw stops before anything in the scene changes, so the window keeps its frame while
    // pictures are made.
    player_.SetRedrawEnabled(false);
    // Only with a Qt application; the destructor restores under the same check, so the override
    // cursor stays balanced.
    if (QGuiApplication::instance()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    TryStep::run([&] { wg_.BlickwinkelSpeichern2(); });
    // The marking is on here, so this toggle hides it.
    if (markierungGezeigt_) TryStep::run([&] { Markierungsschalter::MarkierungAnAus(wg_, umgebung_, player_); });
}

void Ansichtsschutz::AnsichtWiederherstellen()
{
    const auto& s = wg_.Szenenwerte;
    // Between the dimension lines the running work (a print) lets its window answer.
    const auto takt = [this] { umgebung_.FortschrittAktualisieren(); };
    TryStep::run([&] {
        Funktionen::BemassungAktualisieren(false, false, false, false, false, takt);
        // Clears every side's dimension lines first, then redraws only the sides whose Masse flag
        // is nonzero.
        Funktionen::BemassungAktualisieren(true, s.MasseVonVorne != 0, s.MasseVonOben != 0, s.MasseVonLinks != 0,
                               s.MasseVonRechts != 0, takt);
    });
    player_.BackColor(farbe_);
    player_.BackPictureURL(bild_, bildHerkunft_);
    TryStep::run([&] { wg_.BlickwinkelLaden2(); });
    player_.Refresh();
}

// The camera (with its projection) is loaded last by the member that saved it.
Ansichtsschutz::~Ansichtsschutz()
{
    AnsichtWiederherstellen();
    // Gezeigt always shows the marking; otherwise it is toggled back on only if it was shown
    // before and is off now.
    if (markierungDanach_ == MarkierungDanach::Gezeigt)
        MarkierungZeigen(wg_, umgebung_, player_);
    else if (markierungGezeigt_ && Markierungsschalter::Aus(umgebung_))
        TryStep::run([&] { Markierungsschalter::MarkierungAnAus(wg_, umgebung_, player_); });
    // Redraw comes back last, once the scene matches the user's view again.
    player_.SetRedrawEnabled(zeichnete_);
    if (QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

void Ansichtsschutz::MarkierungZeigen(CWintergarten& wg, ModellUmgebung& umgebung, O2CPlayer& player)
{
    if (Markierungsschalter::Aus(umgebung))
        TryStep::run([&] { Markierungsschalter::MarkierungAnAus(wg, umgebung, player); });
    // Cleared even when the marking was already on.
    umgebung.MarkierungVersteckt = false;
}
