#include "ui/main/HauptfensterDienste.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CWintergarten.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/reportview/Dateidialog.h"
#include "templates/Angebotszuordnung.h"
#include "templates/Netzablage.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenDatei.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/frmmainDialoge.h"
#include "ui/scene/frmMoebelKatalogErweitern.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <filesystem>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
QString uebersetzt(const char* text) { return q(Funktionen::Uebersetze(text)); }

// Writes the conservatory with the offer id it holds: the window has put the template's own
// copy of the offer there, and it cleans the scene and writes the preview itself afterwards.
// A reason for failing is raised; the window reports it as a failed save.
bool vorlageSchreiben(const std::string& pfad, platform::ReadOnlyTarget schreibgeschuetzt)
{
    const CWintergarten* wg = TALVDeklarationen::Wintergarten.get();
    if (!wg) return false;
    bool ersetzt = false;
    const std::string fehler =
        Serialisierung::VorlageDateiSchreiben(pfad, *wg, wg->ID_Angebot, &ersetzt, schreibgeschuetzt);
    if (!fehler.empty()) throw TalvError(Vorlagenformat::FehlerNr, fehler, "VorlageSpeichern");
    if (ersetzt)
        Meldung::Zeigen(Funktionen::Uebersetze("Einige Zeichen lassen sich in einer Vorlage nicht speichern und "
                                               "wurden durch \"?\" ersetzt."),
                        "", Meldung::Art::Warnung);
    return true;
}

// The templates that keep the offer from outside the file's folder and the templates folder:
// files this run opened or saved elsewhere, which the user may not think of (named whole).
std::vector<std::string> auswaerts(const std::vector<std::string>& auchIn)
{
    std::vector<std::string> namen;
    for (const std::string& n : auchIn)
        if (std::filesystem::path(n).is_absolute()) namen.push_back(n);
    return namen;
}

// Why the old template's offer stays where a file elsewhere, or a place that could not be read (a
// share not mounted, a link whose target is away), keeps it: the user, who would then only hear
// "gespeichert", learns that and why, and what to do. An offer kept for what could not be read is
// noted (vormerken) for the file once it is replaced. The replace question says it before „Ja"
// (vorFrage: the note is still to be made); nullopt where there is nothing to tell.
struct BleibendesAngebot {
    std::string text;
    Meldung::Art art = Meldung::Art::Information;
    bool vormerken = false;
};

std::optional<BleibendesAngebot> bleibendesAngebot(const Angebotszuordnung::AngebotDerVorlage& angebot, bool vorFrage)
{
    if (angebot.Eigenes <= 0 || !angebot.Passt || !angebot.Datenbankfehler.empty()) return std::nullopt;
    const std::string bleibt = Funktionen::Uebersetze("Das Angebot der bisherigen Vorlage bleibt mit seinen Fenstern in "
                                                      "der Auftragsdatenbank, denn");
    if (!angebot.AuchIn.empty()) {
        const std::vector<std::string> anderswo = auswaerts(angebot.AuchIn);
        if (anderswo.empty()) return std::nullopt;
        const bool eine = anderswo.size() == 1;
        return BleibendesAngebot{bleibt + " " + Funktionen::Uebersetze(eine ? "auch die Vorlage" : "auch die Vorlagen") +
                                     " " + Stringoperationen::Namensliste(anderswo) + " " +
                                     Funktionen::Uebersetze(eine ? "nennt es; sie wurde in dieser Sitzung geöffnet oder "
                                                                   "gespeichert und öffnet weiter mit seinen Fenstern."
                                                                 : "nennen es; sie wurden in dieser Sitzung geöffnet oder "
                                                                   "gespeichert und öffnen weiter mit seinen Fenstern."),
                                 Meldung::Art::Information, false};
    }
    if (angebot.OrdnerGelesen() && angebot.TabellenUngelesen.empty()) return std::nullopt;
    // A later start reads the file's folder and the templates folder again, not a file elsewhere
    // that this run saw: an offer kept for one of those is not noted, which would let it go.
    const bool vormerken = auswaerts(angebot.NichtGelesen).empty();
    const std::string spaeter =
        vormerken ? ", " + Funktionen::Uebersetze("dann löscht ein späterer Programmstart das Angebot, wenn keine "
                                                  "Vorlage es mehr nennt.")
                  : ", " + Funktionen::Uebersetze("dann geht das Angebot mit der letzten Vorlage, die es nennt, wenn Sie "
                                                  "diese im Vorlagenbrowser löschen.");
    const std::string vorgemerkt =
        Funktionen::Uebersetze(vorFrage ? "Es wird vorgemerkt:" : "Es ist vorgemerkt:");
    // A table of mount points that cannot be read is told where every folder could be read.
    const std::string grund =
        !angebot.OrdnerGelesen()
            ? Netzablage::NichtGelesen(angebot.NichtGelesen, angebot.NichtVerbunden) + " " +
                  (vormerken ? vorgemerkt : Funktionen::Uebersetze("Soll es gehen:")) + " " +
                  Netzablage::WiederLesbar(angebot.NichtGelesen, angebot.NichtVerbunden) + spaeter
            : Netzablage::TabellenUngelesen(angebot.TabellenUngelesen) + " " +
                  Funktionen::Uebersetze("und auf dem eine Vorlage liegen kann, die es nennt.") + " " + vorgemerkt + " " +
                  Funktionen::Uebersetze("Lassen Sie sich das Leserecht darauf geben") + spaeter;
    return BleibendesAngebot{bleibt + " " + grund, Meldung::Art::Warnung, vormerken};
}

