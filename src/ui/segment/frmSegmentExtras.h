#pragma once
// "Segment-Funktionen": switches single parts of one segment on and off and sets the ventilation
// flap of each roof field. Every change is rebuilt at once while the dialog stays open; it has
// one close button. With no segment every control is disabled.
#include <QDialog>

#include <array>
#include <cstdint>

class CSegment;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmSegmentExtras : public QDialog {
    Q_OBJECT
public:
    // Saves the camera, shows the dialog modally over owner on segment (may be null) and
    // restores the camera when it has closed.
    static void Zeigen(QWidget* owner, CSegment* segment);

    frmSegmentExtras(QWidget* owner, CSegment* segment);

    // Chooses roof field n (0 = none): outlines it and shows its flap.
    void DachfeldWaehlen(std::int32_t n);
    std::int32_t AktuellesDachfeld() const { return aktuellesDachfeld_; }

    // The last place on the screen (twips); the first showing in a run opens at 0, 0.
    static inline std::int32_t SegmentExtrasLeft = 0;
    static inline std::int32_t SegmentExtrasTop = 0;

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4;
    std::array<QCheckBox*, 11> Anzeige{}; // the display switches, in SegmentExtras::Schalterliste order
    QPushButton* Command2; // "<-"
    QLabel* Label1;
    QPushButton* Command3; // "->"
    QCheckBox* Check1;     // "darstellen"
    std::array<QRadioButton*, 6> Option{}; // Option1 … Option6
    QPushButton* Command1; // "Schliessen"

    // The display switch by its control name ("Check2", "ChkGlas", …).
    QCheckBox* Schalter(const char* name) const;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Check1_Click();
    void Option_Click();
    void done(int r) override;

private:
    QGroupBox* rahmen(const char* name, const char* titel);
    void klappenteilBauen();
    void anzeigeClick(std::size_t i);
    std::int32_t gewaehlteArt() const;
    void klappeEinbauen(std::int32_t art);
    void steuerelementeFreigeben();
    std::int32_t feldanzahl() const;

    CSegment* segment_;
    std::int32_t aktuellesDachfeld_ = 0;
};
