#include "ui/common/Bilddatei.h"
#include "ui/profiles/frmAssi7.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/common/PathResolver.h"
#include "platform/common/TryStep.h"
#include "profiles/Profilrollen.h"
#include "profiles/Profilsysteme.h"
#include "profiles/Querschnittstabellen.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/StringoperationenDialoge.h"
#include "ui/common/VolleTexte.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/profiles/frmProfilEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }
std::string tr_(const char* text) { return Funktionen::Uebersetze(text); }

// The hint picture of each cross-section box, in Graphics/. The frame and sash rows show the
// picture named "_h" for their width and "_b" for their depth.
const std::map<QString, const char*>& hinweisBilder()
{
    static const std::map<QString, const char*> bilder = {
        {"Text2", "unten_neu_t_b.bmp"},   {"Text3", "unten_neu_t_h.bmp"},
        {"Text9", "unten_neu_st_b.bmp"},  {"Text11", "unten_neu_st_h.bmp"},
        {"Text10", "dach_neu_wa_b.bmp"},  {"Text8", "dach_neu_wa_h.bmp"},
        {"Text14", "Mittelsparren_b.bmp"}, {"Text15", "Mittelsparren_h.bmp"},
        {"Text12", "dach_neu_sp_b.bmp"},  {"Text13", "dach_neu_sp_h.bmp"},
        {"Text1", "Q_RahmenEckstuetze.bmp"},
        {"Text33", "Gratsparren_b.bmp"},  {"Text34", "Gratsparren_h.bmp"},
        {"Text36", "Kehlsparren_b.bmp"},  {"Text37", "Kehlsparren_h.bmp"},
        {"Text20", "dach_neu_r_b.bmp"},   {"Text19", "dach_neu_r_h.bmp"},
        {"Text40", "Pfosten_b.bmp"},      {"Text39", "Pfosten_h.bmp"},
        {"Text7", "Riegel_b.bmp"},        {"Text4", "Riegel_h.bmp"},
        {"Text6", "unten_neu_sp_b.bmp"},  {"Text5", "unten_neu_sp_t.bmp"},
        {"Text46", "Fensterrahmen_h.bmp"}, {"Text43", "Fensterrahmen_b.bmp"},
        {"Text44", "Flügelrahmen_h.bmp"}, {"Text45", "Flügelrahmen_b.bmp"},
    };
    return bilder;
}

Haken haken(const QCheckBox* c)
{
    switch (c->checkState()) {
    case Qt::Checked: return Haken::An;
    case Qt::PartiallyChecked: return Haken::Grau;
    default: return Haken::Aus;
    }
}

} // namespace

frmAssi7::frmAssi7(QWidget* owner, CWintergarten& wg) : QDialog(owner), wg_(wg)
{
    setObjectName(QStringLiteral("frmAssi7"));
    // The layout in twips was made for a narrow 8-point font; the stand-in font is wider.
    setFont(frmGemeinsam::msSansSerif(7.5));
    setWindowTitle(QStringLiteral("Talvenor - Querschnitte und Texturen"));
    frmGemeinsam::festerRahmen(this, 13005, 9765);
    steuerelementeErzeugen();
    // The translated tooltips are the controls' own ones the full texts stand in for.
    frmGemeinsam::uebersetzeFenster(this);
    VolleTexte::FensterBegleiten(this);
    laden();
}

frmAssi7::~frmAssi7() = default;

bool frmAssi7::Zeigen(QWidget* owner, CWintergarten& wg)
{
    frmAssi7 dialog(owner, wg);
    dialog.exec();
    return dialog.Refreshen;
}

QLineEdit* frmAssi7::Box(const QString& name) const
{
    auto it = boxen_.find(name);
    return it == boxen_.end() ? nullptr : it->second;
}

QComboBox* frmAssi7::Liste(const QString& name) const
{
    auto it = listen_.find(name);
    return it == listen_.end() ? nullptr : it->second;
}

