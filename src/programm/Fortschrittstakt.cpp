#include "programm/Fortschrittstakt.h"

#include <algorithm>
#include <utility>

void Fortschrittstakt::Beginnen()
{
    if (tiefe_++ > 0) return;
    beginn_ = letzteAntwort_ = Uhr::now();
    wert_ = 1;
    antwortete_ = antwortend_;
}

void Fortschrittstakt::Wert(std::int32_t wert)
{
    const std::int32_t gemessen = von_ + (bis_ - von_) * std::clamp(wert, 0, 100) / 100;
    wert_ = std::clamp(gemessen, 1, 100);
    if (sichtbar_ && fenster.zeigen) fenster.zeigen(wert_);
}

void Fortschrittstakt::Takt()
{
    // Ended work winds down without answering: nothing the user gives reaches the program before
    // it is done.
    if (tiefe_ == 0 || abgebrochen_) return;
    const Uhr::time_point jetzt = Uhr::now();
    if (!sichtbar_) {
        if (jetzt - beginn_ < Verzoegerung) {
            // Work quicker than the delay runs without a progress window, and without events
            // between its steps but where it answers from its start.
            if (antwortend_ && jetzt - letzteAntwort_ >= Abstand && fenster.warten) {
                letzteAntwort_ = jetzt;
                fenster.warten();
            }
            return;
        }
        sichtbar_ = true;
        if (fenster.zeigen) fenster.zeigen(wert_);
    } else if (jetzt - letzteAntwort_ < Abstand) {
        return;
    }
    letzteAntwort_ = jetzt;
    if (fenster.antworten) fenster.antworten();
}

void Fortschrittstakt::Ende()
{
    if (tiefe_ == 0) return;
    // Work that answered from its start answers once more before it ends: what the user gave
    // since its last answer is dropped too, not delivered to what comes next. The work still runs
    // then, so a close given meanwhile waits for its end as at any answer.
    if (tiefe_ == 1 && antwortete_ && !sichtbar_ && fenster.warten) fenster.warten();
    if (--tiefe_ > 0) return;
    antwortete_ = false;
    if (sichtbar_ && fenster.schliessen) fenster.schliessen();
    sichtbar_ = false;
    abgebrochen_ = false;
    // What was held runs after the work, even when it holds more (its own long work).
    auto gehalten = std::exchange(nachher_, {});
    for (auto& aktion : gehalten) aktion();
}

void Fortschrittstakt::Nachher(std::function<void()> aktion)
{
    if (tiefe_ == 0) aktion();
    else nachher_.push_back(std::move(aktion));
}

void Fortschrittstakt::Abbrechen()
{
    if (IstAbbrechbar()) abgebrochen_ = true;
}

Fortschrittstakt::Bereich::Bereich(Fortschrittstakt& takt, std::int32_t von, std::int32_t bis)
    : takt_(takt), altVon_(takt.von_), altBis_(takt.bis_)
{
    // Nested stretches lie within the outer one.
    const std::int32_t breite = altBis_ - altVon_;
    takt.von_ = altVon_ + breite * von / 100;
    takt.bis_ = altVon_ + breite * bis / 100;
}
