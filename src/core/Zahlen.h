#pragma once
// The conversions the program's arithmetic depends on, in one place: whole numbers rounded
// halves to even, floor and truncation, the leading-number rule, texts to numbers and truth
// values in the current locale kind, and number output with fixed decimals.
//
// Locale kind: whether typed and stored numbers use a decimal point or a decimal comma. By
// default it follows the C++/Qt locale at every call (QLocale(): a locale whose decimal
// separator is "," is a comma locale, every other one a point locale, so a German locale gives
// Komma and "C"/English give Punkt). SetzeDezimalArt fixes it, for tests and for a user who
// wants the other kind; DezimalArtVomSystem returns to following the locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zahlen {

// pi as the program fixes it for every conversion between degrees and radians.
inline constexpr double PI_PROGRAMM = 3.14159275180032;

enum class DezimalArt { Punkt, Komma };

void SetzeDezimalArt(DezimalArt art);
void DezimalArtVomSystem();
DezimalArt AktuelleDezimalArt();
// "." or "," for the current kind.
char Dezimalzeichen();

// Whole-number conversion, halves to even (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). A value outside
// the target range or not a number raises TalvError 6 (overflow).
std::int32_t CLng(double wert);

// The whole millimetres a length in metres is shown with in boxes, lists and messages and priced
// with (the segment panel, messages, calculation, offer); a dimension line states its length by
// Masszahl instead. The length is first taken to a hundredth of a millimetre, so that the noise of
// its arithmetic (a width as the difference of two coordinates, a single-precision value widened)
// decides nothing, and then rounded halves away from zero, as amounts are: 1.2345 m shows 1235
// whether it was computed as 1.23449999999 or as 1.23450000001, and -0.0005 m shows -1. Out of
// range as CLng.
std::int32_t Millimeter(double meter);
// The same whole number as a double, for a stored size beyond what an int32 holds (a value no box
// takes, kept by a row its model does not use); not a number stays one.
double GanzeMillimeter(double meter);
// The whole millimetres a dimension line states, every part of a chain and every overall line of
// a picture or dialog alike: its own length alone, first taken to a hundredth of a millimetre as
// by Millimeter (so the noise of its arithmetic decides nothing), then by the whole-number
// conversion, a half to the even neighbour: 62,5 | 187,5 mm read 62 | 188, 2000,5 reads 2000 on
// every line it is the length of, each of four fields of 203,125 mm 203, each of seven parts of
// 1/7 m 143. Equal lengths read equal; the parts need not add up to the overall line over them.
// The offer's calculation writes a window's width and height by it too, as the window's pictures
// state them. A box, a list or a price shows the same length by Millimeter (2000,5 shows 2001
// there). Out of range as CLng.
std::int32_t Masszahl(double meter);
// The rule of Millimeter for a number of any unit (square or cubic millimetres): first to a
// hundredth, then halves away from zero. GanzeMillimeter(m) is GanzeEinheiten(m * 1000).
double GanzeEinheiten(double wert);

// A value as it is stored where its decimals are fixed, by the rule of GanzeEinheiten one place
// further down: first to a hundredth of its last decimal, then halves away from zero, so the noise
// of its arithmetic (a single-precision size widened, a product of prices) decides nothing. The
// result is the double nearest to that decimal, which prints back as it. No number and the
// infinities stay as they are.
double AufStellenGerundet(double wert, int nachkommastellen);
// A size in millimetres as it is stored: to the tenth of a millimetre (1850.00000357628 is 1850).
double Zehntelmillimeter(double mm);
// An amount as it is stored: to the cent (976.720003461906 is 976.72).
double Centbetrag(double betrag);

// Largest whole number not above the value (Int(-1.5) = -2).
double Int(double wert);
// The value with its fraction cut off (Fix(-1.5) = -1).
double Fix(double wert);

// Leading-number rule: the longest number at the start of the text, "." as decimal point,
// leading blanks skipped, an optional sign and exponent. A text with no number there gives 0
// ("?", "-", "abc").
double Val(std::string_view text);

