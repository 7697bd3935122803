#pragma once
// The pace of long work as a window shows it: opening a template, rebuilding the conservatory,
// rendering a print's views, saving. The model announces each piece of work (Beginnen … Ende,
// pieces nest), its progress (Wert, 1 … 100) and the moments between its steps (Takt). The
// progress window shows at the first Takt after the outermost piece has lasted Verzoegerung, so
// that quick work runs as it always did, without a window flashing up and without events between
// its steps; from then on, at a Takt at least Abstand after the last, the window answers: it is
// painted, and what the user gave meanwhile is dropped (the progress window takes only its own
// Abbrechen), so that no command runs inside the work or after it that nobody gave once the work
// was done.
//
// Long work is one thing at a time for the rest of the program too: what must not happen in its
// middle (a close of the main window, which unloads the data the work writes) is held with
// Nachher and runs once the outermost piece has ended. Work that can be ended without harm (an
// open, which puts back what it replaced) says so (AbbrechbarSetzen); the window's Abbrechen then
// ends it at its next step: Abgebrochen() turns true, and the work leaves its remaining steps out.
// Work the user does nothing but wait for (a print) answers from its start (AntwortendSetzen):
// before the progress window shows, too, the window answers at a Takt at least Abstand after the
// last answer, with paints and timers, and what the user gave meanwhile is dropped; at its end it
// answers once more, so that nothing the user gave during the work reaches what follows it (the
// print's next dialog, its preview). A close stays held for the end.
// Without a window the pace costs a clock reading per step.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class Fortschrittstakt {
public:
    using Uhr = std::chrono::steady_clock;

    // What a window adds; an empty member does nothing.
    struct Fenster {
        std::function<void(std::int32_t wert)> zeigen; // shows the progress window at wert (1 … 100)
        std::function<void()> schliessen;
        // Paints the windows and drops what the user gave meanwhile (but the progress window's
        // own Abbrechen).
        std::function<void()> antworten;
        // Paints the windows and runs their timers while no progress window shows, and drops
        // what the user gave meanwhile (work that answers from its start).
        std::function<void()> warten;
    };
    Fenster fenster;
    std::chrono::milliseconds Verzoegerung{500};
    std::chrono::milliseconds Abstand{40};

    void Beginnen();
    void Wert(std::int32_t wert);
    void Takt();
    // Ends the innermost piece; the window closes with the outermost (or, where the work
    // answered from its start without it, answers a last time), and what was held for its end
    // runs then, in order. An end without a beginning does nothing.
    void Ende();

    bool Laeuft() const { return tiefe_ > 0; }
    bool Sichtbar() const { return sichtbar_; }
    // Runs aktion once the running work has ended, at once when none runs.
    void Nachher(std::function<void()> aktion);

    // Whether the running work may be ended by the user (the window offers Abbrechen); returns
    // the value before (ModellUmgebung::AbbrechbarerAbschnitt sets and restores it).
    bool AbbrechbarSetzen(bool abbrechbar) { return std::exchange(abbrechbar_, abbrechbar); }
    bool IstAbbrechbar() const { return abbrechbar_ && tiefe_ > 0; }
    // Whether the running work answers from its start; returns the value before
    // (ModellUmgebung::AntwortenderAbschnitt sets and restores it).
    bool AntwortendSetzen(bool antwortend)
    {
        antwortete_ = antwortete_ || (antwortend && tiefe_ > 0);
        return std::exchange(antwortend_, antwortend);
    }
    // The user's Abbrechen: ends abbrechbar work at its next step; else nothing.
    void Abbrechen();
    // True from the user's Abbrechen until the work has ended.
    bool Abgebrochen() const { return abgebrochen_; }

    // The values shown map onto von … bis of the bar while one lives: a piece of work of several
    // parts gives each its stretch, and the bar moves on through all of them.
    class Bereich {
    public:
        Bereich(Fortschrittstakt& takt, std::int32_t von, std::int32_t bis);
        ~Bereich() { takt_.von_ = altVon_, takt_.bis_ = altBis_; }
        Bereich(const Bereich&) = delete;
        Bereich& operator=(const Bereich&) = delete;

    private:
        Fortschrittstakt& takt_;
        std::int32_t altVon_, altBis_;
    };

    // While one lives, the window names the work with text (a save's) in place of its own words,
    // which name a rebuild; the window reads it when it shows.
    class Benannt {
    public:
        Benannt(Fortschrittstakt& takt, std::string text) : takt_(takt), alt_(std::exchange(takt.text_, std::move(text))) {}
        ~Benannt() { takt_.text_ = std::move(alt_); }
        Benannt(const Benannt&) = delete;
        Benannt& operator=(const Benannt&) = delete;

    private:
        Fortschrittstakt& takt_;
        std::string alt_;
    };
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::int32_t tiefe_ = 0;
    std::int32_t wert_ = 1;
    std::int32_t von_ = 0, bis_ = 100;
    bool sichtbar_ = false;
    bool abbrechbar_ = false;
    bool antwortend_ = false;
    bool antwortete_ = false; // the running work answered from its start, for a while at least
    bool abgebrochen_ = false;
    std::vector<std::function<void()>> nachher_;
    Uhr::time_point beginn_{}, letzteAntwort_{};
};
