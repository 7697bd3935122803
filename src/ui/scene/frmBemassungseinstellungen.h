#pragma once
// "Bemaßungseinstellungen": which of the four sets of dimension chains the 3D view shows (seen
// from the front, from above, from the left, from the right). The check boxes start from the
// conservatory's four switches; "alle an" and "alle aus" only set the boxes. "OK" writes the
// boxes into the switches and rebuilds the whole conservatory, which draws the chains now on;
// "Abbrechen" and the close box change nothing.
#include <QDialog>

class CWintergarten;
class QCheckBox;
class QGroupBox;
class QPushButton;

class frmBemassungseinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit frmBemassungseinstellungen(CWintergarten& wintergarten, QWidget* parent = nullptr);

    // The main window's "Maßketteneinstellungen ändern": the dialog modal over the owner, the
    // view's camera kept over it, so the rebuild of "OK" does not move the view.
    static void Zeigen(CWintergarten& wintergarten, QWidget* besitzer);

    QGroupBox* Frame1;
    QCheckBox* Check1; // "von vorne"
    QCheckBox* Check2; // "von oben"
    QCheckBox* Check3; // "von links"
    QCheckBox* Check4; // "von rechts"
    QPushButton* Command2; // "alle aus"
    QPushButton* Command1; // "alle an"
    QPushButton* Command4; // "Abbrechen"
    QPushButton* Command3; // "OK"

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    void alleSetzen(bool an);
    CWintergarten& wintergarten_;
};