// The locale's conversion of a text to a number: blanks around it and a sign are allowed, the
// decimal separator is that of the current kind, an exponent ("1,5E3") is read. Thousands
// separators are not: callers hand over normal-form texts, which have none. A text that is no
// number raises TalvError 13, one too large for a double TalvError 6.
double CDbl(std::string_view text);
// The same test without raising: the number CDbl gives, or nothing where CDbl raises (a text that
// is no number, or one too large). For lookups that try a text as a number on every call.
std::optional<double> AlsZahl(std::string_view text);

// A number as a user types it into a box, read as a reader of the current kind reads it, in the
// normal form CDbl reads: blanks around it dropped, the kind's decimal separator, no thousands
// separators. None when the text is no number or could be read as two different numbers.
//
// With a decimal comma (German) the rule is as follows; with a decimal point it is the same with
// "." and "," exchanged, so an English reader's "12,000" is twelve thousand.
//   - "," is the decimal separator, at most once: "12,5" is 12,5.
//   - "." groups thousands where every "." is followed by exactly three digits, the first group
//     has one to three digits and does not begin with 0, and all of it stands before the ",":
//     "12.000" is 12000, "1.234.567" 1234567, "1.234,5" 1234,5. The program's own lists group
//     thousands so, and a German reader reads them so.
//   - Otherwise a single "." with no "," is a decimal point, which typing allows as well as the
//     comma: "12.5", "0.125" and "12.0000" cannot be thousands, so they are 12,5, 0,125 and 12.
//   - An exponent follows only digits and the kind's own decimal separator ("1,5E3"): "1.000E2"
//     reads as 1000E2 to one reader and as 1E2 to another, so it is refused, as are "1.234e3"
//     and "1.234,5e1".
//   - Anything else is refused: "1.2.3", "1.23,4", "1,2,3", "12abc", "12 000".
// Only typed texts are read so: numbers stored in files and databases keep their own reading
// (CDbl after the normal form of Stringoperationen), where "12.000" written with a decimal point
// is 12.
std::optional<std::string> EingabeNormalform(std::string_view text);

// Conversion of a text to a truth value: "True"/"False"/"Wahr"/"Falsch" in any letter case, or
// a number (CDbl), which is true when not 0. Anything else raises TalvError 13, "?" included.
bool CBool(std::string_view text);

// A number with exactly `nachkommastellen` decimals (0 to 15), at least one digit before the
// separator, no thousands separator, rounded half away from zero on the decimal value: the
// value is first taken to `stellen` significant digits (15 for a double, 7 for a single), so
// 1.005 entered as text comes out as 1,01 and not as the binary 1,00. `trenner` is the decimal
// separator. A result that rounds to zero carries no minus sign.
std::string FormatFest(double wert, int nachkommastellen, char trenner, int stellen = 15);
// The same with the current kind's separator; a float keeps its own precision (7 digits).
std::string FormatMuster(double wert, int nachkommastellen);
std::string FormatMuster(float wert, int nachkommastellen);

// The shortest text of a number as the program shows and stores it: a double with up to 15
// significant digits, a float with up to 7 (so 0.3f gives "0,3" and not "0,300000011920929"),
// no trailing zeros, the current kind's separator, an exponent from 1E+15 (1E+07 for a float)
// and below 1E-04 written "1E+20", "1,5E-05". Zero has no sign. The text of an infinity or of
// no number is the C library's; callers that may meet one refuse it before.
std::string ZahlAlsText(double wert);
std::string ZahlAlsText(float wert);

// German output with thousands grouping: FormatDeutsch(1234.5, 2) = "1.234,50".
std::string FormatDeutsch(double wert, int nachkommastellen);
// An amount as lists and labels show it: two decimals and thousands grouped in the current kind
// ("1.234,50" with a decimal comma, "1,234.50" with a decimal point).
std::string FormatBetrag(double wert);

} // namespace Zahlen