// After „Ja": the offer kept for what could not be read is noted for the file, and the user is
// told why it stays, unless the question said so in the same words (gesagt) already.
void bleibendesAngebotMelden(const Angebotszuordnung::AngebotDerVorlage& angebot, const std::string& pfad,
                             const std::string& gesagt)
{
    const auto bleibt = bleibendesAngebot(angebot, false);
    if (!bleibt) return;
    if (bleibt->vormerken) TryStep::run([&] { FeDiFunktionen::AngeboteVormerken({angebot.Eigenes}, pfad); });
    if (gesagt.empty() || gesagt != bleibendesAngebot(angebot, true)->text)
        Meldung::Zeigen(bleibt->text, "", bleibt->art);
}

// The offer that goes with a template about to be overwritten: the one it opens with, where no
// other template opens with it (a copy, here or below the templates folder); 0 for none, an
// unreadable file, another template's offer, or one a copy keeps. Asked within one read of the
// order database, which raises where another program holds it. Any error of the database in the
// questions that follow (a damaged table, a disk that fails) raises as well, as the browser's
// delete refuses then: an offer that could not be told is not taken for none, which would leave
// it behind, named by no file, when the file is replaced.
Angebotszuordnung::AngebotDerVorlage angebotBeimEntfernen(const std::string& pfad)
{
    Angebotszuordnung::AngebotDerVorlage angebot;
    FeDiFunktionen::InEinerLesung([&] { angebot = Angebotszuordnung::BeimEntfernen(pfad); });
    return angebot;
}

std::int32_t gespeichertesAngebot(const std::string& pfad, const std::string& gesagt)
{
    const Angebotszuordnung::AngebotDerVorlage angebot = angebotBeimEntfernen(pfad);
    if (!angebot.Datenbankfehler.empty())
        throw TalvError(TalvErrorNr::Datenbank,
                        Funktionen::Uebersetze("In der Auftragsdatenbank lässt sich nicht nachsehen, ob das Angebot der "
                                               "bisherigen Vorlage mit ihr ersetzt werden darf; die Datei bleibt, wie sie "
                                               "war.") +
                            " " + angebot.Datenbankfehler,
                        "VorlageSpeichern");
    bleibendesAngebotMelden(angebot, pfad, gesagt);
    return angebot.ZuLoeschen();
}

// Before the replace question: why the offer would stay, in the words the question shows.
std::string bleibendesAngebotVorDerFrage(const std::string& pfad)
{
    const auto bleibt = bleibendesAngebot(angebotBeimEntfernen(pfad), true);
    return bleibt ? bleibt->text : std::string();
}

std::optional<std::string> speicherortWaehlen(QWidget* owner, const std::string& start)
{
    // Told by its name, not by a look at the disk: the start is most often the open template,
    // which may lie on a share that hangs.
    const QFileInfo info(q(start));
    const bool istOrdner = start.ends_with('/');
    const platform::reportview::Dateidialog d(&frmmainDialoge::CommonDialog1, owner,
                                              istOrdner ? info.filePath() : info.absolutePath());
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    // The window asks its own overwrite question, with the old template's offer in view.
    d->setOption(QFileDialog::DontConfirmOverwrite, true);
    d->setOption(QFileDialog::ReadOnly, false);
    d->setNameFilter(uebersetzt("Wintergarten-Vorlage (*.wiv)"));
    d->setWindowTitle(uebersetzt("Speicherort und Dateiname wählen..."));
    if (!istOrdner) d->selectFile(info.fileName());
    if (d->exec() != QDialog::Accepted || d.gewaehlteDatei().isEmpty()) return std::nullopt;
    return d.gewaehlteDatei().toStdString();
}