QLabel* frmAssi7::Vorschau(const QString& name) const
{
    auto it = vorschauen_.find(name);
    return it == vorschauen_.end() ? nullptr : it->second;
}

// --- the load ------------------------------------------------------------------------------------

void frmAssi7::laden()
{
    TryStep::run([&] { wg_.BlickwinkelSpeichern(); });
    ProfilIndexDatei = Profilsysteme::IndexDatei();

    const Querschnitte::Ladung ladung = Querschnitte::Laden(wg_, ProfilIndexDatei);
    systeme_ = ladung.Systeme;
    werte_ = ladung.Werte;
    systemlisteFuellen();
    Combo7->setCurrentIndex(ladung.Systemposition);
    profileZeigen();
    for (const auto& b : Querschnitte::Boxen()) Box(q(b.Name))->setText(q(werte_.Box(b.Name)));

    Check1->setChecked(werte_.Rinne == Haken::An);
    Check1_Click();
    Check2->setChecked(werte_.FallrohrL == Haken::An);
    Check3->setChecked(werte_.FallrohrR == Haken::An);

    const auto& listen = Querschnitte::Listen();
    for (std::size_t i = 0; i < listen.size(); ++i) {
        QComboBox* l = Liste(q(listen[i].Name));
        for (const auto& eintrag : Querschnitte::Eintraege(listen[i], werte_.MaterialienNichtImKatalog[i]))
            l->addItem(q(eintrag));
        waehle(l, werte_.Listen[i]);
    }
}

// The thirteen profile lists and their rows' boxes as the choice in werte_ has them; with the
// kept system not in the catalogue each list shows the conservatory's own name, marked.
void frmAssi7::profileZeigen()
{
    const auto& rollen = Profilrollen::Tabelle();
    ProfilsystemDatei = werte_.Wahl.Systemdatei;
    const bool fremd = werte_.FremdesSystemGewaehlt();
    for (std::size_t r = 0; r < rollen.size(); ++r) {
        QComboBox* l = Liste(q(rollen[r].Liste));
        l->clear();
        for (const auto& p : werte_.Wahl.Daten.Profile) l->addItem(q(p.Name));
        const std::string& eigenes = werte_.ProfileNichtImKatalog[r];
        if (fremd && !eigenes.empty()) l->addItem(q(Querschnitte::FremdEintrag(eigenes)));
        l->setCurrentIndex(fremd ? l->count() - 1 : werte_.Wahl.Position[r]);
        for (const std::string* b : {&rollen[r].BreiteBox, &rollen[r].HoeheBox}) Box(q(*b))->setText(q(werte_.Box(*b)));
    }
}

// What the dialog holds now, as values: the boxes' texts, the lists' positions and switches;
// the profile choice is the one the last system choice left, with the lists' positions.
Querschnittswerte frmAssi7::werteLesen()
{
    Querschnittswerte w = werte_;
    for (const auto& b : Querschnitte::Boxen()) w.Box(b.Name) = s(Box(q(b.Name))->text());
    for (const auto& l : Querschnitte::Listen()) w.Liste(l.Name) = Liste(q(l.Name))->currentIndex();
    w.Profilsystem = Querschnitte::Systemname(werte_, systeme_, Combo7->currentIndex());
    const auto& rollen = Profilrollen::Tabelle();
    for (std::size_t r = 0; r < rollen.size(); ++r) w.Wahl.Position[r] = Liste(q(rollen[r].Liste))->currentIndex();
    w.Rinne = haken(Check1);
    w.FallrohrL = haken(Check2);
    w.FallrohrR = haken(Check3);
    return w;
}

void frmAssi7::waehle(QComboBox* liste, int index)
{
    liste->setCurrentIndex(index);
    if (liste == Combo7) Combo7_Click();
    else if (Profilrollen::ZurListe(s(liste->objectName())) >= 0) profilClick(liste);
    else materialClick(liste);
}

