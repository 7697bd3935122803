#pragma once
// One number box that checks what the user types, as the segment panel's boxes and the point
// modes' boxes run:
//   - typing checks the text on every change and shows it in its window's text colour (valid)
//     or red (refused); a refused box keeps the focus;
//   - Esc puts the value the box stands for back, with nothing to apply;
//   - Enter, or leaving the box, after typing either names a refused text once, until the user
//     types again, or hands a valid text over to be applied, once; leaving is judged after the
//     event that took the focus, and a box left with a refused text takes the focus back
//     (NachVerlassen);
//   - a command that uses the value takes a typed text first and waits while it is refused
//     (VorBefehl);
//   - a text the program fills in is no typing: nothing to apply and no verdict.
// The box's owner judges the text (its range may follow other boxes) and shows the message.
#include <QColor>
#include <QString>

#include <functional>

class QEvent;
class QLineEdit;
class QTabBar;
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

    // Before a command uses the value: a text typed since the last fill is left (verlassen:
    // applied when valid, named when refused), a refused one left before is named again (nennen).
    // False while the text stays refused; the box then has the focus and the command waits.
    bool VorBefehl(const std::function<void()>& verlassen, const std::function<void()>& nennen);

    // For a tab bar's event filter: whether the event would show another of its tabs (a left
    // click on another tab, the wheel). That takes the page with a box being typed in off the
    // screen, so the change waits as a command does (VorBefehl) while the box is refused.
    static bool ZeigtAnderenReiter(const QTabBar* reiter, const QEvent* ereignis);

    // For a box's event filter: on its focus-out, runs verlassen once the event that took the
    // focus has been dispatched, never inside it. A message shown there would run its modal loop
    // under a caller that need not survive it: the menu bar opening its menu for Alt+G, a
    // shortcut, a click. Nothing runs when by then the focus is back in the box, or stands in a
    // popup, the menu bar, another window or a dialog: from there it comes back to the box, or
    // the command chosen takes the text first (VorBefehl). When verlassen returns true (the
    // box's text stays refused) the box takes the focus back with its text selected, whatever
    // took it (Tab, Shift+Tab, a click into another box): the keys typed next correct this box,
    // never the control the focus went to; only a box refused itself keeps a focus it took.
    static void NachVerlassen(const QEvent* ereignis, QWidget* box, std::function<bool()> verlassen);
    // The same for this box (feld): verlassen names or applies the text, and a refused one keeps
    // the focus.
    void NachVerlassen(const QEvent* ereignis, std::function<void()> verlassen);
};
