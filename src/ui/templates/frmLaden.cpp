#include "ui/templates/frmLaden.h"

#include "core/FunktionenUebersetzung.h"
#include "core/MRegistry.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/common/PathResolver.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "platform/playerview/O2CPlayerView.h"
#include "scene/SzenenZustand.h"
#include "templates/Angebotszuordnung.h"
#include "templates/Netzablage.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "templates/VorlagenDatei.h"
#include "templates/Vorlagenloeschung.h"
#include "ui/common/Ordnerlisten.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/frmGemeinsam.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>
#include <filesystem>

using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

namespace {

const char* const App = "Talvenor";
const char* const Abschnitt = "Programmeinstellungen";
const char* const Schluessel = "Vorlagenpfad";

std::string uebersetze(const char* text) { return Funktionen::Uebersetze(text); }

// A question with "Ja" and "Nein"; "Nein" is the default, since every question here precedes a
// deletion.
bool frage(QWidget* besitzer, const std::string& text)
{
    return Funktionen::JaNeinFrage(besitzer, QString::fromStdString(text), QString::fromStdString(uebersetze("Frage")));
}

// A file name from the list as the one component it must be: never a path of its own.
bool reinerDateiname(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

} // namespace

frmLaden::frmLaden(QWidget* parent, std::string startordner, LadenHauptfenster hauptfenster)
    : QDialog(parent), m_startordner(std::move(startordner)), m_hauptfenster(std::move(hauptfenster)),
      m_player(std::make_unique<O2CPlayer>())
{
    setObjectName("frmLaden");
    setWindowTitle(QStringLiteral("Wintergarten aus Vorlage konstruieren"));
    frmGemeinsam::festerRahmen(this, 9720, 6420);

    Label3 = beschriftung(this, "Label3", QStringLiteral("Vorlage wählen:"), 120, 120, 4455, 255);

    // left half: starting point above the folders
    Drive1 = steuerelement<QComboBox>(this, "Drive1", 120, 420, 4455, 315);
    Ordnerlisten::LaufwerkeFuellen(Drive1);
    Dir1 = steuerelement<QTreeView>(this, "Dir1", 120, 840, 4455, 5460);
    Dir1Modell = Ordnerlisten::OrdnerbaumEinrichten(Dir1);

    // right half: templates, their commands, the preview, and the closing buttons
    File1 = steuerelement<QListWidget>(this, "File1", 4740, 420, 4860, 2115);
    Check1 = steuerelement<QCheckBox>(this, "Check1", 4740, 2640, 2000, 315);
    Check1->setText(QStringLiteral("Pfad merken"));
    Command4 = knopf(this, "Command4", QStringLiteral("selektierte Vorlage löschen"), 6960, 2610, 2640, 375);

    Vorschauflaeche = steuerelement<QWidget>(this, "Vorschauflaeche", 4740, 3090, 4860, 2700);
    Picture1 = new QLabel(Vorschauflaeche);
    Picture1->setObjectName("Picture1");
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setToolTip(
        QStringLiteral("Vorschau ist nur verfügbar, wenn ein ReZoz-Objekt gleichen Namens existiert"));
    Picture1->setGeometry(0, 0, Vorschauflaeche->width(), Vorschauflaeche->height());
    Label2 = new QLabel(QStringLiteral("Vorschau nicht verfügbar"), Picture1);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(Picture1->rect());
    Preview1 = new O2CPlayerView(*m_player, Vorschauflaeche);
    Preview1->setObjectName("Preview1");
    Preview1->setGeometry(Picture1->geometry());
    Preview1->hide();
    // In the preview's place, where the list's folder is a share not mounted: an empty list would
    // say nothing, and the place is large enough for the whole sentence.
    Netzhinweis = new QLabel(Vorschauflaeche);
    Netzhinweis->setObjectName("Netzhinweis");
    Netzhinweis->setWordWrap(true);
    Netzhinweis->setAlignment(Qt::AlignCenter);
    Netzhinweis->setFrameShape(QFrame::StyledPanel);
    Netzhinweis->setAutoFillBackground(true);
    Netzhinweis->setMargin(8);
    Netzhinweis->setGeometry(Picture1->geometry());
    Netzhinweis->hide();

    Command3 = knopf(this, "Command3", QStringLiteral("Abbrechen"), 6480, 5910, 1500, 375);
    Command1 = knopf(this, "Command1", QStringLiteral("Weiter >>"), 8100, 5910, 1500, 375);
    Command1->setDefault(true);
    Command1->setAutoDefault(true);

    Text1 = steuerelement<QLineEdit>(this, "Text1", 0, 0, 0, 0);
    Text1->hide();

    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmLaden::Drive1_Change);
    // Choosing the starting point shown once more goes back to its top (from a folder below
    // "Vorlagen" to "Vorlagen"): a choice that changes nothing in the list raises no change.
    connect(Drive1, &QComboBox::activated, this, [this] {
        if (m_ordner != QDir::cleanPath(Drive1->currentText())) Drive1_Change();
    });
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        m_ordner = Dir1Modell->filePath(i);
        Dir1_Change();
    });
    // the folder tree fills in the background; once the chosen folder's rows are there, show it
    connect(Dir1Modell, &QFileSystemModel::directoryLoaded, this, [this] {
        if (Dir1->currentIndex().isValid()) Dir1->scrollTo(Dir1->currentIndex());
    });
    connect(File1, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (zeile >= 0) File1_Click();
    });
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmLaden::Command1_Click);
    // a double-click on an empty list runs "Weiter >>" all the same
    File1->viewport()->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmLaden::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmLaden::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmLaden::Command4_Click);

    frmGemeinsam::uebersetzeFenster(this);
    frmGemeinsam::startfensterIcon(this);
}