// --- handlers ------------------------------------------------------------------------------------

void frmAssi7::Combo7_Click()
{
    werte_ = werteLesen();
    Querschnitte::SystemWaehlen(werte_, systeme_, Combo7->currentIndex(), wg_, ProfilIndexDatei);
    profileZeigen();
}

void frmAssi7::profilClick(QComboBox* liste)
{
    const int rolle = Profilrollen::ZurListe(s(liste->objectName()));
    if (rolle < 0) return;
    werte_ = werteLesen();
    Querschnitte::ProfilWaehlen(werte_, rolle, liste->currentIndex());
    const auto& r = Profilrollen::Tabelle()[static_cast<std::size_t>(rolle)];
    for (const std::string* b : {&r.BreiteBox, &r.HoeheBox}) Box(q(*b))->setText(q(werte_.Box(*b)));
}

void frmAssi7::materialClick(QComboBox* liste)
{
    const int i = Querschnitte::ListenIndex(s(liste->objectName()));
    if (i < 0) return;
    const auto& l = Querschnitte::Listen()[static_cast<std::size_t>(i)];
    const std::string datei = Querschnitte::Vorschaudatei(l, liste->currentIndex());
    QLabel* v = Vorschau(q(l.Vorschau));
    if (datei.empty()) v->clear();
    else v->setPixmap(bild(q(datei)));
}

void frmAssi7::Check1_Click() { FrameAktivieren(Frame6, Check1->isChecked()); }

void frmAssi7::FrameAktivieren(QWidget* frame, bool aktiv)
{
    frame->setEnabled(aktiv);
    for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(aktiv);
}

// "Weiter >>": everything is checked first; a refusal changes nothing and keeps the dialog open.
void frmAssi7::Command1_Click()
{
    const Querschnitte::Ergebnis e = Querschnitte::Anwenden(werteLesen(), wg_);
    if (!e.Angenommen) {
        ablehnungZeigen(e);
        return;
    }
    // The conservatory took the values even when the system's file refused its defaults.
    if (!e.Meldung.empty()) Meldung::Zeigen(e.Meldung, tr_("Fehler"), Meldung::Art::Warnung);
    Refreshen = true;
    accept();
}

void frmAssi7::Command3_Click() { reject(); }

void frmAssi7::Command4_Click()
{
    const Querschnitte::Ergebnis e = Querschnitte::AlsStandardSpeichern(werteLesen(), TALVDeklarationen::IniDatei);
    if (!e.Angenommen) ablehnungZeigen(e);
}

void frmAssi7::ablehnungZeigen(const Querschnitte::Ergebnis& e)
{
    QWidget* fokus = nullptr;
    if (e.Box >= 0) fokus = Box(q(Querschnitte::Boxen()[static_cast<std::size_t>(e.Box)].Name));
    else if (e.Liste >= 0) fokus = Liste(q(Querschnitte::Listen()[static_cast<std::size_t>(e.Liste)].Name));
    if (fokus) fokus->setFocus();
    Meldung::Zeigen(e.Meldung, tr_("Fehler"), Meldung::Art::Fehler);
}

// "Neu...": a new, empty profile system, chosen at once.
void frmAssi7::Command5_Click()
{
    const std::string name = Eingabe ? Eingabe(tr_("Eingabe"), tr_("Name des neuen Profilsystems?"))
                                     : Funktionen::EingabeDialog(this, tr_("Eingabe"), tr_("Name des neuen Profilsystems?"), "");
    const Profilsysteme::Ergebnis e = Profilsysteme::SystemAnlegen(ProfilIndexDatei, name);
    if (!e.ok()) {
        if (!e.Meldung.empty()) Meldung::Zeigen(e.Meldung);
        return;
    }
    systemeNeuLesen();
    waehle(Combo7, int(systeme_.size()) - 1);
}

