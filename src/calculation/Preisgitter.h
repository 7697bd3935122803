#pragma once
// The price grid as the editor holds it, and the editor's rules that need no window: the text of
// every cell (row 0 the widths, column 0 the heights, cell (0, 0) the corner), the size a new
// row or column gets, how a cell's text is read and shown, what a cell keeps when it is left,
// where the arrow keys move, and the check of a grid before it is written.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Preisgitter {

using Gitter = std::vector<std::vector<std::string>>; // [row][column]

// The header text of a new row or column after `masse` (the header cells before it, first to
// last, without the corner): with fewer than two of them the last + 100, else the last step
// repeated (500, 750 → 1000). A text that is no number counts as 0.
std::string NeuesMass(const std::vector<std::string>& masse);

// What a cell holds: the widths in row 0, the heights in column 0, prices elsewhere.
enum class Art { Breite, Hoehe, Preis };
Art ArtVon(int zeile, int spalte);

// The highest price a cell takes, and the decimals a price keeps.
inline constexpr double Hoechstpreis = 10000000;
inline constexpr int Preisstellen = 2;

// The number a cell's text stands for, read as every box of the program reads a typed number
// (model/Eingabefeld: "12.000" is 12000 with a decimal comma, "1.2.3", "12abc" and "12 000" are
// none): a width a whole number from 1 to 2147483647, a height one from 0 to 2147483647, a price
// a number from 0 to Hoechstpreis with at most Preisstellen decimals (counted on the text:
// "12,34567" is refused, never kept as 12,35), "" counting as 0. None when the cell cannot hold the text;
// a header without a digit is none as well. Typing, leaving a cell, the check before writing
// and the write all read a cell through this one reading.
std::optional<double> Lesen(Art art, const std::string& text);
// Why a cell cannot hold the text, in German ("hat mehr als 2 Nachkommastellen", "ist keine Zahl
// von 0 bis 10000000"); "" when Lesen takes it.
std::string Grund(Art art, const std::string& text);
// The grid's own form of a value: a width or height as digits, a price with two decimals (the
// current decimal separator, no thousands separator); a header that is no whole number in the
// locale's shortest form ("12,5"), which Lesen refuses.
std::string Text(Art art, double wert);

// The text a new price cell gets ("0,00").
std::string LeererPreis();
// The text a cell shows for a value read from the database: a number (`zahl`, read as stored
// numbers are) in the grid's own form, a price with more decimals than it keeps with all of
// them (refused, so it is never rewritten rounded); a stored text that is no number as it stands, and an
// empty price as 0,00. So a value the grid cannot write shows as what it is and is refused by
// the check, rather than becoming 0 unseen.
std::string Gespeichert(Art art, std::optional<double> zahl, const std::string& text);

// What a cell holds after the editor leaves it: a text Lesen takes in the grid's own form; any
// other text as typed, so the grid shows it as refused and the check names it (with a beep).
struct Verlassen {
    std::string text;
    bool piepen = false;
};
Verlassen ZelleVerlassen(const std::string& eingabe, Art art);

// The cell an arrow key moves to, or nothing when it does not move. The grid has `zeilen` rows
// and `spalten` columns (headers included); the caret rules look at the editor's text and
// selection. Moves never reach the corner.
enum class Pfeil { Hoch, Runter, Links, Rechts };
std::optional<std::pair<int, int>> PfeilZiel(Pfeil pfeil, int zeile, int spalte, int zeilen, int spalten,
                                             int auswahlStart, int auswahlLaenge, int textLaenge);

// The cell Tab moves to (vorwaerts) or Shift+Tab (back): the next cell in reading order, row by
// row, the corner left out; nothing at the grid's last cell (first, going back).
std::optional<std::pair<int, int>> TabZiel(bool vorwaerts, int zeile, int spalte, int zeilen, int spalten);

// The most widths a table can hold: the database keeps at most 2000 columns in a table, and the
// key, the height and Status take three of them.
inline constexpr std::size_t HoechsteBreiten = 2000 - 3;

// A grid that can be written: at least one and at most HoechsteBreiten widths and at least one
// height; every cell one that Lesen takes, each width and each height once. "" when it can be
// written, else the German message naming the first fault: its text, where it stands (the row
// and column, with the height and width of a price) and the range the cell takes.
std::string Pruefen(const Gitter& gitter);
// The same with the cell of the fault (-1, -1 for a fault of the whole grid).
struct Befund {
    std::string Meldung;
    int Zeile = -1, Spalte = -1;
};
Befund Untersuchen(const Gitter& gitter);

} // namespace Preisgitter
