/*
 * Builds the offer-settings dialog in two columns and moves data in both directions through two
 * tables: Kopffelder ties each header box to a CWintergarten member, and Firmenfeldtabelle ties
 * each company box to a settings-file key. The constructor calls baueFenster, installs the
 * replaceable logo and editor callbacks, and then calls Form_Load. Form_Load fills the boxes from
 * the conservatory and the file, and keeps the loaded resolution, logo and logo mark.
 * Command1_Click validates the resolution and writes company keys, switches, resolution and logo
 * mark. Only after a successful write does it copy the header boxes back into the conservatory.
 */
#include "ui/calculation/frmAngebotseinstellungen.h"

#include "calculation/Angebotsausgabe.h"
#include "calculation/Angebotseinstellungen.h"
#include "core/Dialogordner.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "platform/common/PathResolver.h"
#include "platform/reportview/Dateidialog.h"
#include "ui/common/frmEditor.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/common/frmmainDialoge.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <tuple>

namespace A = Angebotseinstellungen;
namespace T = TALVDeklarationen;

namespace {

// The offer header: box name, label, member of the conservatory.
struct Kopffeld {
    const char* name;
    const char* label;
    // A pointer to member lets the same table read the conservatory in Form_Load and write it back
    // in Command1_Click through ".*".
    std::string CWintergarten::*member;
};
// Index i must match the std::tie in baueFenster and the k arrays in Form_Load and Command1_Click.
// The first two entries go to the header grid, the rest to the customer group.
const std::array<Kopffeld, 10> Kopffelder = {{
    {"txtAngebotsnummer", "Angebotsnummer:", &CWintergarten::Angebotsnummer},
    {"txtAngebotsdatum", "Datum:", &CWintergarten::Angebotsdatum},
    {"txtFirma", "Firma:", &CWintergarten::Kun_Firma},
    {"txtAnrede", "Anrede:", &CWintergarten::Kun_Anrede},
    {"txtName", "Name:", &CWintergarten::Kun_Name},
    {"txtVorname", "Vorname:", &CWintergarten::Kun_Vorname},
    {"txtStrasse", "Strasse, Nr.:", &CWintergarten::Kun_Strasse},
    {"txtOrt", "PLZ, Ort:", &CWintergarten::Kun_Ort},
    {"txtLand", "Land:", &CWintergarten::Kun_Land},
    {"txtKundennummer", "Kundennummer:", &CWintergarten::Kun_Nr},
}};

// The company boxes in the dialog's order: reader's key name, box name, label.
struct Firmenfeld {
    const char* key;
    const char* name;
    const char* label;
};
// Entry i belongs to Firmenfelder[i]; the order is also the row order in the right column.
const std::array<Firmenfeld, 19> Firmenfeldtabelle = {{
    {"MyFirma", "txtMyFirma", "Firma:"},
    {"MyFirmakurz", "txtMyFirmaKurz", "Firma Kurzbez.:"},
    {"MyName", "txtMyName", "Name:"},
    {"MyVorname", "txtMyVorname", "Vorname:"},
    {"MyStrasse", "txtMyStrasse", "Strasse, Nr.:"},
    {"MyOrt", "txtMyOrt", "PLZ, Ort:"},
    {"MyTelefon", "txtMyTelefon", "Telefon:"},
    {"MyMobil", "txtMyMobil", "Mobil:"},
    {"MyFax", "txtMyFax", "Fax:"},
    {"MyMail", "txtMyMail", "E-Mail:"},
    {"MyInternet", "txtMyInternet", "Internet:"},
    {"MyLogo", "txtMyLogo", "Firmenlogo:"},
    {"MySitz", "txtMySitz", "Sitz der Gesellschaft:"},
    {"MyHRN", "txtMyHRN", "Handelsregisternummer:"},
    {"MyBankname", "txtMyBankname", "Name der Bank:"},
    {"MyKontonummer", "txtMyKontonummer", "Kontonummer:"},
    {"MyBLZ", "txtMyBLZ", "Bankleitzahl:"},
    {"MyUstid", "txtMyUstId", "USt-Id-Nr.:"},
    {"MySteuernummer", "txtMySteuernummer", "Steuernummer:"},
}};

QLineEdit* box(QWidget* eltern, const char* name)
{
    auto* b = new QLineEdit(eltern);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QCheckBox* schalter(QWidget* eltern, const char* name, const char* text)
{
    auto* c = new QCheckBox(QString::fromUtf8(text), eltern);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QPushButton* knopf(QWidget* eltern, const char* name, const char* text)
{
    auto* k = new QPushButton(QString::fromUtf8(text), eltern);
    k->setObjectName(QString::fromLatin1(name));
    // No button in the dialog is auto-default, so Enter in a box presses neither OK nor Abbrechen.
    k->setAutoDefault(false);
    return k;
}

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QLineEdit* b) { return b->text().toStdString(); }

} // namespace

frmAngebotseinstellungen::frmAngebotseinstellungen(QWidget* owner, CWintergarten& wg, std::string datei)
    : QDialog(owner), wg_(wg), datei_(datei.empty() ? T::AnwenderdatenIni : std::move(datei))
{
    setObjectName(QStringLiteral("frmAngebotseinstellungen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The boxes must exist before the translation pass and Form_Load reach them.
    baueFenster();
    LogoWaehlen = [this] {
        // The shared dialog is only lent to this dialog: it outlives it. It opens where the last
        // logo was chosen, else in the current logo's folder, else in the user's documents folder.
        const platform::reportview::Dateidialog d(&frmmainDialoge::CommonDialog1, this,
                                                  QString::fromStdString(Dialogordner::Start(Dialogordner::Logo, logoOrdner())));
        d->setWindowTitle(q(Funktionen::Uebersetze("Bitte Firmenlogo auswählen...")));
        d->setFileMode(QFileDialog::ExistingFile);
        d->setAcceptMode(QFileDialog::AcceptOpen);
        d->setOption(QFileDialog::ReadOnly, true);
        d->setNameFilters({QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("JPEG (*.jpg)")});
        // A cancelled dialog or an empty selection returns "", which cmdPicLogo_Click takes as no
        // choice.
        if (d->exec() != QDialog::Accepted || d.gewaehlteDatei().isEmpty()) return std::string();
        const std::string datei = d.gewaehlteDatei().toStdString();
        // Remembering the file makes Dialogordner::Start open the next logo choice in its folder.
        Dialogordner::Merken(Dialogordner::Logo, datei);
        return datei;
    };
    TextBearbeiten = [this](const std::string& text) {
        frmEditor editor(this);
        // Filename is set before exec, so the editor opens that file.
        editor.Filename = text;
        editor.exec();
    };
    frmGemeinsam::startfensterIcon(this);
    frmGemeinsam::uebersetzeFenster(this);
    // The title is set after the window's translation pass and translated on its own.
    setWindowTitle(q(Funktionen::Uebersetze("Talvenor Angebotseinstellungen")));
    Form_Load();
    // The size is fixed only after all boxes exist and are filled, so the dialog cannot be
    // resized.
    setFixedSize(sizeHint());
}

void frmAngebotseinstellungen::baueFenster()
{
    // left column: the offer header, the customer, the pictures and the texts
    auto* links = new QGroupBox(QStringLiteral("Angebotsdaten:"), this);
    auto* linksLayout = new QVBoxLayout(links);
    auto* kopf = new QGridLayout;
    auto* kunde = new QGroupBox(QStringLiteral("Kundendaten"), links);
    auto* kundeLayout = new QGridLayout(kunde);
    std::array<QLineEdit*, 10> k{};
    for (std::size_t i = 0; i < Kopffelder.size(); ++i) {
        QWidget* eltern = i < 2 ? static_cast<QWidget*>(links) : kunde;
        QGridLayout* g = i < 2 ? kopf : kundeLayout;
        // Header rows count from 0 and customer rows restart at 0; for example, i=2 (Firma) is
        // customer row 0 and i=9 (Kundennummer) is customer row 7.
        const int zeile = static_cast<int>(i < 2 ? i : i - 2);
        k[i] = box(eltern, Kopffelder[i].name);
        g->addWidget(new QLabel(QString::fromUtf8(Kopffelder[i].label), eltern), zeile, 0);
        g->addWidget(k[i], zeile, 1);
    }
    // The named members are assigned in Kopffelder order, so reordering that table means
    // reordering this list.
    std::tie(txtAngebotsnummer, txtAngebotsdatum, txtFirma, txtAnrede, txtName, txtVorname, txtStrasse, txtOrt,
             txtLand, txtKundennummer) = std::tuple(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9]);
    linksLayout->addLayout(kopf);
    linksLayout->addWidget(kunde);

    auto* bilder = new QGroupBox(QStringLiteral("Bilder im Angebot (Einstellung für alle Angebote gültig):"), links);
    auto* b = new QGridLayout(bilder);
    chkBildVorne = schalter(bilder, "chkBildVorne", "2D-Ansicht von vorne");
    chkBildOben = schalter(bilder, "chkBildOben", "2D-Ansicht von oben");
    chkBildLinks = schalter(bilder, "chkBildLinks", "2D-Ansicht von links");
    chkBildRechts = schalter(bilder, "chkBildRechts", "2D-Ansicht von rechts");
    chkBildVorneLinks = schalter(bilder, "chkBildVorneLinks", "3D-Ansicht von vorne links");
    chkBildVorneRechts = schalter(bilder, "chkBildVorneRechts", "3D-Ansicht von vorne rechts");
    chkBildSzene = schalter(bilder, "chkBildSzene", "aktuelle Szene mit evtl. Hintergrundbild/Farbe und Maßketten");
    chkMitSchatten = schalter(bilder, "chkMitSchatten", "Schatten bei 3D (langsam!)");
    // The comma operator only puts two calls on one line.
    b->addWidget(chkBildVorne, 0, 0), b->addWidget(chkBildOben, 0, 1);
    b->addWidget(chkBildLinks, 1, 0), b->addWidget(chkBildRechts, 1, 1);
    b->addWidget(chkBildVorneLinks, 2, 0), b->addWidget(chkBildVorneRechts, 2, 1);
    b->addWidget(chkBildSzene, 3, 0, 1, 2);
    auto* linie = new QFrame(bilder);
    linie->setFrameShape(QFrame::HLine);
    b->addWidget(linie, 4, 0, 1, 2);
    auto* aufloesung = new QHBoxLayout;
    txtAufloesung = box(bilder, "txtAufloesung");
    // The dialog's eventFilter watches this box's focus loss for the range check.
    txtAufloesung->installEventFilter(this);
    aufloesung->addWidget(new QLabel(QStringLiteral("Bildqualität:"), bilder));
    aufloesung->addWidget(txtAufloesung);
    aufloesung->addWidget(new QLabel(QStringLiteral("Pixel (Breite)"), bilder));
    aufloesung->addStretch();
    b->addLayout(aufloesung, 5, 0, 1, 2);
    b->addWidget(chkMitSchatten, 6, 0, 1, 2);
    linksLayout->addWidget(bilder);

    auto* texte = new QGroupBox(QStringLiteral("Texte im Angebot (Einstellung für alle Angebote gültig):"), links);
    auto* t = new QGridLayout(texte);
    chkKundenanrede = schalter(texte, "chkKundenanrede", "Kundenanrede");
    chkVortext = schalter(texte, "chkVortext", "Vortext");
    chkKalkulation = schalter(texte, "chkKalkulation", "Kalkulation");
    chkNachtext = schalter(texte, "chkNachtext", "Nachtext");
    chkKalkEdit = schalter(texte, "chkKalkEdit", "manuell bearbeiten");
    cmdVortext = knopf(texte, "cmdVortext", "Bearbeiten...");
    cmdNachtext = knopf(texte, "cmdNachtext", "Bearbeiten...");
    t->addWidget(chkKundenanrede, 0, 0), t->addWidget(chkVortext, 0, 1), t->addWidget(cmdVortext, 0, 2);
    t->addWidget(chkKalkulation, 1, 0), t->addWidget(chkNachtext, 1, 1), t->addWidget(cmdNachtext, 1, 2);
    // The indent places "manuell bearbeiten" under "Kalkulation" in column 0.
    chkKalkEdit->setContentsMargins(frmGemeinsam::px(240), 0, 0, 0);
    t->addWidget(chkKalkEdit, 2, 0);
    linksLayout->addWidget(texte);

    // right column: the company, one empty row after the town, the logo with its button
    auto* rechts = new QGroupBox(QStringLiteral("Ihre Firmendaten (für alle Angebote gültig):"), this);
    auto* r = new QGridLayout(rechts);
    // The row counter runs apart from i because of the spacer row after MyOrt.
    int zeile = 0;
    for (std::size_t i = 0; i < Firmenfeldtabelle.size(); ++i) {
        const Firmenfeld& f = Firmenfeldtabelle[i];
        Firmenfelder[i] = box(rechts, f.name);
        Firmenfelder[i]->setMinimumWidth(frmGemeinsam::px(3600));
        r->addWidget(new QLabel(QString::fromUtf8(f.label), rechts), zeile, 0);
        r->addWidget(Firmenfelder[i], zeile, 1);
        if (std::string(f.key) == "MyLogo") {
            // txtMyLogo is the same box as this Firmenfelder entry, so it is loaded and saved with
            // the company keys.
            txtMyLogo = Firmenfelder[i];
            cmdPicLogo = knopf(rechts, "cmdPicLogo", "...");
            cmdPicLogo->setFixedWidth(frmGemeinsam::px(375));
            r->addWidget(cmdPicLogo, zeile, 2);
        }
        // MyOrt (i=5) sits in row 5 and row 6 becomes an empty spacer, so MyTelefon lands in row 7
        // and MySteuernummer (i=18) in row 19.
        if (std::string(f.key) == "MyOrt") r->setRowMinimumHeight(++zeile, frmGemeinsam::px(285));
        ++zeile;
    }
    // The row after the last box takes the extra height, which keeps the boxes at the top.
    r->setRowStretch(zeile, 1);

    Command1 = knopf(this, "Command1", "OK");
    Command2 = knopf(this, "Command2", "Abbrechen");
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Command2);
    knoepfe->addStretch();
    knoepfe->addWidget(Command1);
    auto* rechtsSpalte = new QVBoxLayout;
    rechtsSpalte->addWidget(rechts, 1);
    rechtsSpalte->addLayout(knoepfe);
    auto* haupt = new QHBoxLayout(this);
    haupt->addWidget(links);
    haupt->addLayout(rechtsSpalte);

    connect(Command1, &QPushButton::clicked, this, &frmAngebotseinstellungen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAngebotseinstellungen::Command2_Click);
    connect(cmdVortext, &QPushButton::clicked, this, &frmAngebotseinstellungen::cmdVortext_Click);
    connect(cmdNachtext, &QPushButton::clicked, this, &frmAngebotseinstellungen::cmdNachtext_Click);
    // cmdPicLogo exists only because the table holds "MyLogo"; this connect relies on that entry.
    connect(cmdPicLogo, &QPushButton::clicked, this, &frmAngebotseinstellungen::cmdPicLogo_Click);
}

namespace {
// The switch boxes with their key (reader's name).
template <class F>
void jederSchalter(frmAngebotseinstellungen& d, F f)
{
    // This list is the only mapping from switch to key, used both for loading and saving, and the
    // keys do not always follow the box names (chkMitSchatten is stored as "Bildschatten").
    const std::pair<QCheckBox*, const char*> liste[] = {
        {d.chkBildVorne, "BildVorne"},         {d.chkBildOben, "BildOben"},       {d.chkBildLinks, "BildLinks"},
        {d.chkBildRechts, "BildRechts"},       {d.chkBildVorneLinks, "BildVorneLinks"},
        {d.chkBildVorneRechts, "BildVorneRechts"}, {d.chkBildSzene, "BildSzene"}, {d.chkMitSchatten, "Bildschatten"},
        {d.chkKundenanrede, "Kundenanrede"},   {d.chkVortext, "Vortext"},         {d.chkKalkulation, "Kalkulation"},
        {d.chkKalkEdit, "KalkEdit"},           {d.chkNachtext, "Nachtext"}};
    for (const auto& [c, key] : liste) f(c, key);
}
} // namespace

// The form's switches are all overwritten, so a missing file shows every switch off and "800".
void frmAngebotseinstellungen::Form_Load()
{
    const std::array<QLineEdit*, 10> k = {txtAngebotsnummer, txtAngebotsdatum, txtFirma, txtAnrede, txtName,
                                          txtVorname, txtStrasse, txtOrt, txtLand, txtKundennummer};
    // The header boxes come from the conservatory, not from the settings file.
    for (std::size_t i = 0; i < k.size(); ++i) k[i]->setText(q(wg_.*Kopffelder[i].member));
    const A::Werte w = A::Werte::Lesen(datei_);
    for (std::size_t i = 0; i < Firmenfeldtabelle.size(); ++i) Firmenfelder[i]->setText(q(w.Wert(Firmenfeldtabelle[i].key)));
    jederSchalter(*this, [&](QCheckBox* c, const char* key) { c->setChecked(w.Schalter(key)); });
    // These loaded values are kept so that OK can tell an untouched box from an edited one.
    logoGeladen_ = w.Wert("MyLogo");
    logoMarkeGeladen_ = w.Wert("MyLogoGewaehlt");
    aufloesungGeladen_ = w.Wert("BildAufloesung");
    txtAufloesung->setText(q(aufloesungGeladen_));
}

void frmAngebotseinstellungen::Command1_Click()
{
    // A refused resolution ends here with the focus back in its box and nothing written.
    if (!txtAufloesung_LostFocus()) return;
    // The Werte starts empty and carries only the keys set below.
    A::Werte w;
    for (std::size_t i = 0; i < Firmenfeldtabelle.size(); ++i) w.Setzen(Firmenfeldtabelle[i].key, s(Firmenfelder[i]));
    jederSchalter(*this, [&](QCheckBox* c, const char* key) { w.Setzen(key, c->isChecked() ? "1" : "0"); });
    // A typed resolution is stored in the form the stored reading takes as the number typed.
    const std::string aufloesung = s(txtAufloesung);
    // Dereferencing the result relies on txtAufloesung_LostFocus having accepted this text just
    // above.
    w.Setzen("BildAufloesung", aufloesung == aufloesungGeladen_ ? aufloesung : *A::AufloesungEingabe(aufloesung));
    // A logo chosen or typed here is the user's file, read under exactly its name; an untouched
    // one keeps its mark as it was (an older installation's stays without one).
    const std::string logo = s(txtMyLogo);
    // Suppose "a.bmp" was loaded with mark "". Left untouched, the mark stays "". Typing "b.bmp",
    // or choosing "a.bmp" again with "...", writes the logo itself as the mark.
    w.Setzen("MyLogoGewaehlt", logo != logoGeladen_ || logoGewaehlt_ ? logo : logoMarkeGeladen_);
    // A failed write returns before the header is copied, so the conservatory is not changed.
    if (!w.Schreiben(datei_)) {
        Meldung::Zeigen(Funktionen::Uebersetze("Die Angebotseinstellungen konnten nicht gespeichert werden:") + "\n" +
                            datei_,
                        "", Meldung::Art::Fehler);
        return;
    }
    const std::array<QLineEdit*, 10> k = {txtAngebotsnummer, txtAngebotsdatum, txtFirma, txtAnrede, txtName,
                                          txtVorname, txtStrasse, txtOrt, txtLand, txtKundennummer};
    // The header is part of the conservatory's template: a changed box is a change to save.
    bool geaendert = false;
    for (std::size_t i = 0; i < k.size(); ++i) {
        std::string& wert = wg_.*Kopffelder[i].member;
        // Each box is compared before it is assigned; any one difference sets geaendert.
        geaendert |= wert != s(k[i]);
        wert = s(k[i]);
    }
    // The model is told of a change only when a header value actually differs.
    if (geaendert) ModellUmgebung::Aktuell().Geaendert();
    accept();
}

void frmAngebotseinstellungen::Command2_Click() { reject(); }

// Both texts are fixed files under the program path's Standards folder, shared by all offers.
std::string frmAngebotseinstellungen::VortextDatei() { return T::ProgrammPfad + "Standards/Vortext.rtf"; }
std::string frmAngebotseinstellungen::NachtextDatei() { return T::ProgrammPfad + "Standards/Nachtext.rtf"; }

// The editing goes through TextBearbeiten so that it can be replaced.
void frmAngebotseinstellungen::cmdVortext_Click() { TextBearbeiten(VortextDatei()); }
void frmAngebotseinstellungen::cmdNachtext_Click() { TextBearbeiten(NachtextDatei()); }

// The folder of the logo in the box, the file the offer prints; "" for none.
std::string frmAngebotseinstellungen::logoOrdner() const
{
    const std::string logo = Angebotsausgabe::Logopfad(s(txtMyLogo));
    // No logo gives "", and Dialogordner::Start then uses its own fallback.
    if (logo.empty()) return {};
    // The path is resolved as a chosen-and-stored name before its folder is taken.
    return std::filesystem::path(platform::zumOeffnen(logo, platform::Namensherkunft::GewaehltGespeichert)).parent_path().string();
}

void frmAngebotseinstellungen::cmdPicLogo_Click()
{
    if (const std::string datei = LogoWaehlen(); !datei.empty()) {
        txtMyLogo->setText(q(datei));
        // The flag stays set for the rest of the dialog, even if the box is edited afterwards.
        logoGewaehlt_ = true;
    }
}

// The box keeps the text as typed; a refused value takes the focus back.
bool frmAngebotseinstellungen::txtAufloesung_LostFocus()
{
    if (A::AufloesungGueltig(s(txtAufloesung))) return true;
    // The focus goes back to the box before the message is shown.
    txtAufloesung->setFocus();
    Meldung::Zeigen(A::AufloesungMeldung);
    return false;
}

// Leaving the box for "OK" is checked by OK itself and leaving it for "Abbrechen" needs no
// check; switching to another window is no leaving.
bool frmAngebotseinstellungen::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtAufloesung && e->type() == QEvent::FocusOut) {
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        QWidget* neu = focusWidget();
        // Tab or Backtab always checks the box; a click checks it only when it lands outside OK
        // and Abbrechen. Other reasons, such as switching windows, skip the check.
        if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
            (grund == Qt::MouseFocusReason && neu != Command1 && neu != Command2))
            txtAufloesung_LostFocus();
    }
    // The event is never swallowed here; it always goes on to QDialog.
    return QDialog::eventFilter(o, e);
}
