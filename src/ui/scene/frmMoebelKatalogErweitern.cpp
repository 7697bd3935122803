/*
 * Imports a single 3D object file into a furniture-catalogue category. Form_Load previews the file
 * with the dialog's own player and fills List1 with the usable categories, row for row alongside
 * m_kategorien. "OK" checks and test-loads the file, refuses names the catalogue cannot tell
 * apart, and asks before replacing another object. It then copies the file with an undo in hand,
 * writes the entry, and undoes the copy when the entry fails. Only after both succeed does it set
 * the added flag and call the caller's refresh. The texture button stores a folder in the program
 * settings.
 */
#include "ui/scene/frmMoebelKatalogErweitern.h"

#include "core/MRegistry.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/ErrorText.h"
#include "platform/common/PathResolver.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/ReplaceFile.h"
#include "platform/player/O2CLIB.h"
#include "platform/player/O2CPlayer.h"
#include "platform/playerview/O2CPlayerView.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/Speichername.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/common/frmVerzeichnisWaehlen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

namespace fs = std::filesystem;
using frmGemeinsam::beschriftung;
using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

namespace {

// Application, section and key under which the texture base folder is read and written in
// Command3_Click.
constexpr const char* kRegistryApp = "Talvenor";
constexpr const char* kRegistryAbschnitt = "Programmeinstellungen";
constexpr const char* kTexturbasispfad = "Texturbasispfad";

// Translates through the shared dialog helper and returns a std::string, so messages can be
// assembled with std::string concatenation.
std::string uebersetzt(const char* text) { return frmGemeinsam::uebersetzt(text).toStdString(); }

void fehler(const std::string& text) { Meldung::Zeigen(text, uebersetzt("Fehler"), Meldung::Art::Fehler); }

// Why a copy failed, in words the user understands.
std::string kopierGrund(const std::error_code& e)
{
    // A read-only target gets its own sentence. Every other copy error is described as a failed
    // write.
    if (e == platform::ReplaceError::ReadOnlyTarget) return uebersetzt("Die Zieldatei ist schreibgeschützt.");
    return uebersetzt(platform::errorText(e, platform::FileOperation::Write).c_str());
}

bool gleicheDatei(const std::string& a, const std::string& b)
{
    // When b is missing, the result is false and the equivalence test is skipped. A failing
    // comparison also yields false, because the error code is dropped.
    std::error_code e;
    return fs::exists(b, e) && fs::equivalent(a, b, e);
}

} // namespace

frmMoebelKatalogErweitern::frmMoebelKatalogErweitern(std::string filename, std::function<void()> nachEintrag,
                                                     QWidget* parent)
    : QDialog(parent), Filename(std::move(filename)), m_player(std::make_unique<O2CPlayer>()),
      m_nachEintrag(std::move(nachEintrag))
{
    setWindowTitle(QStringLiteral("Einrichtungsobjekt in Katalog importieren"));
    frmGemeinsam::festerRahmen(this, 7440, 5700);

    Frame1 = steuerelement<QGroupBox>(this, "Frame1", 120, 60, 7200, 4980);
    Frame1->setTitle(QStringLiteral("Objekteinstellungen festlegen:"));
    // The view draws the dialog's own player, which m_player already holds at this point because
    // it was created in the initialiser list.
    O2CPlayer1 = new O2CPlayerView(*m_player, Frame1);
    O2CPlayer1->setObjectName(QStringLiteral("O2CPlayer1"));
    frmGemeinsam::platziere(O2CPlayer1, 120, 300, 3600, 3600);
    Label1 = beschriftung(Frame1, "Label1", QStringLiteral("Zielkategorie:"), 3900, 300, 3120, 255);
    List1 = steuerelement<QListWidget>(Frame1, "List1", 3900, 570, 3120, 1830);
    Label2 = beschriftung(Frame1, "Label2", QStringLiteral("Name im Katalog:"), 3900, 2580, 3120, 255);
    Text1 = steuerelement<QLineEdit>(Frame1, "Text1", 3900, 2850, 3120, 315);
    Check1 = steuerelement<QCheckBox>(Frame1, "Check1", 3900, 3360, 3120, 255);
    Check1->setText(QStringLiteral("Objekt soll auf Erde fallen"));
    Command3 = knopf(Frame1, "Command3", QStringLiteral("Textur-Basispfad einstellen..."), 120, 4200, 3600, 375);

    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 4560, 5160, 1335, 375);
    Command1->setDefault(true);
    Command2 = knopf(this, "Command2", QStringLiteral("Abbrechen"), 5985, 5160, 1335, 375);

    connect(Command1, &QPushButton::clicked, this, &frmMoebelKatalogErweitern::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMoebelKatalogErweitern::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMoebelKatalogErweitern::Command3_Click);
    // Form_Load runs last, because it fills List1, Text1 and Command1, which only exist from here
    // on.
    Form_Load();
}

