#pragma once
// "Profilsystem bearbeiten": the profiles of one profile system by name, with width, height and
// net price per running metre. Adding, saving and deleting write the system file at once; there
// is nothing to cancel. Opened by the cross-section dialog's "Bearbeiten..." and, for prices
// only (width and height disabled), by the calculation settings.
#include <QDialog>

#include <functional>
#include <string>

class CWintergarten;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmProfilEdit : public QDialog {
    Q_OBJECT
public:
    // Loads the editor for the system named profilsystem; wg is the conservatory whose profiles
    // may not be deleted. nurPreise disables the width and height boxes.
    frmProfilEdit(QWidget* owner, const CWintergarten& wg, const std::string& profilsystem, bool nurPreise = false);

    // Shows a new editor modally over owner.
    static void Zeigen(QWidget* owner, const CWintergarten& wg, const std::string& profilsystem, bool nurPreise = false);

    std::string Profilsystem;
    std::string ProfilIndexDatei;
    std::string ProfilsystemDatei;

    QLabel* Label1 = nullptr; // the system's name
    QListWidget* List1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;

    // The questions, replaceable by tests: the input box of "Neu" (title, prompt → answer, ""
    // when cancelled) and the yes/no question of "Löschen".
    std::function<std::string(const std::string& titel, const std::string& aufforderung)> Eingabe;
    std::function<bool(const std::string& text)> Frage;

public slots:
    void List1_Click();
    void Command1_Click(); // "Neu"
    void Command2_Click(); // "Änderungen speichern"
    void Command3_Click(); // "Löschen"
    void Command4_Click(); // "Schließen"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void steuerelementeErzeugen();
    void listeFuellen();
    void waehle(int zeile);

    const CWintergarten& wg_;
};
