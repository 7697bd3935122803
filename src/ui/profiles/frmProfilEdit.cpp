/*
 * Edits the profiles of one profile system: the list shows the profile names, and the three boxes
 * show width, height and net price per running metre of the chosen one. The constructor finds the
 * system file through the index file and fills the list. Every handler reads that file again
 * through Profilsysteme rather than keeping a copy, and list row k stands for profile k, passed on
 * 1-based. Eingabe and Frage, when set, replace the input box and the yes/no question. With
 * nurPreise only the price can be changed.
 */
#include "ui/profiles/frmProfilEdit.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "profiles/Profilsysteme.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/StringoperationenDialoge.h"
#include "ui/common/frmGemeinsam.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string tr_(const char* text) { return Funktionen::Uebersetze(text); }

} // namespace

frmProfilEdit::frmProfilEdit(QWidget* owner, const CWintergarten& wg, const std::string& profilsystem, bool nurPreise)
    : QDialog(owner), Profilsystem(profilsystem), wg_(wg)
{
    setObjectName(QStringLiteral("frmProfilEdit"));
    setFont(frmGemeinsam::msSansSerif(8.25));
    setWindowTitle(QStringLiteral("Profilsystem bearbeiten"));
    frmGemeinsam::festerRahmen(this, 6180, 4125);
    steuerelementeErzeugen();
    frmGemeinsam::uebersetzeFenster(this);

    ProfilIndexDatei = Profilsysteme::IndexDatei();
    ProfilsystemDatei = Profilsysteme::SystemdateiFinden(ProfilIndexDatei, Profilsystem);
    Label1->setText(q(Profilsystem));
    listeFuellen();
    // waehle rather than setCurrentRow, so the boxes fill; an empty list leaves them empty.
    if (List1->count() > 0) waehle(0);
    // With nurPreise only the price box, Text3, stays open.
    Text1->setEnabled(!nurPreise);
    Text2->setEnabled(!nurPreise);
}

void frmProfilEdit::Zeigen(QWidget* owner, const CWintergarten& wg, const std::string& profilsystem, bool nurPreise)
{
    // The editor lives on the stack for one modal run and returns nothing.
    frmProfilEdit editor(owner, wg, profilsystem, nurPreise);
    editor.exec();
}

void frmProfilEdit::steuerelementeErzeugen()
{
    using frmGemeinsam::beschriftung;
    using frmGemeinsam::knopf;
    Label1 = beschriftung(this, "Label1", QStringLiteral("Profilsystemname"), 120, 120, 5940, 285);
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    List1 = frmGemeinsam::steuerelement<QListWidget>(this, "List1", 120, 480, 2655, 3015);
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // Keys move the choice too; the boxes follow whatever chose the entry.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });

    // Rows step 420 twips from y = 540; the label and unit sit 45 lower to line up with the box
    // text.
    const struct { const char* label; const char* text; const char* box; const char* einheit; const char* einheitName; int y; }
        zeilen[] = {{"Label2", "Breite:", "Text1", "mm", "Label4", 540},
                    {"Label3", "Höhe:", "Text2", "mm", "Label5", 960},
                    {"Label7", "Netto-VKP lfd.m:", "Text3", "€", "Label6", 1380}};
    QLineEdit** boxen[] = {&Text1, &Text2, &Text3};
    for (int i = 0; i < 3; ++i) {
        const auto& z = zeilen[i];
        beschriftung(this, z.label, QString::fromUtf8(z.text), 2940, z.y + 45, 1335, 255);
        *boxen[i] = frmGemeinsam::steuerelement<QLineEdit>(this, z.box, 4320, z.y, 1095, 315);
        (*boxen[i])->installEventFilter(this);
        beschriftung(this, z.einheitName, QString::fromUtf8(z.einheit), 5490, z.y + 45, 495, 255);
    }
    Command2 = knopf(this, "Command2", QStringLiteral("Änderungen speichern"), 2940, 1920, 3045, 375);
    Command1 = knopf(this, "Command1", QStringLiteral("Neu"), 2940, 2640, 1455, 375);
    Command3 = knopf(this, "Command3", QStringLiteral("Löschen"), 4530, 2640, 1455, 375);
    Command4 = knopf(this, "Command4", QStringLiteral("Schließen"), 2940, 3120, 3045, 375);
    for (QPushButton* k : {Command1, Command2, Command3}) k->setAutoDefault(false);
    // Enter closes the editor without saving.
    Command4->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmProfilEdit::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmProfilEdit::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmProfilEdit::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmProfilEdit::Command4_Click);
}

