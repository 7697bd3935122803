#pragma once
// The pace of long work as a window shows it: opening a template, rebuilding the conservatory.
// The model announces each piece of work (Beginnen … Ende, pieces nest), its progress (Wert, 1 …
// 100) and the moments between its steps (Takt). The progress window shows at the first Takt
// after the outermost piece has lasted Verzoegerung, so that quick work runs as it always did,
// without a window flashing up and without events between its steps; from then on, at a Takt at
// least Abstand after the last, the window processes its pending events (paint, expose; user
// input waits until the work is done), so that it stays painted however long the work takes. A
// window plugs in what it shows; without one the pace costs a clock reading per step.
#include <chrono>
#include <cstdint>
#include <functional>

class Fortschrittstakt {
public:
    using Uhr = std::chrono::steady_clock;

    // What a window adds; an empty member does nothing.
    struct Fenster {
        std::function<void(std::int32_t wert)> zeigen; // shows the progress window at wert (1 … 100)
        std::function<void()> schliessen;
        std::function<void()> antworten; // processes the window's pending events, no user input
    };
    Fenster fenster;
    std::chrono::milliseconds Verzoegerung{500};
    std::chrono::milliseconds Abstand{40};

    void Beginnen();
    void Wert(std::int32_t wert);
    void Takt();
    // Ends the innermost piece; the window closes with the outermost. An end without a beginning
    // does nothing.
    void Ende();

    bool Laeuft() const { return tiefe_ > 0; }
    bool Sichtbar() const { return sichtbar_; }

private:
    std::int32_t tiefe_ = 0;
    std::int32_t wert_ = 1;
    bool sichtbar_ = false;
    Uhr::time_point beginn_{}, letzteAntwort_{};
};
