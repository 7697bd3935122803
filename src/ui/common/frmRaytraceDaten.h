#pragma once
// Asks for the width of a picture rendered from the 3D view, shows the height that keeps the
// view's proportions, and whether light and shadow are calculated. The answers go into the
// caller's members (the main window keeps them), so they outlive the dialog: after "OK" result
// is true and the three values are set; every other way of closing sets result false and leaves
// the values of the last confirmed use.
#include <QDialog>
#include <QSize>

#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The caller's members the dialog answers into.
struct Bildgroessenwahl {
    bool& result;
    std::int32_t& BildBreite;
    std::int32_t& BildHoehe;
    bool& Bildraytracen;
};

class frmRaytraceDaten : public QDialog {
    Q_OBJECT
public:
    static constexpr double MinBreite = 50;
    static constexpr double MaxBreite = 2048;

    // ansicht: the size of the 3D view the picture is rendered from.
    frmRaytraceDaten(Bildgroessenwahl antworten, QSize ansicht, QWidget* parent = nullptr);

    // The height shown for a width: width × view height ÷ view width in whole pixels, halves
    // rounded to even ("0" for a view without width).
    static QString HoeheZu(double breite, QSize ansicht);

    QGroupBox* Frame1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit *Text1, *Text2;
    QGroupBox* Frame2;
    QCheckBox* Check1;
    QPushButton *Command1, *Command2;

public slots:
    void Text1_Change();
    void Command2_Click();
    void Command1_Click();

private:
    Bildgroessenwahl antworten_;
    QSize ansicht_;
};
