#pragma once
// The field division dialog "Feldaufteilung anpassen": the front view of the current window with
// the chosen field in red, the steps "<<--" and "-->>", the frames "Breite:" and "Höhe:" with
// "relativ" (%), "absolut" (mm) and "Restwert", "als Standard für diesen Typ speichen" and "OK".
// The work is Feldaufteilungsbearbeitung's; the dialog shows its state and forwards its buttons.
// Its picture box is the field division view the window builder draws into while the dialog is
// loaded. OK is the only way out.
#include "offers/Feldaufteilungsbearbeitung.h"
#include "ui/windowdialogs/BildflaecheBild.h"

#include <QDialog>

#include <cstdint>

class BildflaecheAnzeige;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmFeldaufteilung : public QDialog {
    Q_OBJECT
public:
    explicit FrmFeldaufteilung(QWidget* parent = nullptr);
    ~FrmFeldaufteilung() override;

    // The loaded dialog (loaded hidden, owned by besitzer's window, on first use) and its unload.
    static FrmFeldaufteilung& Geladen(QWidget* besitzer = nullptr);
    static bool IstGeladen();
    static void Entladen();
    // "Teilungsmaße" for the window of position idPosition, shown modally over besitzer.
    static void Zeigen(QWidget* besitzer, std::int32_t idPosition);

    Feldaufteilungsbearbeitung Arbeit;
    BildflaecheBild Bild{7000, 7000};

    BildflaecheAnzeige* Picture1;
    QLabel *Label1, *Label2, *Label7;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    QGroupBox *Frame1, *Frame4; // "Breite:", "Höhe:"
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6;
    QLineEdit *Text1, *Text2, *Text3, *Text4;

    // Shows the work's state: marked field, frames, the picture.
    void Anzeigen();

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

protected:
    void reject() override; // Escape: no way out but OK

private:
    void rahmenLesen();
};
