#pragma once
// "Verzerrung": widens or narrows the view angle of the main 3D view in steps; each step also
// moves the eye towards the model's origin or away from it, which strengthens or weakens the
// vanishing-point distortion. "Reset" goes back to the camera found at opening, "Optimal" fits the
// overview. However the dialog closes (OK, close box, Esc), the camera then standing is stored as
// the conservatory's camera, from which the caller loads the view again.
#include <QDialog>

#include <array>

class CWintergarten;
class O2CPlayer;
class QLabel;
class QLineEdit;
class QPushButton;

class frmFluchtpunkt : public QDialog {
    Q_OBJECT
public:
    // player: the main 3D view whose camera the steps change; wintergarten: where closing stores
    // the camera (none: nothing is stored).
    frmFluchtpunkt(O2CPlayer& player, CWintergarten* wintergarten, QWidget* parent = nullptr);

    // The main window's "anpassen...": the dialog at the top right corner of the 3D view (ansicht;
    // none: centred on the owner), modal; afterwards the view shows the stored camera again.
    static void Zeigen(O2CPlayer& player, CWintergarten* wintergarten, QWidget* besitzer, QWidget* ansicht);

    QPushButton* Command19; // "- -"
    QPushButton* Command17; // "-"
    QLineEdit* Text8;       // the view angle's tangent, two decimals
    QLabel* Label2;         // "°"
    QPushButton* Command16; // "+"
    QPushButton* Command18; // "++"
    QLabel* Label3;
    QPushButton* Command1;  // "Reset"
    QPushButton* Command3;  // "Optimal"
    QPushButton* Command2;  // "OK"

    // The step factors: the tangent is multiplied by the first, the eye's coordinates divided by
    // the second ("+" widens, "-" narrows the angle).
    static constexpr double Weiter = 1.075, WeiterAuge = 1.05;
    static constexpr double VielWeiter = 1.15, VielWeiterAuge = 1.1;

public slots:
    void Command16_Click();
    void Command17_Click();
    void Command18_Click();
    void Command19_Click();
    void Command1_Click();
    void Command3_Click();
    void Command2_Click();

    // Every way of closing runs through here: the camera is stored first.
    void done(int ergebnis) override;

private:
    // The camera's eight values: Px, Py, Pz, EyeX, EyeY, EyeZ, tanw and par.
    struct Kamera {
        std::array<float, 7> werte{};
        bool par = false;
    };
    Kamera lesen() const;
    void schreiben(const Kamera& k);
    // Wider: tanw × faktor, then the eye ÷ augenfaktor; narrower: tanw ÷ faktor, the eye ×
    // augenfaktor. The reference point and the projection stay.
    void schritt(double faktor, double augenfaktor, bool weiter);
    void winkelZeigen(float tanw);

    O2CPlayer& player_;
    CWintergarten* wintergarten_;
    Kamera beimOeffnen_;
};