// "Löschen": removes the chosen system and its file; the first system is chosen and copied into
// the conservatory at once.
void frmAssi7::Command6_Click()
{
    const int position = Combo7->currentIndex();
    // The kept system not in the catalogue has no file to delete.
    if (position < 0 || std::size_t(position) >= systeme_.size()) return;
    if (systeme_.size() >= 2 && !frage(tr_("Wollen Sie dieses Profilsystem wirklich löschen?"))) return;
    const Profilsysteme::Ergebnis e = Profilsysteme::SystemLoeschen(ProfilIndexDatei, position + 1);
    if (!e.ok()) {
        if (!e.Meldung.empty()) Meldung::Zeigen(e.Meldung);
        return;
    }
    systemeNeuLesen();
    waehle(Combo7, Combo7->count() > 0 ? 0 : -1);
    const Querschnittswerte w = werteLesen();
    Profilrollen::InsModell(wg_, w.Profilsystem, w.Profilnamen());
}

// "Bearbeiten...": the choice goes into the conservatory (so the editor refuses to delete a
// profile chosen here), the editor opens, and the system is chosen again from the edited file.
void frmAssi7::Command13_Click()
{
    const int position = Combo7->currentIndex();
    // Only a system of the catalogue has a file to edit.
    if (position < 0 || std::size_t(position) >= systeme_.size()) return;
    const std::string system = systeme_[std::size_t(position)].Name;
    if (system.empty()) return;
    Profilrollen::InsModell(wg_, system, werteLesen().Profilnamen());
    {
        frmProfilEdit editor(this, wg_, system);
        if (Bearbeiten) Bearbeiten(editor);
        else editor.exec();
    }
    Combo7_Click();
}

void frmAssi7::systemeNeuLesen()
{
    systeme_ = Profilsysteme::SystemeLesen(ProfilIndexDatei);
    systemlisteFuellen();
}

// The listed systems, then the kept system not in the catalogue, marked, while the index does
// not list it.
void frmAssi7::systemlisteFuellen()
{
    Combo7->clear();
    for (const auto& e : systeme_) Combo7->addItem(q(e.Name));
    const std::string& fremd = werte_.SystemNichtImKatalog;
    if (!fremd.empty() && Profilsysteme::SystemPosition(systeme_, fremd) < 0)
        Combo7->addItem(q(Querschnitte::FremdEintrag(fremd)));
}

bool frmAssi7::frage(const std::string& text)
{
    if (Frage) return Frage(text);
    return QMessageBox::question(this, windowTitle(), q(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

// --- focus and pictures ------------------------------------------------------------------------------

bool frmAssi7::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        if (auto* b = qobject_cast<QLineEdit*>(o)) boxFokus(b);
    return QDialog::eventFilter(o, e);
}

void frmAssi7::boxFokus(QLineEdit* box)
{
    const QString name = box->objectName();
    if (name == QLatin1String("Text47") || name == QLatin1String("Text48")) return;
    const auto& hinweise = hinweisBilder();
    if (auto it = hinweise.find(name); it != hinweise.end()) {
        hinweisBild_ = QString::fromUtf8(it->second);
        Picture1->setPixmap(bild(q(platform::resolvePath(TALVDeklarationen::ProgrammPfad + "Graphics/" + it->second))));
    }
    Stringoperationen::TextMarkieren(box);
    // A click into the box places the cursor after the focus arrived; select once more after it.
    QTimer::singleShot(0, box, [box] { if (box->hasFocus()) Stringoperationen::TextMarkieren(box); });
}

void frmAssi7::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Box(QStringLiteral("Text2"))->setFocus();
}

// Each picture file is decoded once per dialog; a missing or unreadable file shows nothing.
const QPixmap& frmAssi7::bild(const QString& pfad)
{
    auto it = bilder_.find(pfad);
    if (it == bilder_.end()) {
        const QImage b = Bilddatei::Lesen(pfad);
        if (!b.isNull()) ++dekodiert_;
        it = bilder_.insert(pfad, QPixmap::fromImage(b));
    }
    return *it;
}
