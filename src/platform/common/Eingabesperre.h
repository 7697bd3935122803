#pragma once
// Work the user does nothing but wait for (a print, a save) answers while it runs: its windows
// are painted and its timers run between its steps. What the user gives meanwhile (keys, clicks,
// the wheel, shortcuts) is dropped, not held back: input held back (Qt's
// ExcludeUserInputEvents) is delivered once the work ends, to whatever has the focus then (the
// next dialog, the preview), as a command nobody gave then. While an Eingabesperre lives, such
// input is taken out on its way to any window, but where the work lets it through (its progress
// window's Abbrechen, once the window has shown).
#include <QEvent>
#include <QObject>

#include <functional>

namespace platform {

// What a user gives with mouse, keyboard, pen or touch, shortcuts included (their events go to
// the action, not to a window).
bool istBenutzereingabe(QEvent::Type typ);

class Eingabesperre : public QObject {
public:
    // durchlassen says which input its receiver keeps; none: all is dropped.
    explicit Eingabesperre(std::function<bool(QObject*, QEvent*)> durchlassen = {});
    ~Eingabesperre() override;
    Eingabesperre(const Eingabesperre&) = delete;
    Eingabesperre& operator=(const Eingabesperre&) = delete;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    std::function<bool(QObject*, QEvent*)> durchlassen_;
};

// The window answers within work the user waits for: the events that are there are handled, and
// what the user gave meanwhile is dropped.
void ohneEingabeAntworten();

} // namespace platform
