#pragma once
// The segment choice "Segmentauswahl": six picture lists from Segment.ini (middle, end and corner
// models for each side), the extra turn of each side and the forward offset. It only chooses;
// SegmentAusWahlHinzufuegen adds the choice to the conservatory.
#include "model/Segmentwahl.h"

#include <QDialog>

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSegmentwahl : public QDialog {
    Q_OBJECT
public:
    explicit frmSegmentwahl(QWidget* besitzer);

    // Shows the dialog modally over besitzer: the chosen model with its side, extra angle and
    // offset, or nothing when it was cancelled.
    static std::optional<Segmentwahl::Wahl> Waehlen(QWidget* besitzer);

    QGroupBox *Frame1, *Frame2;
    QWidget* Frame3; // holds the offset box, without caption or border
    QLabel *Label6, *Label1, *Label5, *Label11, *Label10, *Label9;
    QListWidget *ListViewLinksMitte, *ListViewLinksEnde, *ListViewLinksEcke;
    QListWidget *ListViewRechtsMitte, *ListViewRechtsEnde, *ListViewRechtsEcke;
    QLabel *Label38, *Label3, *Label39, *Label4, *Label36, *Label37;
    QLineEdit *Text1, *Text2, *Text3;
    QPushButton *Command1, *Command2;

    // The six lists in the order of Segmentwahl::Listen().
    std::array<QListWidget*, 6> Listen() const;
    // The choice OK made (empty until then).
    std::optional<Segmentwahl::Wahl> Ergebnis;

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Form_Load();
    // Fills list number i; returns the faults met, for one message after all lists.
    std::vector<std::string> FuelleListView(int i);
    void AlleNothingAusser(QListWidget* liste);
    // Names a refused text of box; true then.
    bool Bereichspruefung(QLineEdit* box);
};

// What the segment panel's button and the menu item call: the choice dialog over besitzer, then
// the chosen model added at its end of the program's conservatory. True when a segment was added.
bool SegmentAusWahlHinzufuegen(QWidget* besitzer);
