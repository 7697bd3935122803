#pragma once
// A grid of text cells with the interface of the program's flex grids, kept without any widget:
// the positions list and the accessory list of the current offer are such grids. Row 0 is the
// header row; the data rows follow. Beside its text a cell can keep the number it shows, so that
// a reader never has to parse a formatted amount back ("1.234,50") into a number.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Gitter {
public:
    enum class Ausrichtung { Standard, Links, Rechts };

    explicit Gitter(int spalten = 2);

    int Rows() const { return int(zellen_.size()); }
    // Adds empty rows or drops rows from the end; at least the header row stays.
    void SetRows(int zeilen);
    int Cols() const { return spalten_; }
    // Widens or narrows every row; the column widths and alignments follow.
    void SetCols(int spalten);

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
    // Sets the text and forgets a kept number. Outside the grid nothing happens.
    void SetTextMatrix(int zeile, int spalte, const std::string& text);
    // Sets the text together with the number it shows.
    void SetZahl(int zeile, int spalte, double zahl, const std::string& text);
    // The number kept beside the cell's text, none when the text was set alone.
    std::optional<double> Zahl(int zeile, int spalte) const;

    int ColWidth(int spalte) const;
    void SetColWidth(int spalte, int twips);
    Ausrichtung ColAlignment(int spalte) const;
    void SetColAlignment(int spalte, Ausrichtung a);

    // Appends a row whose cells are the tab-separated parts of zeile (missing ones empty).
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
        std::optional<double> zahl;
    };
    bool gueltig(int zeile, int spalte) const;

    int spalten_;
    std::vector<std::vector<Zelle>> zellen_;
    std::vector<int> breiten_;
    std::vector<Ausrichtung> ausrichtungen_;
    int row_ = 0, col_ = 0, topRow_ = 0;
};
