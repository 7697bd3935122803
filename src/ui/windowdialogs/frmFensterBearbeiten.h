#pragma once
// The window-type editor, as far as the type catalogue's "Bearbeiten..." needs it: the shown name
// of the type's price table (Text1, locked), its surcharge in percent (Text2) and its name
// (Text3), with "OK" and "Abbrechen". The type itself is written by the caller.
#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class frmFensterBearbeiten : public QDialog {
    Q_OBJECT
public:
    explicit frmFensterBearbeiten(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QPushButton* Command1; // "OK"
    QPushButton* Command2; // "Abbrechen"

    // What the main window calls: the editor shown modally over besitzer with texte in Text1 to
    // Text3. True after "OK", with texte as the user left them; false otherwise, texte unchanged.
    static bool Bearbeiten(QWidget* besitzer, std::array<std::string, 3>& texte);

public slots:
    void Command1_Click();
    void Command2_Click();
};