// Defined here, where O2CPlayer is complete, because the unique_ptr's deleter needs the full type.
frmMoebelKatalogErweitern::~frmMoebelKatalogErweitern() = default;

bool frmMoebelKatalogErweitern::Zeigen(const std::string& filename, QWidget* owner, std::function<void()> nachEintrag)
{
    frmMoebelKatalogErweitern d(filename, std::move(nachEintrag), owner);
    d.exec();
    // The flag is read after the modal loop, so "Abbrechen" and the close box give false.
    return d.Hinzugefuegt();
}

void frmMoebelKatalogErweitern::Form_Load()
{
    frmGemeinsam::uebersetzeFenster(this);
    frmGemeinsam::startfensterIcon(this);
    // A file that cannot be shown is still offered: "OK" says why it is refused. The preview is
    // the file chosen, whatever its neighbours are called.
    m_player->LoadScene(Filename, platform::Namensherkunft::Gewaehlt);
    Text1->setText(QString::fromStdString(
        Stringoperationen::OhneDateiendung(Stringoperationen::DateinameAusPfad(Filename))));
    // Category 1 is not offered as a target; categories whose entry or folder is unusable are
    // left out (the furnishing panel reports them).
    for (auto& k : Moebelkatalog::KategorienLesen(TALVDeklarationen::IniDatei, TALVDeklarationen::ObjektPfad).Liste) {
        // Each item added to List1 is matched by one push into m_kategorien, which keeps row i and
        // category i together for Command1_Click.
        if (k.Nummer < 2) continue;
        List1->addItem(QString::fromStdString(k.Ordnername));
        m_kategorien.push_back(std::move(k));
    }
    if (List1->count() > 0) List1->setCurrentRow(0);
    // With no usable category, "OK" stays disabled and only cancelling is possible.
    Command1->setEnabled(List1->count() > 0);
}

bool frmMoebelKatalogErweitern::ersetzenBestaetigt(const std::string& ziel, const std::string& kategorie)
{
    // The question names only the file's name, not its path, together with the category's shown
    // name.
    const std::string frage = "'" + fs::path(ziel).filename().string() + "' " + uebersetzt("existiert in der Kategorie") +
                              " \"" + kategorie + "\" " + uebersetzt("bereits. Überschreiben?") + "\n\n" +
                              uebersetzt("Das neue Objekt erhält einen eigenen Katalogeintrag: Artikelnummer, Farbe, "
                                         "Preis und die übrigen Angaben des bisherigen werden nicht übernommen.");
    return Funktionen::JaNeinFrage(this, QString::fromStdString(frage), frmGemeinsam::uebersetzt("Achtung!"));
}

std::string frmMoebelKatalogErweitern::kopieren(const std::string& quelle, const std::string& ziel,
                                                std::function<void()>& rueckgaengig) const
{
    // The undo is left empty on this path, so the caller has nothing to restore if the entry
    // fails.
    if (gleicheDatei(quelle, ziel)) return {}; // already in its place: the entry alone
    std::error_code e;
    const bool gabEs = fs::exists(ziel, e);
    std::string vorher;
    // The old contents are read into memory before copying, because the undo needs them. When they
    // cannot be read, nothing is copied.
    if (gabEs) {
        platform::ReadResult alt = platform::readRegularFile(ziel, platform::kMaxObjectBytes);
        if (!alt) return uebersetzt("Die vorhandene Datei kann nicht gelesen werden:") + " " + ziel + " (" + alt.reason + ")";
        vorher = std::move(alt.bytes);
    }
    if (const auto f = platform::copyFile(quelle, ziel))
        return uebersetzt("Die Objektdatei wurde nicht in die Kategorie kopiert:") + " " + ziel + " (" + kopierGrund(f) + ")";
    // The undo holds copies of the target path and the old bytes, so it stays valid after kopieren
    // returns. It removes a file that did not exist before, or rewrites the old bytes, and it
    // reports nothing.
    rueckgaengig = [ziel, gabEs, vorher] {
        std::error_code ignoriert;
        if (!gabEs) fs::remove(ziel, ignoriert);
        else platform::replaceFile(ziel, [&](std::ostream& aus) { return bool(aus << vorher); });
    };
    return {};
}

