#pragma once
// Small free helpers for the texts that settings files, databases and input boxes hand the
// program: numbers and truth values from texts, numbers for display, range checks of typed
// values, and cleaning and splitting of file paths. No state of their own.
//
// Number texts may be written with a decimal comma or point, whoever wrote them. The "normal
// form" of such a text uses the current locale kind's separator (Zahlen::AktuelleDezimalArt)
// and at most one of it; every number text goes through it before conversion.
//
// Paths: the program builds paths with "/" and older data holds "\"; the path helpers accept
// both as the separator. The few functions that take controls live in
// ui/common/StringoperationenDialoge.h.
#include <cstdint>
#include <string>
#include <vector>

namespace Stringoperationen {

// The normal form of a number text: "" gives "0"; in a point locale the first "," becomes "."
// and a text that still holds a "," gives "0"; in a comma locale the same with "." and ",".
// Nothing else is touched.
std::string PunktZuKomma(const std::string& text);

// "", "?", ".", "," and "-" give 0; any other text the locale's conversion of its normal form.
// A text that is no number raises TalvError 13 for the caller to handle.
double TextZuZahl(const std::string& text);

// False for exactly "", "?", "0", "FALSE", "false", "False", "FALSCH", "falsch", "Falsch";
// true for every other text (letter case and blanks count: "FaLsCh" and " 0" are true).
bool TextZuBoolean(const std::string& text);

// A negative value or one that is not a finite number is first set to 0 in the caller's
// variable; the result is the value with the pattern "0.00".
std::string FormatZweiNachkomma(float& wert);

// Decimals 0 to 4 give the patterns "0", "0.0", "0.00", "0.000", "0.0000" (rounded, the locale
// kind's separator, no thousands separator); any other count gives "".
std::string FormatNachkomma(std::int32_t nachkommastellen, float wert);

// A text typed into a box as a number, read as Zahlen::EingabeNormalform reads it ("12.000" is
// 12000 with a decimal comma); "" and a text of blanks, which looks empty, give 0. A text that is
// no number, or an ambiguous one ("1.2.3"), raises TalvError 13. Stored numbers are read with
// TextZuZahl instead.
double EingabeZuZahl(const std::string& text);

// Range check of a typed value: when text, read as EingabeZuZahl reads it, is a number between
// minimum and maximum (both included) its normal form (Zahlen::EingabeNormalform, "0" for "" and
// for blanks) is returned; otherwise "x". Never raises. The variants on a control, which also give
// it the focus when the check fails, are in ui/common/StringoperationenDialoge.h.
std::string EingabePruefen(const std::string& text, double minimum, double maximum);

// The part after the last separator; "" when the path has none.
std::string DateinameAusPfad(const std::string& pfad);
// The path up to and including the last separator that stands before its last character:
// "C:\a\b\" and "C:\a\b" give "C:\a\", "/a/b/" gives "/a/"; "" when there is none ("C:\").
std::string UebergeordnetesVerzeichnis(const std::string& pfad);
// The part before the last "."; "" when the text has no ".".
std::string OhneDateiendung(const std::string& text);
// A file name with the ending appended unless it ends so already (in any case): "Haus" and
// "Haus.ACO" for ".aco" give "Haus.aco" and "Haus.ACO" (platform::mitEndung). A name a save
// dialog gave is named by platform::getippteDatei, which drops its blanks at the end first.
std::string MitEndung(const std::string& datei, const std::string& endung);

// Cleans a path for this system:
//   - every "\" becomes "/";
//   - every run of separators ("/" or "\", mixed) becomes one "/";
//   - except a path that begins with two backslashes (a network path written the old way):
//     it begins with "//" afterwards, however many separators followed.
// So "C:\a\\b\\" gives "C:/a/b/", "/" followed by "\" gives "/", "\\\srv\x" gives "//srv/x"
// and "//srv" gives "/srv". An empty path stays empty. The variable passed is cleaned too; a
// temporary takes the const overload.
std::string PfadBereinigen(std::string& pfad);
std::string PfadBereinigen(const std::string& pfad);

// "a" to "z" become "A" to "Z"; every other character (umlauts too) stays.
std::string GrossBuchstaben(const std::string& text);

// The lines of text broken between words so that none is longer than breite characters (UTF-8
// characters, not bytes): each line break of the text ("\r\n" or "\n") ends a line (one at its
// end adds no empty line), blanks between words shrink to one, and a word longer than a line is
// split across lines. Every character but those blanks is kept, in order. An empty text gives
// one empty line.
std::vector<std::string> Umbrechen(const std::string& text, std::size_t breite);

// The first five names, each in quotes, for a message: "\"A\", \"B\" und 3 weitere" (translated).
std::string Namensliste(const std::vector<std::string>& namen);

} // namespace Stringoperationen
