#pragma once
// "Talvenor - Preistabellenverwaltung": the price tables by display name. Creates, copies,
// renames and deletes them, opens one in the grid editor and hands the chosen one back to the
// window that opened it. Every entry carries its register ID, so tables of equal names are
// never mixed up.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
namespace platform::db { class Connection; }

class frmPreistabellenverwaltung : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog on the window-type database (TALVDeklarationen::PfadUnterbau) and fills
    // the list: the entry of `Preistabelle` (a tabName) is selected, or when that is empty or
    // unknown the last entry named `preistabellenName`, else the first one.
    frmPreistabellenverwaltung(QWidget* owner, const std::string& preistabellenName,
                               const std::string& preistabelle = "");
    ~frmPreistabellenverwaltung() override;

    // In: the display name to preselect. Out: after "Zuweisen" the chosen entry's name ("" when
    // none); otherwise the name of entry, renamed along when that entry was renamed here.
    std::string PreistabellenName;
    // The tabName that belongs to PreistabellenName ("" when none is known).
    std::string Preistabelle;

    // Refills List1 from the register and selects the preset entry (see the constructor).
    void List1Fuellen();

    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;

    // The questions and the grid editor, replaceable by tests: the input box of "Umbenennen..."
    // (title, prompt, default → answer, "" when cancelled), the yes/no question of "Löschen" and
    // the editor of "Bearbeiten..." (tabName, display name).
    std::function<std::string(const std::string&, const std::string&, const std::string&)> Eingabe;
    std::function<bool(const std::string&)> Frage;
    std::function<void(const std::string&, const std::string&)> Bearbeiten;

public slots:
    void Command1_Click(); // "Neu"
    void Command2_Click(); // "Bearbeiten..."
    void Command3_Click(); // "Löschen"
    void Command4_Click(); // "Umbenennen..."
    void Command5_Click(); // "Zuweisen"
    void Command6_Click(); // "Abbrechen"
    void Command7_Click(); // "Kopieren"

private:
    void steuerelementeErzeugen();
    std::int32_t gewaehlteId() const;
    void waehleId(std::int32_t id);
    // Runs a step on the database; a refusal is shown to the user. False when it was refused.
    bool ausfuehren(const std::function<void(platform::db::Connection&)>& schritt);

    std::shared_ptr<platform::db::Connection> con_;
    std::int32_t vorgabeId_ = 0; // the register row of the entry the caller passed, 0 when none
};