frmLaden::~frmLaden() = default;

bool frmLaden::Zeigen(QWidget* besitzer, const std::string& startordner, const LadenHauptfenster& hauptfenster)
{
    frmLaden fenster(besitzer, startordner, hauptfenster);
    fenster.exec();
    return fenster.Refreshen;
}

bool frmLaden::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == File1->viewport() && e->type() == QEvent::MouseButtonDblClick && File1->count() == 0) {
        Command1_Click();
        return true;
    }
    return QDialog::eventFilter(objekt, e);
}

void frmLaden::showEvent(QShowEvent* e)
{
    if (!m_geladen) {
        m_geladen = true;
        const QScreen* bildschirm = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (bildschirm) move(bildschirm->availableGeometry().center() - rect().center());
        Form_Load();
    }
    QDialog::showEvent(e);
}

namespace {

// The templates folder is where the browser begins: where it is not there (a link whose share is
// away, say) the user is told, rather than shown the file system's root without a word.
void vorlagenordnerFehltMelden(const std::string& vorlagen)
{
    std::error_code ec;
    const std::filesystem::path ziel = std::filesystem::read_symlink(vorlagen, ec);
    const std::string was =
        !ec ? uebersetze("ist eine Verknüpfung, deren Ziel") + " \"" + ziel.string() + "\" " +
                  uebersetze("gerade nicht erreichbar ist (etwa ein Netzlaufwerk, das nicht eingehängt ist). Hängen "
                             "Sie das Netzlaufwerk ein oder stellen Sie das Ziel der Verknüpfung wieder her.")
            : uebersetze("fehlt oder ist kein Ordner.");
    Meldung::Zeigen(uebersetze("Der Vorlagenordner") + " \"" + vorlagen + "\" " + was + " " +
                        uebersetze("Sie können eine Vorlage aus einem anderen Ordner wählen; die Auswahl beginnt in "
                                   "Ihrem persönlichen Ordner."),
                    "", Meldung::Art::Warnung);
}

} // namespace

