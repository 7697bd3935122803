#pragma once
// The glazing-bar measure dialog "Sprossenmaße anpassen": the front view of the current window
// with a rectangle on every bar of one glazing-bar accessory; a click picks a bar (red) and shows
// its scroll bar, above the window for a bar standing upright, at its right for one lying across.
// Dragging the thumb shows the distances to the window's outer edges; releasing it, an arrow
// (1 mm) or the track (10 mm) moves the bar, writes it and rebuilds the window. The work is
// Sprossenbildbearbeitung's. The picture box is the glazing-bar view the window builder draws
// into while the dialog is loaded.
#include "offers/Sprossenbildbearbeitung.h"
#include "ui/windowdialogs/BildflaecheBild.h"

#include <QDialog>

#include <cstdint>
#include <string>

class BildflaecheAnzeige;
class QLineEdit;
class QPushButton;
class QScrollBar;

class frmSprossenbild : public QDialog {
    Q_OBJECT
public:
    explicit frmSprossenbild(QWidget* parent = nullptr);
    ~frmSprossenbild() override;

    // The loaded dialog (loaded hidden, owned by besitzer's window, on first use) and its unload.
    static frmSprossenbild& Geladen(QWidget* besitzer = nullptr);
    static bool IstGeladen();
    static void Entladen();
    // "Sprossenmaße..." for accessory row zubehoerId of position positionsId, whose bars lie in
    // the field feldOrt; shown modally over besitzer. The window was built by the caller.
    static void Zeigen(QWidget* besitzer, std::int32_t positionsId, std::int32_t zubehoerId,
                       const std::string& feldOrt);

    Sprossenbildbearbeitung Arbeit;
    BildflaecheBild Bild{10000, 10000};

    BildflaecheAnzeige* Picture1;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command3; // "OK"

    // True while the dialog itself sets a scroll bar's range and value: its changes move nothing.
    bool ScrollSperre = false;

    // Activate: no point selected, the bars marked.
    void Aktivieren(std::int32_t positionsId, std::int32_t zubehoerId, const std::string& feldOrt);

public slots:
    void Picture1_Click(float x, float y);
    void Scroll(QScrollBar* schieber, int wert);
    void Change(QScrollBar* schieber, int wert);
    void Command3_Click();

private:
    void schieberZeigen();
    // The thumb's place in millimetres: VScroll1 runs from the pane's upper side down.
    int millimeter(QScrollBar* schieber, int wert) const;
};
