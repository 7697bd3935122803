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
#include "platform/common/ErrorText.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "platform/reportview/Berichtsfenster.h"
#include "programm/Angebotsbilder.h"
#include "scene/SzenenZustand.h"
#include "ui/calculation/frmAuswertung.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/frmEditor.h"
#include "ui/common/frmGemeinsam.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <chrono>
#include <exception>
#include <optional>

namespace T = TALVDeklarationen;

namespace {

QString layoutOrdner() { return QString::fromStdString(T::ProgrammPfad + "Layouts/"); }

// A moment between two steps of the print's work, where the window answers.
void takt() { ModellUmgebung::Aktuell().FortschrittAktualisieren(); }

// The calculation of the offer; none and the reason when it fails. On a large conservatory it
// lasts a while: a piece of long work, and the window answers between its steps (its paints and
// timers; what the user gives meanwhile is dropped, so the model it reads stays as it is and
// nothing typed reaches the layout choice that follows).
std::optional<Kalkulationsbericht> kalkulation(const CWintergarten& wg, std::string& fehler)
{
    const ModellUmgebung::Fortschrittsabschnitt fortschritt;
    const ModellUmgebung::AntwortenderAbschnitt antwortend;
    try {
        return Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg));
    } catch (const std::exception& e) {
        fehler = std::string("Die Kalkulation ist fehlgeschlagen: ") + platform::exceptionText(e);
    }
    return std::nullopt;
}

// The calculation's report saved for the print without its window, the window answering between
// its paragraphs; false and the reason when the file fails.
bool kalkulationSpeichern(const Kalkulationsbericht& bericht, std::string& fehler)
{
    if (frmAuswertung::BerichtSpeichern(bericht, Angebotsausgabe::KalkulationsDatei(), takt)) return true;
    fehler = "Die Kalkulation konnte nicht gespeichert werden: " + Angebotsausgabe::KalkulationsDatei();
    return false;
}

// The view pictures and the calculation's report the print reads, one piece of long work (on a
// large conservatory it lasts seconds): the progress window shows through both, and the window
// answers between their steps from the start (its paints and timers; the user has nothing to give
// while the print is made: what the user gives is dropped, and reaches neither the preview nor a
// dialog).
bool ausgabedateienSchreiben(CWintergarten& wg, O2CPlayer& player, const Angebotseinstellungen::Werte& werte,
                             Angebotsbilder::Ansichtsgroesse ansicht, const Kalkulationsbericht& bericht,
                             std::string& fehler)
{
    std::string grund;
    if (Angebotsausgabe::Druckordner(&grund).empty()) {
        fehler = "Der Ordner für die Dateien des Drucks kann nicht angelegt werden: " + grund;
        return false;
    }
    const ModellUmgebung::Fortschrittsabschnitt fortschritt;
    const ModellUmgebung::AntwortenderAbschnitt antwortend;
    if (!Angebotsbilder::Rendern(wg, player, ModellUmgebung::Aktuell(), werte, ansicht, fehler)) return false;
    takt();
    return kalkulationSpeichern(bericht, fehler);
}

// Sums that leave something out go to the customer only when the user says so.
bool trotzUnvollstaendigerSummen(QWidget* owner, const Kalkulationsbericht& bericht)
{
    const auto frage = Angebotsausgabe::Rueckfrage(bericht);
    if (!frage) return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Angebot anzeigen/drucken"), QString::fromStdString(*frage),
                    QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("UnvollstaendigeSummen"));
    QPushButton* trotzdem = Funktionen::FrageKnopf(box, "Trotzdem ausgeben", QMessageBox::AcceptRole);
    box.setDefaultButton(Funktionen::FrageKnopf(box, "Abbrechen", QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == trotzdem;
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
    // From its first step to its preview's end, the window's close waits for nothing: it is refused.
    const HaltenderBefehl haelt(*this);
    // Asked before anything is chosen, rendered or written.
    std::string fehler;
    const auto bericht = kalkulation(*wg, fehler);
    if (!bericht) {
        Meldung::Zeigen(fehler, "", Meldung::Art::Fehler);
        return;
    }
    if (!trotzUnvollstaendigerSummen(BefehlsFenster(), *bericht)) return;
    DialogKamera kamera(wg);
    T::AusgabeDatensatzNr = 0;
    QString layout = layoutOrdner();
    if (platform::reportview::ChooseLayout(BefehlsFenster(), QStringLiteral("Mit welchem Layout soll die Ausgabe formatiert werden?"),
                                           layout) != 0)
        return;
    // The print begins: its pictures take the view's proportions of now, whatever the window
    // manager does to the window while the work answers.
    const Angebotsbilder::Ansichtsgroesse ansicht{player->ViewWidth(), player->ViewHeight()};

    // The user waits from here to the preview: the views, the calculation's file and the setting
    // are one wait, whose progress shows once it lasts half a second, not once one of its steps does.
    QElapsedTimer gewartet;
    gewartet.start();
    const auto werte = Angebotseinstellungen::Werte::Lesen(T::AnwenderdatenIni);
    if (!ausgabedateienSchreiben(*wg, *player, werte, ansicht, *bericht, fehler)) {
        if (!fehler.empty()) Meldung::Zeigen(fehler, "", Meldung::Art::Fehler); // else ended by the user
        return;
    }
    if (werte.Schalter("KalkEdit")) {
        frmEditor editor(BefehlsFenster());
        editor.Filename = Angebotsausgabe::KalkulationsDatei();
        editor.setWindowTitle(QStringLiteral("Hier können Sie die automatische Kalkulation überarbeiten:"));
        editor.exec();
        gewartet.restart(); // the wait starts anew when the editor closes
    }
    Angebotsausgabe& ausgabe = FrmControls::ListLabel1();
    ausgabe.Wintergarten = wg;
    T::AusgabeDatensatzNr = 0;
    platform::reportview::Pdfablage ablage{QString::fromStdString(Angebotsausgabe::PdfOrdner()),
                                           QString::fromStdString(Angebotsausgabe::PdfName(*wg)),
                                           [](const QString& datei) { Angebotsausgabe::PdfOrdnerMerken(datei.toStdString()); }};
    // A file the print lacks (its calculation, its texts: the print's folder removed meanwhile) is
    // named before the preview shows the offer without it; where no preview comes, after.
    platform::reportview::PrintDocument(BefehlsFenster(), QStringLiteral("Angebotsausgabe"), layout, ausgabe, ablage,
                                        std::chrono::milliseconds(gewartet.elapsed()),
                                        [&] { warnungenZeigen(ausgabe.Warnungen); });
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
    // The program's own question before unsaved edits are lost, in the user's language.
    platform::reportview::OpenDesigner(BefehlsFenster(), QStringLiteral("Layoutbearbeitung"), layout, ausgabe,
                                       [](QWidget* designer) { return frmGemeinsam::aenderungenFrage(designer); });
    ausgabe.Warnungen.clear();
}