// Opens on the remembered folder, else on the start folder; a registry that cannot be read
// counts as no folder remembered. The program's templates folder and the remembered one are the
// first starting points, so that the folder list shows what lies below them, not the whole file
// system from its root.
void frmLaden::Form_Load()
{
    m_perKnopfGeschlossen = false;
    const auto ordnerDa = [](const std::string& pfad) {
        return !pfad.empty() && QFileInfo(QString::fromStdString(platform::resolvePath(pfad))).isDir();
    };
    const auto alsQt = [](const std::string& pfad) { return QString::fromStdString(platform::resolvePath(pfad)); };
    std::string gemerkt = "?";
    TryStep::run([&] { gemerkt = MRegistry::RegistryLesen(App, Abschnitt, Schluessel, "?"); });
    if (gemerkt == "?" || !ordnerDa(gemerkt)) gemerkt.clear();
    const std::string vorlagen = TALVDeklarationen::ProgrammPfad + uebersetze("Vorlagen");
    if (ordnerDa(vorlagen)) Ordnerlisten::StartpunktVorn(Drive1, alsQt(vorlagen));
    if (!gemerkt.empty()) Ordnerlisten::StartpunktVorn(Drive1, alsQt(gemerkt));
    std::string ordner = !gemerkt.empty() ? gemerkt : m_startordner.empty() ? vorlagen : m_startordner;
    if (ordner == vorlagen && !ordnerDa(vorlagen)) {
        vorlagenordnerFehltMelden(platform::resolvePath(vorlagen));
        ordner = QDir::homePath().toStdString();
    }
    setzeDir1Pfad(alsQt(ordner));
}

void frmLaden::setzeDir1Pfad(const QString& pfad)
{
    m_ordner = QDir::cleanPath(pfad);
    {
        const QSignalBlocker still(Drive1);
        Drive1->setCurrentIndex(Ordnerlisten::LaufwerkVon(Drive1, m_ordner));
        Dir1->setRootIndex(Dir1Modell->index(Drive1->currentText()));
    }
    Ordnerlisten::OrdnerMarkieren(Dir1, Dir1Modell, m_ordner);
    // At the top no folder of the list is the one shown: a folder marked before goes unmarked.
    if (!Dir1->currentIndex().isValid()) {
        const QSignalBlocker still(Dir1->selectionModel());
        Dir1->selectionModel()->clearSelection();
    }
    Dir1_Change();
}

void frmLaden::Drive1_Change()
{
    setzeDir1Pfad(Drive1->currentText());
}

// The file list follows the folder; without templates "Weiter >>" has nothing to open, and the
// preview stays as it was.
void frmLaden::Dir1_Change()
{
    dateilisteFuellen();
    Command1->setEnabled(File1->count() > 0);
    if (File1->count() > 0) erstenEintragWaehlen();
}

void frmLaden::dateilisteFuellen()
{
    const QSignalBlocker still(File1);
    File1->clear();
    // name filters of QDir match without regard to case, so "ALT.WIV" of an old installation shows
    const QStringList namen = QDir(m_ordner).entryList({QStringLiteral("*.wiv")}, QDir::Files | QDir::Readable,
                                                        QDir::Name | QDir::IgnoreCase);
    File1->addItems(namen);
    netzhinweisZeigen();
}

// What the list's folder is where it is a share not mounted, over the preview: the list keeps
// every name of what lies in the computer's folder there.
void frmLaden::netzhinweisZeigen()
{
    const std::string hinweis = Netzablage::OrdnerHinweis(m_ordner.toStdString());
    Netzhinweis->setText(QString::fromStdString(hinweis));
    Netzhinweis->setVisible(!hinweis.empty());
    Netzhinweis->raise();
}

void frmLaden::erstenEintragWaehlen()
{
    {
        const QSignalBlocker still(File1);
        File1->setCurrentRow(0);
    }
    File1_Click();
}