std::optional<std::string> objektdateiWaehlen(QWidget* owner, const std::string& vorschlag)
{
    const QFileInfo info(q(vorschlag));
    const platform::reportview::Dateidialog d(&frmmainDialoge::CommonDialog1, owner, info.absolutePath());
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setOption(QFileDialog::ReadOnly, true);
    d->setNameFilters({QStringLiteral("ReZoz-Objekt (*.aco)"), QStringLiteral("o2c-Objekt (*.o2c)")});
    d->setWindowTitle(uebersetzt("Freies Einrichtungsobjekt laden..."));
    d->selectFile(info.fileName());
    if (d->exec() != QDialog::Accepted || d.gewaehlteDatei().isEmpty()) return std::nullopt;
    return d.gewaehlteDatei().toStdString();
}

} // namespace

HauptfensterDienste StandardDienste(QWidget* owner)
{
    QPointer<QWidget> o(owner);
    HauptfensterDienste d;
    // Loading takes the template's offer over as well (VorlagenAngebote), as in the browser.
    d.VorlageLaden = [](const std::string& pfad) {
        return Serialisierung::VorlageLaden(pfad, Serialisierung::Datenbankabweisung::Werfen);
    };
    d.VorlageSpeichern = vorlageSchreiben;
    d.VorlageAngebotsId = gespeichertesAngebot;
    d.BleibendesAngebot = bleibendesAngebotVorDerFrage;
    d.NeuerVorgang = [] { FeDiFunktionen::NeuerVorgang(); };
    d.VorgangKopieren = [] { return FeDiFunktionen::VorgangKopieren(); };
    d.FehltDemAngebot = [] { return FeDiFunktionen::FehltDemAngebot(); };
    d.VorgangsdatenLoeschen = [](std::int32_t id) { FeDiFunktionen::VorgangsdatenLoeschen(id); };
    d.AngeboteVormerken = [](const std::vector<std::int32_t>& ids, const std::string& pfad) {
        FeDiFunktionen::AngeboteVormerken(ids, pfad);
    };
    d.VormerkungVergessen = [](std::int32_t id) { FeDiFunktionen::VormerkungVergessen(id); };
    d.ProgrammBeenden = [] {
        // Queued: the end sequence closes the windows, the main window among them, which must
        // first have left its close handler.
        QMetaObject::invokeMethod(qApp, [] { frmmain::Instanz().ProgrammBeenden(); }, Qt::QueuedConnection);
    };
    d.SpeicherFrage = [o](const std::string& text) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Talvenor"), q(text), QMessageBox::NoButton, o);
        QPushButton* ja = Funktionen::FrageKnopf(box, "Ja", QMessageBox::YesRole);
        QPushButton* nein = Funktionen::FrageKnopf(box, "Nein", QMessageBox::NoRole);
        QPushButton* abbrechen = Funktionen::FrageKnopf(box, "Abbrechen", QMessageBox::RejectRole);
        box.setDefaultButton(ja);
        box.setEscapeButton(abbrechen);
        box.exec();
        if (box.clickedButton() == ja) return HauptfensterDienste::Antwort::Ja;
        if (box.clickedButton() == nein) return HauptfensterDienste::Antwort::Nein;
        return HauptfensterDienste::Antwort::Abbrechen;
    };
    d.JaNeinFrage = [o](const std::string& text, const std::string& titel) {
        return Funktionen::JaNeinFrage(o, q(text), q(titel));
    };
    d.SpeicherortWaehlen = [o](const std::string& vorschlag) {
        return speicherortWaehlen(o, vorschlag);
    };
    d.ObjektdateiWaehlen = [o](const std::string& vorschlag) { return objektdateiWaehlen(o, vorschlag); };
    d.KatalogErweitern = [o](const std::string& datei, const std::function<void()>& nachEintrag) {
        frmMoebelKatalogErweitern::Zeigen(datei, o, nachEintrag);
    };
    return d;
}
