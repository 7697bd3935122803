#pragma once
// "Talvenor - Preistabelle editieren": one price table as a grid, widths in the header row,
// heights in the header column, prices in the cells. Every cell but the corner is edited in
// place through the cell editor Text1, which checks what is typed as every number box does
// (ui/common/Pruefbox: red while the cell cannot hold it, with why as its tooltip); a cell left
// with such a text keeps it, in red, for "OK" to name. In the editor the arrow keys move one cell,
// Enter takes the text into its cell and stays (naming a refused text once), Tab moves on to the
// next cell row by row and Shift+Tab back; the focus stays in the editor throughout. Rows and columns are added and removed at the end. "OK" rewrites the
// table (and stays open on the first refused cell with a message naming it and its range when
// the grid cannot be written); "Abbrechen" leaves it as it was.
#include "calculation/Preisgitter.h"
#include "ui/common/Pruefbox.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace platform::db { class Connection; }

class frmPreistabelleBearbeiten : public QDialog {
    Q_OBJECT
public:
    // Loads the table `preistabelle` (a tabName) of the window-type database into the grid.
    frmPreistabelleBearbeiten(QWidget* owner, const std::string& preistabelle, const std::string& preistabellenName);
    ~frmPreistabelleBearbeiten() override;

    std::string Preistabelle;
    std::string PreistabellenName;
    // True while the editor itself rebuilds the grid or moves its current cell: entering and
    // leaving cells then do nothing.
    bool Auto = false;

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QLineEdit* Text1 = nullptr;

    // The text of every cell, row 0 the widths and column 0 the heights (the corner as shown).
    Preisgitter::Gitter Gitter() const;

public slots:
    void Command1_Click(); // row "+"
    void Command2_Click(); // row "-"
    void Command3_Click(); // column "+"
    void Command4_Click(); // column "-"
    void Command5_Click(); // "OK"
    void Command6_Click(); // "Abbrechen"
    // Opens the cell editor on the current cell (not on the corner, not while Auto is set).
    void Grid1_EnterCell();
    // Commits the cell editor's text into its cell and hides it (not while Auto is set).
    void Grid1_LeaveCell();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void steuerelementeErzeugen();
    void laden();
    void zelleSetzen(int zeile, int spalte, const std::string& text);
    std::string zellText(int zeile, int spalte) const;
    void aktuelleZelle(int zeile, int spalte);
    void zeileAnfuegen();
    void spalteAnfuegen();
    void entfernen(bool zeile);
    bool pfeilTaste(int taste);

    std::shared_ptr<platform::db::Connection> con_;
    bool geladen_ = false;
    std::optional<std::pair<int, int>> offen_; // the cell the editor is open on
    Pruefbox editor_;                           // Text1 and its verdict
};
