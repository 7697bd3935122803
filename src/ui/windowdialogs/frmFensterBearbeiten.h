#pragma once
// The window-type editor "Talvenor - Unterbautyp bearbeiten" over the catalogue's sample window:
// the sample's front view (Image1), the sash assignment of its fields (Combo1, Combo2, "Zuweisen"),
// the type's name (Text3), its price table (Text1, locked, chosen with "...") and its surcharge in
// percent (Text2), with "OK" and "Abbrechen". What it changes in the catalogue, the catalogue does
// through the actions of the Fenstertypeingabe it is given.
#include "offers/Positionsbearbeitung.h"

#include <QDialog>

#include <memory>

class BildflaecheBild;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmFensterBearbeiten : public QDialog {
    Q_OBJECT
public:
    // e outlives the dialog; its texts fill Text1 to Text3, its lists the two boxes.
    frmFensterBearbeiten(QWidget* parent, Fenstertypeingabe& e);
    ~frmFensterBearbeiten() override;

    QLabel* Image1;
    QLabel* Label4; // "Ansicht von innen"
    QGroupBox* Frame1;
    QComboBox* Combo1; // field
    QComboBox* Combo2; // sash kind
    QPushButton* Command4; // "Zuweisen"
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QPushButton* Command3; // "..."
    QPushButton* Command1; // "OK"
    QPushButton* Command2; // "Abbrechen"

    // What the main window calls: the editor shown modally over besitzer. True after "OK", with
    // e's texts as the user left them and the type picture's box handed in; false after
    // "Abbrechen" or the close box, texts unchanged.
    static bool Bearbeiten(QWidget* besitzer, Fenstertypeingabe& e);

public slots:
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    // Shows the front view as it stands in the dialog's own box.
    void bildZeigen();

    Fenstertypeingabe& e_;
    std::unique_ptr<BildflaecheBild> ansicht_;
    Bildflaeche* alteAnsicht_ = nullptr; // the front view box registered before the dialog, restored after it
};
