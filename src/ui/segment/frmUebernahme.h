#pragma once
// "Datenübernahme": proposes one depth or height of the marked segment, taken from the neighbour
// on the left or on the right or worked out for a roof pitch (Wertuebernahme). The dialog changes
// no model; the segment panel writes the proposal into its box as a typed value and applies it.
#include <QDialog>

#include <optional>
#include <string>

class CSegment;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmUebernahme : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally under the panel row of the "..." button knopf, right-aligned with
    // it, for the value named wert of the conservatory's marked segment. The proposal in
    // millimetres as the panel box takes it, or nothing after "Abbrechen", after "OK" with no
    // option chosen, or when no segment is marked.
    static std::optional<std::string> Zeigen(QWidget* eltern, const std::string& wert, QWidget* knopf);

    frmUebernahme(const CSegment& segment, const std::string& wert, QWidget* parent = nullptr);

    std::string wert;
    std::optional<std::string> Ergebnis; // set by OK

    QLabel *Label1, *Label2;
    QRadioButton *Option1, *Option2, *Option3;
    QLineEdit* Text1;
    QFrame* Line1;
    QPushButton *Command2, *Command1;

    // Places the dialog under the row of knopf, its right edge at the button's right edge.
    void Platzieren(QWidget* knopf);
    void Command1_Click();
    void Command2_Click();
    void Text1_GotFocus();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    const CSegment& segment_;
};