// Copies the file, writes the entry, then lets the caller refresh; a step that fails is named
// and nothing stays changed.
void frmMoebelKatalogErweitern::Command1_Click()
{
    const int zeile = List1->currentRow();
    // This guards against no selection (row -1) and keeps the index inside m_kategorien.
    if (zeile < 0 || zeile >= int(m_kategorien.size())) return;
    const auto& kategorie = m_kategorien[std::size_t(zeile)];
    // Exactly the file chosen is read, and its copy keeps the name chosen.
    const std::string& quelle = Filename;
    std::error_code e;
    if (!fs::is_regular_file(quelle, e)) {
        fehler(uebersetzt("Die Objektdatei ist nicht mehr vorhanden:") + " " + Filename);
        return;
    }
    // A separate player tests the load, so the preview stays as it is and the error text comes
    // from this attempt.
    O2CPlayer pruefung;
    if (!pruefung.LoadScene(quelle, platform::Namensherkunft::Gewaehlt)) {
        fehler(uebersetzt("Die Objektdatei kann nicht geladen werden:") + " " + pruefung.LetzterFehler());
        return;
    }
    const std::string datei = fs::path(quelle).filename().string();
    // The name is checked against the target folder before anything is written.
    if (auto f = Moebelkatalog::ImportnameFehler(kategorie.Ordner, datei); !f.empty()) {
        fehler(f);
        return;
    }
    const std::string ziel = kategorie.Ordner + "/" + datei;
    // Another object of that file name is replaced only when the user says so, and then the
    // entry describes the new object alone: what the catalogue said of the old one goes with it.
    const bool dasselbe = gleicheDatei(quelle, ziel);
    if (!dasselbe && Speichername::Belegt(ziel) && !ersetzenBestaetigt(ziel, kategorie.Ordnername)) return;
    std::function<void()> rueckgaengig;
    if (auto f = kopieren(quelle, ziel, rueckgaengig); !f.empty()) {
        fehler(f);
        return;
    }
    // When the file is already in its place, the other keys of its entry are kept. A copy from
    // elsewhere drops them, matching what the question warned about.
    const auto andere = dasselbe ? Moebelkatalog::AndereSchluessel::Behalten : Moebelkatalog::AndereSchluessel::Verwerfen;
    if (auto f = Moebelkatalog::EintragSchreiben(kategorie.Ordner, datei, Text1->text().toStdString(),
                                                 Check1->isChecked(), andere);
        !f.empty()) {
        // When the entry fails, the copy is undone before the message, so neither the file nor the
        // entry stays changed.
        if (rueckgaengig) rueckgaengig();
        fehler(f);
        return;
    }
    // The flag is set before the callback, so a refresh triggered from there already sees a
    // finished import.
    m_hinzugefuegt = true;
    if (m_nachEintrag) m_nachEintrag();
    accept();
}

void frmMoebelKatalogErweitern::Command2_Click() { reject(); }

void frmMoebelKatalogErweitern::Command3_Click()
{
    std::string vorgabe;
    try {
        // "?" stands for "not set". Only an existing folder is offered as the starting choice.
        const auto v = MRegistry::RegistryLesen(kRegistryApp, kRegistryAbschnitt, kTexturbasispfad, "?");
        std::error_code e;
        if (v != "?" && fs::is_directory(v, e)) vorgabe = v;
    } catch (...) {
        // An unreadable setting opens the folder choice at its default place.
    }
    frmVerzeichnisWaehlen wahl(this);
    wahl.Verzeichnis = vorgabe;
    wahl.setWindowTitle(frmGemeinsam::uebersetzt("ReZoz-Texturpfad einstellen"));
    wahl.exec();
    const std::string ordner = wahl.Verzeichnis;
    // An empty choice means the folder dialog was left without a folder, so nothing changes.
    if (ordner.empty()) return;
    try {
        // The player's texture path is set before the setting is written. If either step throws,
        // the user gets the error and not the restart note.
        O2CLIB::SetzeO2CTexturpfad(ordner);
        MRegistry::RegistrySchreiben(kRegistryApp, kRegistryAbschnitt, kTexturbasispfad, ordner);
    } catch (const std::exception& e) {
        fehler(uebersetzt("Der Texturpfad wurde nicht gespeichert:") + " " +
               platform::exceptionText(e, platform::FileOperation::Write));
        return;
    }
    Meldung::Zeigen(uebersetzt("Diese Einstellung wird erst beim nächsten Programmstart wirksam."));
}
