#pragma once
// The roof field sizes of one division of a segment: the user gives fields their sizes in whole
// millimetres while one chosen field takes what is left of the reference size. One window for
// both directions; frmFeldaufteilungBreite ("Feldbreiten", from the left) and
// frmFeldaufteilungTiefe ("Feldtiefen", from the front) only choose the direction. The sizes
// are edited in a copy and written to the segment, which is rebuilt, on each "OK".
#include "model/Dachfeldteilung.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class CSegment;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DachfeldgroessenDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally over owner for the division wo ("mitte", "links", "rechts") of
    // segment with the reference size Gesamt (m), saving the camera before and restoring it
    // after. Opens nothing, and returns false, when the division has fewer than two fields, wo
    // is unknown or Gesamt is not above 0.
    static bool Zeigen(QWidget* owner, Dachfeldteilung::Richtung richtung, CSegment& segment, double Gesamt,
                       const std::string& wo);

    // The dialog on sizes from Dachfeldteilung::Startgroessen (which must not be empty).
    DachfeldgroessenDialog(QWidget* owner, Dachfeldteilung::Richtung richtung, CSegment& segment, double Gesamt,
                      const std::string& wo, std::vector<double> groessen);

    const Dachfeldteilung::Richtung richtung;
    const double Gesamt; // m
    const std::string wo;
    std::vector<double> Teilungsvariable; // the sizes being edited (mm), one a field

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QComboBox* Combo1; // the field to set
    QComboBox* Combo2; // the field that takes the rest
    QLineEdit* Text1;
    QPushButton* Command1; // "Zurück"
    QPushButton* Command2; // "OK"

public slots:
    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    static void eintrag(QComboBox* combo, std::int32_t feld);
    static std::int32_t feldVon(const QComboBox* combo);
    double groesse(std::int32_t feld) const;

    CSegment& segment_;
};
