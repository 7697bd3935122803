#pragma once
// The price grid as the editor holds it, and the editor's rules that need no window: the text of
// every cell (row 0 the widths, column 0 the heights, cell (0, 0) the corner), the size a new
// row or column gets, which typed keys a cell takes, what a cell keeps when it is left, where the
// arrow keys move, and the check of a grid before it is written.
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

// The text a new price cell gets ("0,00").
std::string LeererPreis();
// The text of a price cell for a stored price: two decimals; below 0 or no finite number 0,00.
std::string Preistext(double wert);

// A key typed into the cell editor: the character to insert (a "." becomes ","), or nothing
// when the key is refused (the caller beeps). Backspace is '\b'. Taken: digits, Backspace, and
// "," in a price cell when the box is not empty and the text would not then hold two commas.
// `text` is the box's text, `auswahlStart`/`auswahlLaenge` its selection, which the key replaces.
std::optional<char> TasteFiltern(char taste, const std::string& text, int auswahlStart, int auswahlLaenge,
                                 bool kopfzelle);

// What a cell holds after the editor leaves it. "" and "," become "0"; a price cell shows its
// number with two decimals, a header cell the text as typed. A text that cannot be what the cell
// holds (pasted letters, "1,2,3", a comma in a header) gives the cell its old text back and
// asks for a beep.
struct Verlassen {
    std::string text;
    bool piepen = false;
};
Verlassen ZelleVerlassen(const std::string& eingabe, const std::string& alterText, bool kopfzelle);

// The cell an arrow key moves to, or nothing when it does not move. The grid has `zeilen` rows
// and `spalten` columns (headers included); the caret rules look at the editor's text and
// selection. Moves never reach the corner.
enum class Pfeil { Hoch, Runter, Links, Rechts };
std::optional<std::pair<int, int>> PfeilZiel(Pfeil pfeil, int zeile, int spalte, int zeilen, int spalten,
                                             int auswahlStart, int auswahlLaenge, int textLaenge);

// The most widths a table can hold: the database keeps at most 2000 columns in a table, and the
// key, the height and Status take three of them.
inline constexpr std::size_t HoechsteBreiten = 2000 - 3;

// A grid that can be written: at least one and at most HoechsteBreiten widths and at least one
// height; every width a whole number from 1 to 2147483647 and every height one from 0 to
// 2147483647, each occurring once; every price a number not below 0. "" when it can be
// written, else the German message naming the first fault.
std::string Pruefen(const Gitter& gitter);

// The whole number of a header text (digits only), or nothing.
std::optional<long long> Ganzzahl(const std::string& text);

} // namespace Preisgitter
