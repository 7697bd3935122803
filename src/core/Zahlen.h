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

// An amount of money to whole cents, rounded as the number output rounds (half away from zero on
// the decimal value of 15 significant digits): the text of the result with two decimals is the
// text of the amount, so sums of rounded amounts add up as printed. What is no finite number stays
// as it is: an unknown amount never becomes 0.
double AufCent(double wert);

} // namespace Zahlen