void frmProfilEdit::listeFuellen()
{
    // Blocked so clearing and refilling never reaches List1_Click through currentRowChanged.
    const QSignalBlocker sperre(List1);
    List1->clear();
    for (const auto& p : Profilsysteme::SystemdateiLesen(ProfilsystemDatei).Profile) List1->addItem(q(p.Name));
}

// Chooses row zeile by program and fills the boxes, as a click would.
void frmProfilEdit::waehle(int zeile)
{
    {
        // Blocked so List1_Click runs exactly once, below, even when the row is unchanged.
        const QSignalBlocker sperre(List1);
        List1->setCurrentRow(zeile);
    }
    List1_Click();
}

void frmProfilEdit::List1_Click()
{
    const int k = List1->currentRow();
    if (k < 0) return;
    const auto datei = Profilsysteme::SystemdateiLesen(ProfilsystemDatei);
    // A row past the profiles in the file leaves the boxes as they are.
    if (static_cast<std::size_t>(k) >= datei.Profile.size()) return;
    const auto anzeige = Profilsysteme::Anzeige(datei.Profile[static_cast<std::size_t>(k)]);
    Text1->setText(q(anzeige.Breite));
    Text2->setText(q(anzeige.Hoehe));
    Text3->setText(q(anzeige.Preis));
}

void frmProfilEdit::Command1_Click()
{
    const std::string titel = tr_("Eingabe"), frage = tr_("Name des neuen Profils? (max. 20 Zeichen)");
    // A cancelled input gives an empty name, and ProfilHinzufuegen decides about it; a failure
    // with an empty Meldung shows nothing.
    const std::string name = Eingabe ? Eingabe(titel, frage) : Funktionen::EingabeDialog(this, titel, frage, "");
    const Profilsysteme::Ergebnis e = Profilsysteme::ProfilHinzufuegen(ProfilsystemDatei, name);
    if (!e.ok()) {
        if (!e.Meldung.empty()) Meldung::Zeigen(e.Meldung);
        return;
    }
    listeFuellen();
    // Selects the last row after the refill.
    waehle(List1->count() - 1);
}

void frmProfilEdit::Command2_Click()
{
    const int k = List1->currentRow();
    if (List1->count() == 0 || k < 0) return;
    // Row 0 is profile 1.
    const Profilsysteme::Ergebnis e = Profilsysteme::ProfilSpeichern(ProfilsystemDatei, k + 1, Text1->text().toStdString(),
                                                                     Text2->text().toStdString(), Text3->text().toStdString());
    if (e.ok()) return;
    QLineEdit* boxen[] = {Text1, Text2, Text3};
    // e.Feld 0 to 2 names the faulty box and gets focus before the message; other values move no
    // focus.
    if (e.Feld >= 0 && e.Feld < 3) boxen[e.Feld]->setFocus();
    Meldung::Zeigen(e.Meldung);
}

void frmProfilEdit::Command3_Click()
{
    const int k = List1->currentRow();
    if (List1->count() == 0 || k < 0) return;
    // A profile the conservatory uses is refused by name before the question is asked.
    if (Profilsysteme::ProfilVerwendet(wg_, List1->item(k)->text().toStdString())) {
        Meldung::Zeigen(tr_("Dieses Profil wird gerade verwendet."));
        return;
    }
    const std::string text = tr_("Wollen Sie dieses Profil wirklich löschen?");
    const bool ja = Frage ? Frage(text)
                          : QMessageBox::question(this, windowTitle(), q(text), QMessageBox::Yes | QMessageBox::No) ==
                                QMessageBox::Yes;
    if (!ja) return;
    const Profilsysteme::Ergebnis e = Profilsysteme::ProfilEntfernen(ProfilsystemDatei, k + 1, wg_);
    if (!e.ok()) {
        if (!e.Meldung.empty()) Meldung::Zeigen(e.Meldung);
        return;
    }
    listeFuellen();
    // The first row is chosen after a deletion.
    if (List1->count() > 0) waehle(0);
}

// Closes without saving; unsaved changes in the boxes are lost.
void frmProfilEdit::Command4_Click() { accept(); }

// A click into a box selects its whole text.
bool frmProfilEdit::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        if (auto* b = qobject_cast<QLineEdit*>(o)) {
            Stringoperationen::TextMarkieren(b);
            // Selected again after the event loop turns, because a mouse press arriving with the
            // focus places the cursor and clears the selection. The hasFocus check skips this if
            // focus has moved on, and the timer bound to b is dropped if b is destroyed.
            QTimer::singleShot(0, b, [b] { if (b->hasFocus()) Stringoperationen::TextMarkieren(b); });
        }
    return QDialog::eventFilter(o, e);
}
