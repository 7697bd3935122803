#pragma once
// "Fassaden-Funktionen": the number of elements of a facade, the width and the floor level of one
// element, and its masonry wall base. Every button acts at once through FassadenFunktionen; the
// dialog has one close button.
//
// The wall boxes check their text as it is typed (red while refused) and apply it on Enter, on
// leaving the box and on closing; a refused text shows "Ungültiger Wert !" once, keeps the focus
// and changes nothing.
#include <QDialog>
#include <QPoint>

#include <array>
#include <memory>
#include <string>

class CFassade;
class CFassadenelement;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace FassadenFunktionen { struct Mauereingabe; enum class Mauerfeld; }

class frmFassadenelement : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally on the element of the facade, with the camera saved before and put
    // back afterwards.
    static void Zeigen(QWidget* eltern, CFassade& fassade, CFassadenelement& element);
    // The positions tab's "Funktionen": the dialog on the marked facade element; false, and no
    // dialog, when no element is marked or the conservatory has no segment.
    static bool Zeigen(QWidget* eltern);

    // The screen position the dialog had when it was last closed; the first showing of a run
    // opens at the top-left corner.
    static QPoint FassadenelementPosition;

    frmFassadenelement(CFassade& fassade, CFassadenelement& element, QWidget* parent = nullptr);

    CFassade* Fassade;                   // not owned
    CFassadenelement* fassadenelement;   // not owned; element 1 after the count changed

    // What a click on "+" of the element count does (also headless through FassadenFunktionen).
    void command2click();

    QGroupBox *Frame1, *Frame3;
    QLabel *Label1, *Label20, *Label2, *Label3, *Label4, *Label21, *Label5, *Label6;
    QLabel *Label14, *Label22, *Label13, *Label12;
    QPushButton *Command3, *Command2, *Command6, *Command5, *Command4, *Command7;
    QPushButton *Command9, *Command10, *Command11, *Command8, *Command1;
    QCheckBox *Check3, *Check5, *Check6;
    QLabel *Label8, *Label9, *Label11, *Label10, *Label17, *Label16, *Label7, *Label15;
    QLineEdit *Text1, *Text2, *Text3;

    void Form_Load();
    void Command3_Click();
    void Breite_Click(double Diff);
    void Hoehe_Click(double Diff);
    void Check3_Click();
    void Feldinnenmass_Click();
    void Text_Change(QLineEdit* box);
    // Applies the box's text when it was edited since it was last applied.
    void Text_Anwenden(QLineEdit* box);
    void Command1_Click();

protected:
    // Closing, by the button, the title bar or Esc, applies what is still typed.
    void done(int r) override;

private:
    void aufbauen();
    void anzeigenBreite();
    FassadenFunktionen::Mauereingabe eingabe() const;
    QLineEdit* box(FassadenFunktionen::Mauerfeld feld) const;
    // Builds the wall from the boxes; a refused box gets the message, the focus and its red text.
    bool mauerBauen(bool alsAenderung);
    void abgelehnt(FassadenFunktionen::Mauerfeld feld);
    void faerben(QLineEdit* box, bool gueltig);
    bool allesAnwenden();

    std::array<bool, 3> bearbeitet_{}; // Text1, Text2, Text3 edited since last applied
    bool meldungOffen_ = false;
};
