// The offer commands of the main window: the offer print (pictures, calculation report, the
// report layer's preview) and the layout designer.
#include "ui/main/HauptfensterBefehle.h"

#include "calculation/Angebotsausgabe.h"
#include "calculation/Angebotseinstellungen.h"
#include "calculation/Preiskalkulation.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/DialogKamera.h"
#include "model/ModellUmgebung.h"
#include "platform/common/TryStep.h"
#include "platform/reportview/Berichtsfenster.h"
#include "programm/Angebotsbilder.h"
#include "scene/SzenenZustand.h"
#include "ui/calculation/frmAuswertung.h"
#include "ui/common/frmEditor.h"

#include <QString>

#include <exception>

namespace T = TALVDeklarationen;

namespace {

QString layoutOrdner() { return QString::fromStdString(T::ProgrammPfad + "Layouts/"); }

// The calculation's report saved for the print without showing its window; false and the
// reason when the calculation or the file fails.
bool kalkulationSpeichern(QWidget* owner, const CWintergarten& wg, std::string& fehler)
{
    try {
        frmAuswertung fenster(owner);
        fenster.BerichtZeigen(Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg)));
        if (fenster.SpeichernAls(Angebotsausgabe::KalkulationsDatei())) return true;
        fehler = "Die Kalkulation konnte nicht gespeichert werden: " + Angebotsausgabe::KalkulationsDatei();
    } catch (const std::exception& e) {
        fehler = std::string("Die Kalkulation ist fehlgeschlagen: ") + e.what();
    }
    return false;
}

void warnungenZeigen(std::vector<std::string>& warnungen)
{
    std::string text;
    for (const auto& w : warnungen) text += (text.empty() ? "" : "\n") + w;
    warnungen.clear();
    if (!text.empty()) Meldung::Zeigen(text, "", Meldung::Art::Warnung);
}

} // namespace

void HauptfensterBefehle::AngebotDrucken()
{
    CWintergarten* wg = T::Wintergarten.get();
    O2CPlayer* player = Szene().Preview1;
    if (!wg || !player) return;
    DialogKamera kamera(wg);
    T::AusgabeDatensatzNr = 0;
    QString layout = layoutOrdner();
    if (platform::reportview::ChooseLayout(BefehlsFenster(), QStringLiteral("Mit welchem Layout soll die Ausgabe formatiert werden?"),
                                           layout) != 0)
        return;

    const auto werte = Angebotseinstellungen::Werte::Lesen(T::AnwenderdatenIni);
    std::string fehler;
    if (!Angebotsbilder::Rendern(*wg, *player, ModellUmgebung::Aktuell(), werte, fehler) ||
        !kalkulationSpeichern(BefehlsFenster(), *wg, fehler)) {
        Meldung::Zeigen(fehler, "", Meldung::Art::Fehler);
        return;
    }
    if (werte.Schalter("KalkEdit")) {
        frmEditor editor(BefehlsFenster());
        editor.Filename = Angebotsausgabe::KalkulationsDatei();
        editor.setWindowTitle(QStringLiteral("Hier können Sie die automatische Kalkulation überarbeiten:"));
        editor.exec();
    }
    Angebotsausgabe& ausgabe = FrmControls::ListLabel1();
    ausgabe.Wintergarten = wg;
    T::AusgabeDatensatzNr = 0;
    platform::reportview::PrintDocument(BefehlsFenster(), QStringLiteral("Angebotsausgabe"), layout, ausgabe);
    warnungenZeigen(ausgabe.Warnungen);
}

void HauptfensterBefehle::LayoutBearbeiten()
{
    CWintergarten* wg = T::Wintergarten.get();
    DialogKamera kamera(wg);
    T::AusgabeDatensatzNr = 0;
    QString layout = layoutOrdner();
    if (platform::reportview::ChooseLayout(BefehlsFenster(), QStringLiteral("Welches Layout möchten Sie bearbeiten?"), layout) != 0)
        return;
    Angebotsausgabe& ausgabe = FrmControls::ListLabel1();
    ausgabe.Wintergarten = wg;
    platform::reportview::OpenDesigner(BefehlsFenster(), QStringLiteral("Layoutbearbeitung"), layout, ausgabe);
    ausgabe.Warnungen.clear();
}
