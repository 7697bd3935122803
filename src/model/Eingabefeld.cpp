/*
 * Builds the number boxes of the dialogs from the bounds the model keeps for a member, scaled into
 * each box's unit, and uses that range both to read a typed text and to word the message that
 * refuses it.
 */
#include "model/Eingabefeld.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "platform/common/TalvError.h"

#include <cmath>

Eingabefeld Eingabefeld::Von(std::string name, const Modellgrenzen::Grenze& g, double faktor, const char* einheit)
{
    // The bounds are only multiplied by faktor: a bound of 0.5 m with faktor 1000 gives 500 mm;
    // untenOffen keeps its default false here.
    return {std::move(name), g.unten * faktor, g.oben * faktor, einheit};
}

Eingabefeld Eingabefeld::Von(std::string name, Modellgrenzen::Satz satz, const char* glied, double faktor,
                             const char* einheit)
{
    const Modellgrenzen::Grenze* g = Modellgrenzen::GrenzeVon(satz, glied);
    // An unknown glied throws instead of giving a box without a range.
    if (!g)
        throw TalvError(TalvErrorNr::Allgemein, std::string("Keine Grenzen für ") + glied, "Eingabefeld.Von");
    return Von(std::move(name), *g, faktor, einheit);
}

std::optional<double> Eingabefeld::Lesen(const std::string& text) const
{
    const std::string geprueft = Stringoperationen::EingabePruefen(text, unten, oben);
    // A result of "x" means EingabePruefen refused the text.
    if (geprueft == "x") return std::nullopt;
    try {
        const double v = Stringoperationen::TextZuZahl(geprueft);
        // Checked again because EingabePruefen gets no untenOffen: with an open lower end, a typed
        // unten passes it but fails here.
        if (Erlaubt(v)) return v;
    } catch (const TalvError&) {
        // no number: refused like one out of range
    }
    return std::nullopt;
}

bool Eingabefeld::Erlaubt(double v) const
{
    // With unten 0 and untenOffen set, 0 is refused and 0.1 taken; NaN and infinities always fail.
    return std::isfinite(v) && (untenOffen ? v > unten : v >= unten) && v <= oben;
}

std::string Eingabefeld::Meldung() const
{
    const auto tr = [](const char* text) { return Funktionen::Uebersetze(text); };
    // Each German piece is translated on its own and the numbers are put between the pieces.
    const std::string bereich = untenOffen ? tr("Bitte einen Wert größer als") + " " + Zahlen::ZahlAlsText(unten) + " " +
                                                 tr("und höchstens")
                                           : tr("Bitte einen Wert zwischen") + " " + Zahlen::ZahlAlsText(unten) + " " +
                                                 tr("und");
    return tr(name.c_str()) + ": " + bereich + " " + Zahlen::ZahlAlsText(oben) + einheit + " " + tr("eingeben.");
}