// The preview is the object of the same name beside the template; the picture box under the
// player shows whenever there is none the player can load.
void frmLaden::File1_Click()
{
    const QListWidgetItem* eintrag = File1->currentItem();
    if (!eintrag) return;
    Text1->setText(eintrag->text());
    const auto pfad = gewaehlterPfad();
    const std::string vorschau = pfad ? Serialisierung::VorhandeneVorschau(*pfad) : std::string();
    const bool geladen = !vorschau.empty() && m_player->LoadScene(vorschau, platform::Namensherkunft::Gewaehlt);
    Preview1->setVisible(geladen);
    if (geladen && File1->isVisible()) File1->setFocus();
}

std::optional<std::string> frmLaden::gewaehlterPfad() const
{
    if (!reinerDateiname(Text1->text())) return std::nullopt;
    return QDir::cleanPath(m_ordner + '/' + Text1->text()).toStdString();
}

void frmLaden::Command1_Click()
{
    m_perKnopfGeschlossen = true;
    if (File1->count() > 0) {
        if (Check1->isChecked()) {
            // remembered before the load, whatever its outcome
            TryStep::run([&] { MRegistry::RegistrySchreiben(App, Abschnitt, Schluessel, m_ordner.toStdString()); },
                         [](const TalvError&) {
                             Meldung::Zeigen(uebersetze("Der Vorlagenpfad kann nicht gespeichert werden."), "",
                                             Meldung::Art::Warnung);
                         });
        }
        const auto pfad = gewaehlterPfad();
        // the reader shows its own message and keeps the conservatory on screen
        if (!pfad || !Serialisierung::VorlageLaden(*pfad)) return;
        hauptfensterUebernehmen();
    }
    accept();
    if (QWidget* haupt = parentWidget() ? parentWidget()->window() : nullptr)
        haupt->setWindowTitle(QString::fromStdString(uebersetze("Talvenor") + "     [" +
                                                     TALVDeklarationen::VorlageDateiname + "]"));
    Refreshen = true;
}

// The main view takes the opened template's view settings; each step that fails is skipped.
void frmLaden::hauptfensterUebernehmen()
{
    auto& wg = TALVDeklarationen::Wintergarten;
    if (!wg) return;
    QWidget* haupt = parentWidget() ? parentWidget()->window() : nullptr;
    if (haupt) {
        if (auto* fluchtpunkt = haupt->findChild<QAction*>("mnu_Fluchtpunkt"))
            fluchtpunkt->setEnabled(!wg->Parallelperspektive);
    }
    TryStep::run([&] { wg->LoescheMarkierung(); });
    if (m_hauptfenster.FassadenelementMarkierungLoeschen)
        TryStep::run(m_hauptfenster.FassadenelementMarkierungLoeschen);
    if (haupt) {
        if (auto* tabs = haupt->findChild<QTabWidget*>("SSTab1"); tabs && tabs->count() > 1) tabs->setCurrentIndex(1);
    }
    if (O2CPlayer* ansicht = Szene().Preview1) {
        if (wg->Hintergrundfarbe != 0) ansicht->BackColor(wg->Hintergrundfarbe);
        if (!wg->Hintergrundbildname.empty()) ansicht->BackPicMode(1);
        ansicht->BackPictureURL(wg->Hintergrundbildname);
        TryStep::run([&] { wg->BlickwinkelLaden(); });
    }
    if (m_hauptfenster.AnBildgroesseAnpassen)
        TryStep::run([&] { m_hauptfenster.AnBildgroesseAnpassen(wg->Hintergrundbildname); });
}

void frmLaden::Command3_Click()
{
    m_perKnopfGeschlossen = true;
    reject();
}

void frmLaden::done(int r)
{
    if (!m_perKnopfGeschlossen) Refreshen = false;
    QDialog::done(r);
}

namespace {

namespace fs = std::filesystem;

void nichtLoeschbarMelden(const std::string& pfad)
{
    Meldung::Zeigen(uebersetze("Die Datei") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
                        uebersetze("kann nicht gelöscht werden. Sie ist schreibgeschützt oder der Ordner "
                                   "erlaubt keine Änderung."),
                    "", Meldung::Art::Fehler);
}

} // namespace

