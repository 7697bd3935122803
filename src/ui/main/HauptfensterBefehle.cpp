#include "ui/common/Bilddatei.h"
#include "ui/main/HauptfensterBefehle.h"
#include "platform/common/Programmzustand.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Inilesen.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/DialogKamera.h"
#include "model/Markierungsschalter.h"
#include "model/ModellUmgebung.h"
#include "platform/player/O2CPlayer.h"
#include "programm/Ansichtsschutz.h"
#include "programm/Exportdateien.h"
#include "scene/SzenenZustand.h"
#include "templates/Konstruktionsexport.h"
#include "templates/PolygonExport.h"
#include "ui/calculation/frmAngebotseinstellungen.h"
#include "ui/calculation/frmAuswertung.h"
#include "ui/calculation/frmDrucken.h"
#include "ui/calculation/frmKalkEinstell.h"
#include "ui/common/Speichername.h"
#include "ui/common/frmInfo.h"
#include "ui/common/frmRaytraceDaten.h"
#include "ui/main/Ansichtsbefehle.h"
#include "ui/profiles/frmAssi7.h"
#include "ui/scene/frmBemassungseinstellungen.h"
#include "ui/scene/frmFluchtpunkt.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include <filesystem>

namespace {

O2CPlayer* ansicht() { return Szene().Preview1; }
CWintergarten* wintergarten() { return TALVDeklarationen::Wintergarten.get(); }

QString uebersetzt(const char* text) { return QString::fromStdString(Funktionen::Uebersetze(text)); }

void standpunkt(const char* name)
{
    if (O2CPlayer* p = ansicht()) Ansichtsbefehle::Betrachterstandpunkt(*p, name);
}

void darstellung(std::int32_t modus)
{
    if (O2CPlayer* p = ansicht()) p->DisplayMode(modus);
}

void projektion(bool parallel)
{
    if (CWintergarten* wg = wintergarten(); wg && ansicht()) Ansichtsbefehle::Projektion(*wg, parallel);
}

// The player's colour value is red + 256 · green + 65536 · blue.
QColor alsFarbe(std::int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
std::int32_t alsRgb(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

// The colour dialog opens with the colour chosen last in it, as long as the program runs.
QColor letzteFarbe;
[[maybe_unused]] const bool farbeAngemeldet = (Programmzustand::Anmelden([] { letzteFarbe = QColor(); }), true);

// Runs a modal dialog with the view's camera kept (DialogKamera), so that whatever the dialog
// does to the view leaves the user's camera as it was.
template <class F>
void mitKameraschutz(F dialog)
{
    const DialogKamera blick(ansicht() ? wintergarten() : nullptr);
    dialog();
}

} // namespace

QWidget* HauptfensterBefehle::BefehlsFenster() { return QApplication::activeWindow(); }

void HauptfensterBefehle::Preview1anBildgroesseAnpassen(const std::string&) {}

// --- exports -------------------------------------------------------------------------------------

namespace {

void speicherfehler(const std::string& text, const std::string& grund)
{
    Meldung::Zeigen(Funktionen::Uebersetze(text) + "\n" + grund, Funktionen::Uebersetze("Fehler"), Meldung::Art::Fehler);
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The template's name without its ending, or the given name when no template is loaded.
std::string vorlagenname(const std::string& ohneVorlage)
{
    const std::string& v = TALVDeklarationen::VorlageDateiname;
    return v.size() > 4 ? v.substr(0, v.size() - 4) : ohneVorlage;
}

} // namespace

// The view from its camera as a bitmap, without the red marking; the marking, the camera and the
// rest of the view are as the user left them afterwards, on every way out.
void HauptfensterBefehle::BildSpeichern()
{
    CWintergarten* wg = wintergarten();
    O2CPlayer* p = ansicht();
    if (!wg || !p) return;
    StandardModus();
    const DialogKamera blick(wg);
    Bilddruckdienste d = MitStandarddialogen(Dialoge);
    result = false;
    d.bildgroesseFragen(BefehlsFenster(), {result, BildBreite, BildHoehe, Bildraytracen}, QSize(p->ViewWidth(), p->ViewHeight()));
    if (!result) return;
    // Once the size is chosen, every way out (a picture saved, the file dialog cancelled, the
    // overwrite declined, a failure) ends with the marking shown, also where the user had switched
    // it off before.
    const MarkierungAmEnde markierungDanach(*wg, ModellUmgebung::Aktuell(), *p);
    const QString datei = d.dateiWaehlen(BefehlsFenster(), true, uebersetzt("Bild speichern unter..."),
                                         qt(TALVDeklarationen::ProgrammPfad + Funktionen::Uebersetze("Gespeicherte Bilder/") +
                                            Funktionen::Uebersetze("Bild") + ".bmp"),
                                         "Bitmap (*.bmp *.BMP)");
    if (datei.isEmpty()) return;
    const auto ziel = Speichername::Bestaetigt(datei.toStdString(), ".bmp", [&](const std::string& vorhanden) {
        return d.jaGewaehlt(BefehlsFenster(), qt(Speichername::Ersetzenfrage(vorhanden)), uebersetzt("Achtung!"));
    });
    if (!ziel) return;
    std::string fehler;
    {
        const Ansichtsschutz schutz(*wg, *p, ModellUmgebung::Aktuell(), Ansichtsschutz::MarkierungDanach::Gezeigt);
        fehler = Exportdateien::BildSpeichern(*p, Bildraytracen, BildBreite, BildHoehe, *ziel);
    }
    if (!fehler.empty()) speicherfehler("Fehler beim Speichern", fehler);
}

// The whole scene as object file for the outside CAD program, with the dimension lines shown but
// without the red marking and the boxes; the file chosen is remembered in the settings file.
void HauptfensterBefehle::ReZozObjektExportieren()
{
    CWintergarten* wg = wintergarten();
    O2CPlayer* p = ansicht();
    if (!wg || !p) return;
    StandardModus();
    KillBoundingBox();
    const std::string& ini = TALVDeklarationen::IniDatei;
    const std::string gemerkt = Inilesen::IniLesen(ini, "Pfade", "acoexportpfad");
    const std::string vorschlag = gemerkt != "?" && !gemerkt.empty()
                                      ? gemerkt
                                      : TALVDeklarationen::ExportPfad + vorlagenname(Funktionen::Uebersetze("MeinWinterGarten")) + ".aco";
    Bilddruckdienste d = MitStandarddialogen(Dialoge);
    const QString gewaehlt = d.dateiWaehlen(BefehlsFenster(), true, uebersetzt("Speicherort und Dateiname wählen..."),
                                            qt(vorschlag), "ReZoz-Objekt (*.aco *.ACO)");
    if (gewaehlt.isEmpty()) return;
    const auto ziel = Speichername::Bestaetigt(gewaehlt.toStdString(), ".aco", [&](const std::string& datei) {
        return d.jaGewaehlt(BefehlsFenster(),
                            qt("'" + Exportdateien::Stamm(datei) + "' " + Funktionen::Uebersetze("existiert bereits. Überschreiben?")),
                            uebersetzt("Achtung!"));
    });
    if (!ziel) return;
    Inilesen::IniSchreiben("Pfade", "acoexportpfad", *ziel, ini);
    const std::string name = Exportdateien::Stamm(*ziel);
    std::string fehler;
    {
        const Ansichtsschutz schutz(*wg, *p, ModellUmgebung::Aktuell());
        fehler = Exportdateien::SzeneSpeichern(*p, *ziel, name);
    }
    if (!fehler.empty()) return speicherfehler("Fehler beim Speichern.", fehler);
    Meldung::Zeigen(Funktionen::Uebersetze("ReZoz-Objekt (.aco) wurde erstellt."), Funktionen::Uebersetze("Hinweis"));
}

// The construction export for programs outside. A file the user agreed to replace is replaced
// whole (no key of it stays), and only once the new one is written.
void HauptfensterBefehle::KonstruktionExportieren()
{
    CWintergarten* wg = wintergarten();
    if (!wg) return;
    const DialogKamera blick(wg);
    const std::string vorschlag =
        TALVDeklarationen::ProgrammPfad + Funktionen::Uebersetze("Export/") + vorlagenname("Export1") + ".wkx";
    Bilddruckdienste d = MitStandarddialogen(Dialoge);
    const QString gewaehlt = d.dateiWaehlen(BefehlsFenster(), true, uebersetzt("Speicherort und Dateiname wählen..."),
                                            qt(vorschlag), uebersetzt("Talv-Konstruktions-Export") + " (*.wkx *.WKX)");
    if (gewaehlt.isEmpty()) return;
    bool vorhanden = false;
    const auto ziel = Speichername::Bestaetigt(gewaehlt.toStdString(), ".wkx", [&](const std::string& datei) {
        vorhanden = true;
        return d.jaGewaehlt(BefehlsFenster(), qt(Speichername::Ersetzenfrage(datei)), uebersetzt("Achtung!"));
    });
    if (!ziel) return;
    if (Serialisierung::KonstruktionsExportSpeichern(*ziel, vorhanden))
        Meldung::Zeigen(Funktionen::Uebersetze("Exportdatei erfolgreich geschrieben"));
}

// The whole conservatory as one polyhedron in the program folder's "Export1.xml"; the numbers of
// captured coordinates and rings follow, or the reason the file could not be written.
void HauptfensterBefehle::XmlExportieren()
{
    CWintergarten* wg = wintergarten();
    if (!wg) return;
    const auto e = PolygonExport::Exportieren([wg] { wg->Aktualisieren(); },
                                              std::filesystem::path(TALVDeklarationen::ProgrammPfad) /
                                                  PolygonExport::Dateiname);
    if (!e.ok) {
        Meldung::Zeigen(Funktionen::Uebersetze("Fehler beim Speichern.") + "\n" + e.fehler, "", Meldung::Art::Fehler);
        return;
    }
    Meldung::Zeigen(std::to_string(e.koordinaten));
    Meldung::Zeigen(std::to_string(e.ringe));
}

// --- view commands on the program's scene ------------------------------------------------------------

void HauptfensterBefehle::SymboleAnAus()
{
    if (CWintergarten* wg = wintergarten()) Ansichtsbefehle::SymboleAnAus(*wg);
}

void HauptfensterBefehle::MarkierungAnAus()
{
    CWintergarten* wg = wintergarten();
    if (O2CPlayer* p = ansicht(); wg && p) Markierungsschalter::MarkierungAnAus(*wg, ModellUmgebung::Aktuell(), *p);
}

void HauptfensterBefehle::LichtSchattenBerechnung()
{
    if (O2CPlayer* p = ansicht()) p->StartRaytrace();
}

void HauptfensterBefehle::AnsichtWiederherstellen() { standpunkt(""); }
void HauptfensterBefehle::DarstellungSchattiert() { darstellung(Ansichtsbefehle::Schattiert); }
void HauptfensterBefehle::DarstellungDrahtgitter() { darstellung(Ansichtsbefehle::Drahtgitter); }
void HauptfensterBefehle::DarstellungDrahtgitterVerdeckt() { darstellung(Ansichtsbefehle::DrahtgitterVerdeckt); }
void HauptfensterBefehle::Fluchtpunktperspektive() { projektion(false); }
void HauptfensterBefehle::Parallelperspektive() { projektion(true); }

void HauptfensterBefehle::MasskettenEinstellungen()
{
    if (CWintergarten* wg = wintergarten(); wg && ansicht()) frmBemassungseinstellungen::Zeigen(*wg, BefehlsFenster());
}

void HauptfensterBefehle::PerspektiveAnpassen()
{
    QWidget* fenster = BefehlsFenster();
    if (O2CPlayer* p = ansicht())
        frmFluchtpunkt::Zeigen(*p, wintergarten(), fenster, fenster ? fenster->findChild<QWidget*>("Preview1") : nullptr);
}

void HauptfensterBefehle::BetrachterVorne() { standpunkt("vorne"); }
void HauptfensterBefehle::BetrachterLinks() { standpunkt("links"); }
void HauptfensterBefehle::BetrachterRechts() { standpunkt("rechts"); }
void HauptfensterBefehle::BetrachterHinten() { standpunkt("hinten"); }
void HauptfensterBefehle::BetrachterOben() { standpunkt("oben"); }

// Only a file that reads as a picture goes behind the view; anything else is named and changes
// nothing.
void HauptfensterBefehle::HintergrundbildLaden()
{
    CWintergarten* wg = wintergarten();
    O2CPlayer* p = ansicht();
    if (!wg || !p) return;
    const std::string ordner = TALVDeklarationen::ProgrammPfad + Funktionen::Uebersetze("Hintergrundbilder/");
    const QString gewaehlt = MitStandarddialogen(Dialoge).dateiWaehlen(
        BefehlsFenster(), false, uebersetzt("Hintergrundbild auswählen..."), QString::fromStdString(ordner),
        "Bitmap (*.bmp *.BMP);;jpeg (*.jpg *.JPG *.jpeg *.JPEG)");
    if (gewaehlt.isEmpty()) return;
    const std::string datei = gewaehlt.toStdString();
    QString grund;
    if (Bilddatei::Lesen(gewaehlt, &grund).isNull()) {
        Meldung::Zeigen("'" + datei + "' " + Funktionen::Uebersetze("ist kein lesbares Bild.") + "\n" + grund.toStdString(),
                        Funktionen::Uebersetze("Fehler"), Meldung::Art::Fehler);
        return;
    }
    Ansichtsbefehle::HintergrundbildSetzen(*p, *wg, datei,
                                          [this](const std::string& bild) { Preview1anBildgroesseAnpassen(bild); });
}

void HauptfensterBefehle::HintergrundbildLoeschen()
{
    CWintergarten* wg = wintergarten();
    if (O2CPlayer* p = ansicht(); wg && p)
        Ansichtsbefehle::HintergrundbildSetzen(*p, *wg, "", [this](const std::string& bild) { Preview1anBildgroesseAnpassen(bild); });
}

void HauptfensterBefehle::HintergrundfarbeSetzen()
{
    CWintergarten* wg = wintergarten();
    O2CPlayer* p = ansicht();
    if (!wg || !p) return;
    if (!letzteFarbe.isValid()) letzteFarbe = alsFarbe(p->BackColor());
    const QColor farbe = QColorDialog::getColor(letzteFarbe, BefehlsFenster(), uebersetzt("Hintergrundfarbe"));
    if (!farbe.isValid()) return;
    letzteFarbe = farbe;
    Ansichtsbefehle::HintergrundfarbeSetzen(*p, *wg, alsRgb(farbe));
}

// Without the main window's rebuild, a confirmed dialog rebuilds the conservatory itself.
void HauptfensterBefehle::QuerschnitteUndTexturen()
{
    if (CWintergarten* wg = wintergarten(); wg && frmAssi7::Zeigen(BefehlsFenster(), *wg)) wg->Aktualisieren();
}

// The print view renders from the camera the user sees and gives it back when it closes.
void HauptfensterBefehle::BildDrucken()
{
    mitKameraschutz([this] {
        StandardModus();
        frmDrucken dialog({result, BildBreite, BildHoehe, Bildraytracen}, Dialoge, BefehlsFenster());
        dialog.exec();
    });
}

void HauptfensterBefehle::KalkulationAnzeigen()
{
    if (CWintergarten* wg = wintergarten()) mitKameraschutz([this, wg] { frmAuswertung::Zeigen(BefehlsFenster(), *wg); });
}

void HauptfensterBefehle::AngebotsdatenBearbeiten()
{
    if (CWintergarten* wg = wintergarten())
        mitKameraschutz([this, wg] {
            frmAngebotseinstellungen dialog(BefehlsFenster(), *wg);
            dialog.exec();
        });
}

// The settings dialog lives for the whole run, owned by nobody, and is centred on the screen;
// it is only shown here.
void HauptfensterBefehle::KalkulationEinstellungen()
{
    mitKameraschutz([] { frmKalkEinstell::Instanz().exec(); });
}

// The manual is an HTML page the desktop's browser shows; where there is none, or the page is
// missing, the user learns where the manual is and what to do.
void HauptfensterBefehle::Hilfe()
{
    const std::string datei = Ansichtsbefehle::HandbuchDatei();
    const auto melden = [&datei](const char* was, const char* tun) {
        Meldung::Zeigen(Funktionen::Uebersetze(was) + "\n" + datei + "\n\n" + Funktionen::Uebersetze(tun),
                        Funktionen::Uebersetze("Hilfe"), Meldung::Art::Fehler);
    };
    if (!std::filesystem::exists(datei))
        return melden("Das Handbuch wurde nicht gefunden:",
                      "Installieren Sie das Programm erneut, damit das Handbuch im Programmordner liegt.");
    const QUrl seite = QUrl::fromLocalFile(QString::fromStdString(datei));
    if (!(SeiteZeigen ? SeiteZeigen(seite) : QDesktopServices::openUrl(seite)))
        melden("Das Handbuch konnte nicht geöffnet werden: Es ist kein Programm zum Anzeigen von Webseiten "
               "eingerichtet. Das Handbuch ist die Datei:",
               "Öffnen Sie diese Datei in einem Web-Browser oder richten Sie einen Standard-Browser ein.");
}

void HauptfensterBefehle::Info()
{
    mitKameraschutz([this] {
        frmInfo info(BefehlsFenster());
        info.exec();
    });
}
