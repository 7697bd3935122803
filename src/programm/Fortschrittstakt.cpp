#include "programm/Fortschrittstakt.h"

#include <algorithm>

void Fortschrittstakt::Beginnen()
{
    if (tiefe_++ > 0) return;
    beginn_ = letzteAntwort_ = Uhr::now();
    wert_ = 1;
}

void Fortschrittstakt::Wert(std::int32_t wert)
{
    wert_ = std::clamp(wert, 1, 100);
    if (sichtbar_ && fenster.zeigen) fenster.zeigen(wert_);
}

void Fortschrittstakt::Takt()
{
    if (tiefe_ == 0) return;
    const Uhr::time_point jetzt = Uhr::now();
    if (!sichtbar_) {
        // Work quicker than the delay runs as before, without events between its steps.
        if (jetzt - beginn_ < Verzoegerung) return;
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
    if (tiefe_ == 0 || --tiefe_ > 0) return;
    if (sichtbar_ && fenster.schliessen) fenster.schliessen();
    sichtbar_ = false;
}