// Whole or not at all: the file is first put aside beside itself with its preview
// (Vorlagenloeschung), which its folder allows where it allows deleting it; then the offer goes;
// only then the files. Where the offer cannot go (another program holds the database) the file
// comes back to its name and the user is told: it still names its offer, and deleting it can be
// tried again. Where the file has been taken away meanwhile (a program of an earlier release
// started on the same folder brings back what it finds aside), the offer stays with it. A delete
// ended on the way leaves the file aside for the next start to find. A template that names no
// offer goes the same way, only without an offer.
bool frmLaden::vorlageLoeschen(const std::string& pfad, std::int32_t idAngebot)
{
    std::error_code ec;
    std::optional<Vorlagenloeschung::Beiseite> beiseite = Vorlagenloeschung::Beiseitelegen(pfad, ec);
    if (!beiseite) {
        nichtLoeschbarMelden(pfad);
        return false;
    }
    std::string grund;
    bool nochDa = true;
    if (idAngebot > 0 &&
        !TryStep::run([&] { nochDa = VorlagenAngebote::Aktuell().VorgangsdatenLoeschenWenn(idAngebot, [&] { return beiseite->NochDa(); }); },
                      [&grund](const TalvError& e) { grund = e.description; })) {
        Vorlagenloeschung::Zuruecklegen(*beiseite, pfad);
        Meldung::Zeigen(uebersetze("Die Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
                            uebersetze("wird nicht gelöscht, denn ihr Angebot kann nicht aus der Auftragsdatenbank "
                                       "gelöscht werden.") + " " + grund,
                        "", Meldung::Art::Fehler);
        return false;
    }
    if (!nochDa) {
        Vorlagenloeschung::Zuruecklegen(*beiseite, pfad);
        Meldung::Zeigen(uebersetze("Die Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
                            uebersetze("wird nicht gelöscht, denn ein anderes Programm hat sie zurückgeholt oder "
                                       "verschoben, während auf die Auftragsdatenbank gewartet wurde. Ihr Angebot "
                                       "bleibt in der Auftragsdatenbank. Löschen Sie die Vorlage erneut, wenn Sie sie "
                                       "nicht mehr brauchen."),
                        "", Meldung::Art::Fehler);
        return false;
    }
    ec = Vorlagenloeschung::Entfernen(*beiseite);
    // Gone from its place aside with nothing at its name: another program's start took it for a
    // delete left unfinished and finished it, as its offer was gone. The delete is done.
    std::error_code egal;
    if (!ec || (ec == std::errc::no_such_file_or_directory && !fs::exists(fs::symlink_status(pfad, egal))))
        return true;
    if (ec == std::errc::no_such_file_or_directory)
        Meldung::Zeigen(uebersetze("Das Angebot der Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
                            uebersetze("ist gelöscht, die Vorlage selbst aber hat ein anderes Programm eben "
                                       "zurückgeholt oder verschoben: Sie öffnet nun ohne ihr Angebot. Löschen Sie "
                                       "sie erneut, wenn Sie sie nicht mehr brauchen."),
                        "", Meldung::Art::Fehler);
    else nichtLoeschbarMelden(pfad);
    return false;
}

namespace {

// The delete question says what goes with the file: the offer with the template's windows, or
// why it stays (another template of the folder opens with it, or there is none of the template's).
std::string loeschfrage(const Angebotszuordnung::AngebotDerVorlage& angebot)
{
    const std::string frage = uebersetze("Wollen Sie diese Vorlage wirklich löschen?") + "\n\n";
    if (angebot.ZuLoeschen() > 0)
        return frage + uebersetze("Mit ihr wird ihr Angebot mit seinen Fenstern aus der Auftragsdatenbank gelöscht.");
    if (angebot.Eigenes <= 0)
        return frage + uebersetze("Nur die Datei wird gelöscht: Die Auftragsdatenbank hält kein Angebot dieser Vorlage.");
    const std::string bleibt = uebersetze("Ihr Angebot mit seinen Fenstern bleibt in der Auftragsdatenbank,");
    if (angebot.AuchIn.empty() && !angebot.Passt)
        return frage + bleibt + " " +
               uebersetze("denn seine Fenster passen nicht zu den Feldern dieser Vorlage: Es ist das Angebot einer "
                          "älteren Programmversion, das wohl zu einer anderen Vorlage gehört.");
    if (angebot.AuchIn.empty() && angebot.OrdnerGelesen())
        return frage + bleibt + " " + uebersetze("denn") + " " + Netzablage::TabellenUngelesen(angebot.TabellenUngelesen) +
               " " + uebersetze("und auf dem eine Vorlage liegen kann, die es nennt.") + " " +
               uebersetze("Soll das Angebot mit der Vorlage gehen, wählen Sie \"Nein\", lassen Sie sich das "
                          "Leserecht darauf geben und löschen Sie die Vorlage dann erneut.");
    if (angebot.AuchIn.empty())
        // What could not be read, named as the templates are, and what the user can do about it.
        return frage + bleibt + " " + uebersetze("denn") + " " +
               Netzablage::NichtGelesen(angebot.NichtGelesen, angebot.NichtVerbunden) + " " +
               uebersetze("Soll das Angebot mit der Vorlage gehen, wählen Sie \"Nein\",") + " " +
               Netzablage::WiederLesbar(angebot.NichtGelesen, angebot.NichtVerbunden) + " " +
               uebersetze("und löschen Sie die Vorlage dann erneut.");
    const bool eine = angebot.AuchIn.size() == 1;
    return frage + bleibt + " " + uebersetze(eine ? "denn auch die Vorlage" : "denn auch die Vorlagen") + " " +
           Stringoperationen::Namensliste(angebot.AuchIn) + " " + uebersetze(eine ? "nennt es." : "nennen es.");
}

} // namespace

// The template and its offer go together or not at all (vorlageLoeschen). A header that cannot be
// read names no offer, so none is deleted then; where the order database cannot tell which offer
// goes, nothing is deleted.
void frmLaden::Command4_Click()
{
    if (File1->count() == 0) return;
    const auto pfad = gewaehlterPfad();
    if (!pfad) return;

    std::int32_t idAngebot = 0;
    std::string grund;
    if (Serialisierung::VorlagenKopfLesen(*pfad, &grund)) {
        // Only the template's own offer goes with it, never another one of the same id, nor one
        // that a copy of the file beside it opens with.
        const auto angebot = Angebotszuordnung::BeimEntfernen(*pfad);
        if (!angebot.Datenbankfehler.empty()) {
            Meldung::Zeigen(uebersetze("Die Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(*pfad) + " " +
                                uebersetze("wird nicht gelöscht, denn in der Auftragsdatenbank lässt sich nicht "
                                           "nachsehen, ob ihr Angebot mit ihr gelöscht werden darf.") + " " +
                                angebot.Datenbankfehler,
                            "", Meldung::Art::Fehler);
            return;
        }
        if (!frage(this, loeschfrage(angebot))) return;
        idAngebot = angebot.ZuLoeschen();
    } else if (!frage(this, uebersetze("Die Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(*pfad) + " " +
                                uebersetze("kann nicht gelesen werden:") + " " + grund + "\n\n" +
                                uebersetze("Soll die Datei trotzdem gelöscht werden? Daten eines Angebots "
                                           "werden dabei nicht gelöscht."))) {
        return;
    }

    // A template taken away meanwhile may be elsewhere now: the list shows where.
    if (!vorlageLoeschen(*pfad, idAngebot) && fs::exists(*pfad)) return;

    Preview1->hide();
    dateilisteFuellen();
    Command1->setEnabled(File1->count() > 0);
    if (File1->count() > 0) erstenEintragWaehlen();
}
