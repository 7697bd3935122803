#pragma once
// One box of a dialog, panel or point mode that types a number into the model, without its
// widget: the caption the user knows it by, the range it takes in its own unit, the reading of a
// typed text and the message that refuses one. The range comes from the bounds the model keeps
// for the member the box writes (Modellgrenzen), so a value a box takes is one a saved template
// opens with again.
#include "model/Modellgrenzen.h"

#include <optional>
#include <string>

struct Eingabefeld {
    std::string name;    // what the user sees beside the box ("Dicke der Balkonplatte")
    double unten, oben;  // inclusive, in the box's unit
    const char* einheit; // the box's unit after a number: " mm", " Grad" or ""
    // The range excludes `unten` itself: a size typed into the box must be more than 0, though
    // what older files hold may be 0.
    bool untenOffen = false;

    // The box of a member kept in the model's unit g, shown faktor times as large (1000 for
    // millimetres of a length kept in metres).
    static Eingabefeld Von(std::string name, const Modellgrenzen::Grenze& g, double faktor, const char* einheit);
    // The box of a member of a record kind, as Modellgrenzen::GrenzeVon names it.
    static Eingabefeld Von(std::string name, Modellgrenzen::Satz satz, const char* glied, double faktor,
                           const char* einheit);

    // The typed text as a number of the range, read as Zahlen::EingabeNormalform reads it (an
    // empty text as 0); none when it is no number, is ambiguous or lies outside.
    std::optional<double> Lesen(const std::string& text) const;
    // True when v, in the box's unit, is finite and within the range.
    bool Erlaubt(double v) const;
    // The German refusal naming the box and its range:
    // "Höhe der Unterkante der Balkonplatte: Bitte einen Wert zwischen -100000 und 100000 mm
    // eingeben.", with an open lower end "Dicke der Balkonplatte: Bitte einen Wert größer als 0 und
    // höchstens 100000 mm eingeben."
    std::string Meldung() const;
};
