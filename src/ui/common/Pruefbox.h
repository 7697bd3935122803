#pragma once
// One number box that checks what the user types, as the segment panel's boxes and the point
// modes' boxes run:
//   - typing checks the text on every change and shows it in its window's text colour (valid)
//     or red (refused); a refused box keeps the focus;
//   - Esc puts the value the box stands for back, with nothing to apply;
//   - Enter, or leaving the box, after typing either names a refused text once, until the user
//     types again, or hands a valid text over to be applied, once;
//   - a text the program fills in is no typing: nothing to apply and no verdict.
// The box's owner judges the text (its range may follow other boxes) and shows the message.
#include <QColor>
#include <QString>

class QLineEdit;
class QWidget;

class Pruefbox {
public:
    enum class Pruefung { Keine, Gueltig, Ungueltig };
    // What Enter or leaving the box comes to.
    enum class Abschluss { Nichts, Melden, Anwenden };

    QLineEdit* feld = nullptr;
    Pruefung pruefung = Pruefung::Keine;
    bool bearbeitet = false; // typed (or taken over) since the last fill or apply
    QString gefuellt;        // the program's text last filled in

    // The program's text in the box, without a check; the box has nothing to apply afterwards.
    void Fuellen(const QString& text);
    // Esc: wert, the value the box stands for, back in the box, with nothing to apply. True when
    // the text changed, so that its owner judges it again (Pruefen).
    bool Zuruecknehmen(const QString& wert);
    // The verdict on the text just typed, in the box's colour.
    void Pruefen(bool gueltig);
    // A verdict in the box's colour (Keine: the colour of its window's text).
    void Zeigen(Pruefung p);
    // The text colour of a verdict on a value shown in `umgebung` (Keine: the colour of its
    // text), for a value shown outside a box (a grid's cell) to look as a box would.
    static QColor Farbe(Pruefung p, const QWidget* umgebung);
    // Enter or leaving: Melden for a refused typed text (once), Anwenden for a valid one (once),
    // else Nichts.
    Abschluss Abschliessen();
};
