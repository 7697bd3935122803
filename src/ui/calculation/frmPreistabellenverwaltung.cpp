/*
 * Lists the price tables of the register by name and lets the user create, copy, rename, delete
 * and edit them. The chosen table is handed back in PreistabellenName and Preistabelle. One
 * connection, opened in the constructor, serves every step, and each step runs through ausfuehren.
 * ausfuehren turns a missing connection or a TalvError into false, showing a message only for the
 * error. List items carry the register ID, and ID 0 stands for no selection. vorgabeId_ marks the
 * caller's entry so each refill returns to it, and renaming or deleting that entry updates or
 * clears what the caller gets back.
 */
#include "ui/calculation/frmPreistabellenverwaltung.h"

#include "calculation/Preistabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/TalvError.h"
#include "ui/calculation/frmPreistabelleBearbeiten.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/frmGemeinsam.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace P = Preistabellen;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string tr_(const char* text) { return Funktionen::Uebersetze(text); }
// The register ID is stored under this role on each list item; gewaehlteId and waehleId read it
// back.
constexpr int kIdRolle = Qt::UserRole;

} // namespace

frmPreistabellenverwaltung::frmPreistabellenverwaltung(QWidget* owner, const std::string& preistabellenName,
                                                       const std::string& preistabelle)
    : QDialog(owner), PreistabellenName(preistabellenName), Preistabelle(preistabelle)
{
    setObjectName(QStringLiteral("frmPreistabellenverwaltung"));
    setFont(frmGemeinsam::msSansSerif(8.25));
    setWindowTitle(QStringLiteral("Talvenor - Preistabellenverwaltung"));
    frmGemeinsam::festerRahmen(this, 4455, 4740);
    steuerelementeErzeugen();
    frmGemeinsam::uebersetzeFenster(this);

    // The handlers reach input, confirmation and the editor only through these three members,
    // never the dialogs directly.
    Eingabe = [this](const std::string& titel, const std::string& aufforderung, const std::string& vorgabe) {
        return Funktionen::EingabeDialog(this, titel, aufforderung, vorgabe);
    };
    Frage = [this](const std::string& text) {
        return QMessageBox::question(this, windowTitle(), q(text), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    Bearbeiten = [this](const std::string& tabName, const std::string& name) {
        frmPreistabelleBearbeiten editor(this, tabName, name);
        editor.exec();
    };

    // On failure con_ stays empty, so every later step through ausfuehren does nothing and the
    // list stays empty.
    try {
        con_ = FeDiFunktionen::Verbindung(TALVDeklarationen::PfadUnterbau);
    } catch (const TalvError& e) {
        Meldung::Zeigen(e.description);
    }
    // The caller's entry: by its table name where one is given, else by its display name.
    ausfuehren([&](platform::db::Connection& con) {
        const bool nachTabelle = !Preistabelle.empty();
        for (const auto& e : P::Register(con))
            if (nachTabelle ? e.tabName == Preistabelle : e.Name == PreistabellenName) {
                // Each match copies the register's own name and table, so the caller gets them
                // back as stored.
                vorgabeId_ = e.ID;
                PreistabellenName = e.Name;
                Preistabelle = e.tabName;
                if (nachTabelle) break; // a name keeps its last entry, a table its only one
            }
    });
    List1Fuellen();
}

frmPreistabellenverwaltung::~frmPreistabellenverwaltung() = default;

void frmPreistabellenverwaltung::steuerelementeErzeugen()
{
    using frmGemeinsam::beschriftung;
    using frmGemeinsam::knopf;
    Label1 = beschriftung(this, "Label1", QStringLiteral("Preistabelle auswählen:"), 120, 120, 4215, 255);
    List1 = frmGemeinsam::steuerelement<QListWidget>(this, "List1", 120, 400, 4215, 2600);
    Command2 = knopf(this, "Command2", QStringLiteral("Bearbeiten..."), 120, 3120, 2040, 375);
    Command4 = knopf(this, "Command4", QStringLiteral("Umbenennen..."), 2295, 3120, 2040, 375);
    Command1 = knopf(this, "Command1", QStringLiteral("Neu"), 120, 3600, 1335, 375);
    Command7 = knopf(this, "Command7", QStringLiteral("Kopieren"), 1560, 3600, 1335, 375);
    Command3 = knopf(this, "Command3", QStringLiteral("Löschen"), 3000, 3600, 1335, 375);
    Command5 = knopf(this, "Command5", QStringLiteral("Zuweisen"), 120, 4200, 2040, 375);
    Command6 = knopf(this, "Command6", QStringLiteral("Abbrechen"), 2295, 4200, 2040, 375);
    connect(Command1, &QPushButton::clicked, this, &frmPreistabellenverwaltung::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPreistabellenverwaltung::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPreistabellenverwaltung::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmPreistabellenverwaltung::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmPreistabellenverwaltung::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmPreistabellenverwaltung::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmPreistabellenverwaltung::Command7_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmPreistabellenverwaltung::Command5_Click);
}

bool frmPreistabellenverwaltung::ausfuehren(const std::function<void(platform::db::Connection&)>& schritt)
{
    // A missing connection fails without a message; a TalvError is shown and also returns false,
    // so callers stop before refilling or selecting.
    if (!con_) return false;
    try {
        schritt(*con_);
        return true;
    } catch (const TalvError& e) {
        Meldung::Zeigen(e.description);
        return false;
    }
}

void frmPreistabellenverwaltung::List1Fuellen()
{
    List1->clear();
    ausfuehren([&](platform::db::Connection& con) {
        for (const auto& e : P::Register(con)) {
            auto* item = new QListWidgetItem(q(e.Name), List1);
            item->setData(kIdRolle, e.ID);
        }
    });
    // Sorted by display name; the first row is selected, then the caller's entry instead if it is
    // still listed.
    List1->sortItems();
    if (List1->count() > 0) List1->setCurrentRow(0);
    waehleId(vorgabeId_);
}

std::int32_t frmPreistabellenverwaltung::gewaehlteId() const
{
    const auto* item = List1->currentItem();
    // 0 stands for no selection, and the handlers return early on it.
    return item ? item->data(kIdRolle).toInt() : 0;
}

void frmPreistabellenverwaltung::waehleId(std::int32_t id)
{
    // ID 0 never matches, so a cleared vorgabeId_ leaves the first row selected.
    for (int i = 0; i < List1->count(); ++i)
        if (id != 0 && List1->item(i)->data(kIdRolle).toInt() == id) List1->setCurrentRow(i);
}

void frmPreistabellenverwaltung::Command1_Click()
{
    P::Eintrag neu;
    if (!ausfuehren([&](platform::db::Connection& con) { neu = P::Neu(con); })) return;
    List1Fuellen();
    // List1Fuellen has returned to the caller's entry; the new one is selected over it.
    waehleId(neu.ID);
}

void frmPreistabellenverwaltung::Command7_Click()
{
    const std::int32_t id = gewaehlteId();
    if (id == 0) return;
    P::Eintrag kopie;
    if (!ausfuehren([&](platform::db::Connection& con) { kopie = P::Kopieren(con, id); })) return;
    List1Fuellen();
    waehleId(kopie.ID);
}

void frmPreistabellenverwaltung::Command2_Click()
{
    const std::int32_t id = gewaehlteId();
    if (id == 0) return;
    P::Eintrag e;
    // The register is read again for the table name, which the list items do not hold.
    ausfuehren([&](platform::db::Connection& con) {
        for (const auto& r : P::Register(con))
            if (r.ID == id) e = r;
    });
    if (e.ID != 0) Bearbeiten(e.tabName, e.Name);
}

void frmPreistabellenverwaltung::Command4_Click()
{
    const std::int32_t id = gewaehlteId();
    if (id == 0) return;
    const std::string alt = List1->currentItem()->text().toStdString();
    const std::string neu = Eingabe(tr_("Neuer Name"), tr_("Bitte geben Sie den neuen Namen ein:"), alt);
    // An empty answer cancels the rename.
    if (neu.empty()) return;
    bool umbenannt = false;
    if (!ausfuehren([&](platform::db::Connection& con) { umbenannt = P::Umbenennen(con, id, neu); })) return;
    // If the caller's entry was renamed, the name handed back follows it.
    if (umbenannt && id == vorgabeId_) PreistabellenName = neu;
    List1Fuellen();
}

void frmPreistabellenverwaltung::Command3_Click()
{
    const std::int32_t id = gewaehlteId();
    if (id == 0) return;
    if (!Frage(tr_("Möchten Sie diese Preistabelle wirklich löschen?"))) return;
    P::Verwendung v;
    if (!ausfuehren([&](platform::db::Connection& con) { v = P::Loeschen(con, id); })) return;
    // A table still in use is not removed from the list; its usage is shown instead, and the list
    // stays as it is.
    if (v.art != P::Verwendung::Art::Frei) return Meldung::Zeigen(P::VerwendungText(v));
    // Deleting the caller's entry clears what is handed back, so Abbrechen does not return the
    // deleted table.
    if (id == vorgabeId_) {
        vorgabeId_ = 0;
        PreistabellenName.clear();
        Preistabelle.clear();
    }
    List1Fuellen();
}

void frmPreistabellenverwaltung::Command5_Click()
{
    const std::int32_t id = gewaehlteId();
    // Cleared first, so with no selection, or an ID no longer in the register, nothing is
    // assigned.
    PreistabellenName.clear();
    Preistabelle.clear();
    if (id != 0)
        ausfuehren([&](platform::db::Connection& con) {
            for (const auto& e : P::Register(con))
                if (e.ID == id) {
                    PreistabellenName = e.Name;
                    Preistabelle = e.tabName;
                }
        });
    // Closes with accept even when nothing was chosen; double-clicking an item takes this path
    // too.
    accept();
}

// Cancelling keeps the values from construction, as changed by renaming or deleting the caller's
// entry.
void frmPreistabellenverwaltung::Command6_Click() { reject(); }
