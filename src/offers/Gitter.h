#pragma once
// A grid of text cells with the interface of the program's flex grids, kept without any widget:
// the positions list and the accessory list of the current offer are such grids. Row 0 is the
// header row; the data rows follow. Every cell keeps the value written into it beside the text it
// shows, so that a reader never has to parse a formatted amount back ("1.234,50") into a number.
//
// A grid can be laid out by a column table (name, database field, format, header): then writers
// and readers reach its columns by name, and the table alone knows where a column stands and how
// its values are shown.
#include "platform/db/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Gitter {
public:
    enum class Ausrichtung { Standard, Links, Rechts };

    // How a column shows the value written into it. Empty and Null always show as "".
    enum class Format {
        Text,        // as it stands; a number in the general number format
        Zahl,        // a number in the general number format; a text that is no number leaves it empty
        Masz,        // a size, shown as Zahl; the positions list leaves it empty for an empty opening
        MaszEinfach, // a size the program keeps in single precision, shown as one
        Betrag,      // two decimals, thousands grouped, in the user's number format
        Manuell,     // a manual price as Zahl; -1, the mark of no manual price, shows empty
        ManuellBetrag, // a manual price as Betrag; -1 shows empty
    };

    // One column of a table.
    struct Spaltenbeschreibung {
        std::string_view name;    // what writers and readers call it
        std::string_view feld;    // the database field that fills it; "" where a computation does
        Format format = Format::Text;
        std::string_view kopf;    // header before translation; "" for none
        std::string_view einheit; // appended to the translated header ("€")
        int breite = 0;           // twips
        Ausrichtung ausrichtung = Ausrichtung::Standard;
    };
    using Spalten = std::vector<Spaltenbeschreibung>;

    explicit Gitter(int spalten = 2);
    // As many columns as the table has, with its widths and alignments.
    explicit Gitter(Spalten tabelle);

    int Rows() const { return int(zellen_.size()); }
    // Adds empty rows or drops rows from the end; at least the header row stays.
    void SetRows(int zeilen);
    int Cols() const { return spalten_; }

    // The current row; 0 when there are only headers. Set to a row beyond the grid is clamped.
    int Row() const { return row_; }
    void SetRow(int zeile);
    int Col() const { return col_; }
    void SetCol(int spalte);
    // The first data row scrolled into view.
    int TopRow() const { return topRow_; }
    void SetTopRow(int zeile);

    // Text of a cell; "" outside the grid.
    const std::string& TextMatrix(int zeile, int spalte) const;
    // Sets the text; the cell keeps the text itself as its value. In a data row of a grid laid out
    // by a table the text is a value of its column instead, kept and shown in the column's format
    // ("5" in a number column keeps 5). Outside the grid nothing happens.
    void SetTextMatrix(int zeile, int spalte, const std::string& text);
    // The number kept beside the cell's text; none when the cell keeps no number.
    std::optional<double> Zahl(int zeile, int spalte) const;

    // --- columns by name (a grid laid out by a table) ---------------------------------------------
    const Spalten& Spaltentabelle() const { return tabelle_; }
    // The place of the named column; std::out_of_range for a name the table does not hold.
    int Spalte(std::string_view name) const;
    // Writes the value into the named column of a row, shown in the column's format and kept.
    void Schreiben(int zeile, std::string_view name, const platform::db::Value& wert);
    // Fills every column that names a database field with feldwert(column); the others stay.
    template <typename Feldwert>
    void ZeileFuellen(int zeile, Feldwert&& feldwert)
    {
        for (std::size_t s = 0; s < tabelle_.size(); ++s)
            if (!tabelle_[s].feld.empty()) schreiben(zeile, int(s), feldwert(tabelle_[s]));
    }
    // The value kept in the named column (Empty outside the grid), its text and its number.
    const platform::db::Value& Wert(int zeile, std::string_view name) const;
    const std::string& Text(int zeile, std::string_view name) const;
    std::optional<double> Zahl(int zeile, std::string_view name) const;
    // The first data row whose named column keeps the number zahl; 0 when there is none.
    int ZeileMit(std::string_view name, double zahl) const;
    // Row 0 shows each column's translated header and unit.
    void KopfzeileSchreiben();
    // Appends an empty data row and returns its place.
    int ZeileAnfuegen();

    int ColWidth(int spalte) const;
    Ausrichtung ColAlignment(int spalte) const;

    // Appends a row whose cells are the tab-separated parts of zeile (missing ones empty), each set
    // as SetTextMatrix sets it.
    void AddItem(const std::string& zeile);
    // Removes a data row; the current row stays on the same data where it can. Row 0 and rows
    // outside the grid are not removed.
    void RemoveItem(int zeile);
    // Empties every cell, headers included; rows and columns stay.
    void Clear();

    // The data row whose column spalte holds text exactly, 0 when there is none.
    int ZeileMitText(int spalte, const std::string& text) const;

private:
    struct Zelle {
        std::string text;
        platform::db::Value wert;
    };
    bool gueltig(int zeile, int spalte) const;
    void schreiben(int zeile, int spalte, const platform::db::Value& wert);
    // The cell for a text set in the flex grid's way.
    Zelle alsZelle(int zeile, int spalte, const std::string& text) const;

    Spalten tabelle_;
    int spalten_;
    std::vector<std::vector<Zelle>> zellen_;
    std::vector<int> breiten_;
    std::vector<Ausrichtung> ausrichtungen_;
    int row_ = 0, col_ = 0, topRow_ = 0;
};
