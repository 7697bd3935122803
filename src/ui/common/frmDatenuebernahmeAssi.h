#pragma once
// The first-start assistant: finds an earlier installation (4.x or 5.x), lets the user confirm it
// or pick its program folder, and takes the ticked groups of files over (Datenuebernahme).
// Its texts are shown as they stand, untranslated.
//
// There are no drives here: Drive1 offers the roots of the folder view (the file-system root
// and the home folder) and Dir1 shows the folders below the chosen root; the chosen folder is
// the current folder of Dir1.
//
// Ending the program: "PROGRAMM BEENDEN" does not end the process itself. It sets
// ProgrammBeenden, closes the dialog with Rejected and writes nothing; the start-up that showed
// the assistant reads the flag and ends the process at once, without the end sequence, so the
// assistant runs again at the next start. "JA" (after the takeover) and "NEIN" close it with
// Accepted. Ausfuehren wraps this for the start-up: it returns false for "PROGRAMM BEENDEN".
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;

class frmDatenuebernahmeAssi : public QDialog {
    Q_OBJECT
public:
    explicit frmDatenuebernahmeAssi(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Drive1 = nullptr;
    QTreeView* Dir1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // Set by "PROGRAMM BEENDEN": the caller ends the process without the end sequence.
    bool ProgrammBeenden = false;

    // Shows the assistant modally over owner and waits until it closes; false when the user
    // chose "PROGRAMM BEENDEN" (for the start-up's takeover step).
    static bool Ausfuehren(QWidget* owner = nullptr);

    // The folder Dir1 shows as chosen (no trailing "/" except for the root).
    QString Dir1Path() const;
    // Shows folder in Dir1, switching Drive1 to the root that holds it.
    void SetzeOrdner(const QString& ordner);

    // Copies the ticked groups from the chosen folder (called by "JA").
    void Datenuebernahme();

    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Aufbauen();
    void Beenden(int ergebnis);

    QFileSystemModel* ordnerModell_ = nullptr;
    QString registryOrdner_; // folder of the installation the registry named
    bool schliessenErlaubt_ = false;
    bool gewaehltenZeigen_ = false; // keep the chosen folder in sight while the list fills
};
