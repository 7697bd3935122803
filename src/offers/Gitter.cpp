/*
 * Keeps a grid of cells, each holding a shown text and a Value, with row 0 as the header. Columns
 * described by a Spalten table carry a format that darstellen applies on every write, so text and
 * value agree. The header row and columns without a description keep the text as typed. Lookups by
 * name go through Spalte, which throws for an unknown name. Row, column and top row are clamped
 * into range whenever rows are set or removed.
 */
#include "offers/Gitter.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Zahlen.h"

#include <algorithm>
#include <stdexcept>

using platform::db::Value;

namespace {
// Returned by reference for cells out of range, so callers never get a dangling reference.
const std::string leer;
const Value keinWert;

// The number a value stands for where a column shows numbers; none for a text that is no number.
std::optional<double> alsZahl(const Value& wert)
{
    // Numbers are taken as they are; text is parsed, so "12" in a numeric column becomes 12.
    if (wert.isNumber()) return wert.toDouble();
    double zahl = 0;
    if (wert.isText() && platform::db::parseNumber(wert.text(), zahl)) return zahl;
    return std::nullopt;
}

struct Dargestellt {
    Value wert;
    std::string text;
};

// What a cell of that format keeps and shows for a written value.
Dargestellt darstellen(Gitter::Format format, const Value& wert)
{
    using F = Gitter::Format;
    // Empty and null values keep their value and show as empty text.
    if (wert.isEmpty() || wert.isNull()) return {wert, ""};
    if (format == F::Text) return {wert, wert.isNumber() ? Zahlen::ZahlAlsText(wert.toDouble()) : wert.toText()};
    const auto zahl = alsZahl(wert);
    // A text that is no number in a numeric column is held as null and shows nothing.
    if (!zahl) return {Value::null(), ""};
    switch (format) {
    // Goes through float, so the text drops digits beyond float precision.
    case F::MaszEinfach: return {*zahl, Zahlen::ZahlAlsText(static_cast<float>(*zahl))};
    case F::Betrag: return {*zahl, Zahlen::FormatBetrag(*zahl)};
    // A value of -1 is held but shown blank.
    case F::Manuell: return {*zahl, *zahl == -1 ? "" : Zahlen::ZahlAlsText(*zahl)};
    case F::ManuellBetrag: return {*zahl, *zahl == -1 ? "" : Zahlen::FormatBetrag(*zahl)};
    default: return {*zahl, Zahlen::ZahlAlsText(*zahl)};
    }
}
} // namespace

// At least one column, and one row for the header.
Gitter::Gitter(int spalten) : spalten_(std::max(1, spalten))
{
    zellen_.assign(1, std::vector<Zelle>(std::size_t(spalten_)));
    breiten_.assign(std::size_t(spalten_), 0);
    ausrichtungen_.assign(std::size_t(spalten_), Ausrichtung::Standard);
}

Gitter::Gitter(Spalten tabelle) : Gitter(int(tabelle.size()))
{
    tabelle_ = std::move(tabelle);
    for (std::size_t s = 0; s < tabelle_.size(); ++s) {
        breiten_[s] = tabelle_[s].breite;
        ausrichtungen_[s] = tabelle_[s].ausrichtung;
    }
}

bool Gitter::gueltig(int zeile, int spalte) const
{
    return zeile >= 0 && zeile < Rows() && spalte >= 0 && spalte < spalten_;
}

void Gitter::SetRows(int zeilen)
{
    // At least the header row is kept; new rows are blank, and row and top row are clamped again.
    zellen_.resize(std::size_t(std::max(1, zeilen)), std::vector<Zelle>(std::size_t(spalten_)));
    SetRow(row_);
    SetTopRow(topRow_);
}

void Gitter::SetRow(int zeile) { row_ = std::clamp(zeile, 0, Rows() - 1); }
void Gitter::SetCol(int spalte) { col_ = std::clamp(spalte, 0, spalten_ - 1); }
void Gitter::SetTopRow(int zeile) { topRow_ = std::clamp(zeile, 0, Rows() - 1); }

const std::string& Gitter::TextMatrix(int zeile, int spalte) const
{
    return gueltig(zeile, spalte) ? zellen_[std::size_t(zeile)][std::size_t(spalte)].text : leer;
}

void Gitter::SetTextMatrix(int zeile, int spalte, const std::string& text)
{
    if (!gueltig(zeile, spalte))
        return;
    zellen_[std::size_t(zeile)][std::size_t(spalte)] = alsZelle(zeile, spalte, text);
}

Gitter::Zelle Gitter::alsZelle(int zeile, int spalte, const std::string& text) const
{
    // Header cells and undescribed columns hold the text itself as their value.
    if (zeile < 1 || spalte >= int(tabelle_.size())) return Zelle{text, Value(text)};
    auto [wert, gezeigt] = darstellen(tabelle_[std::size_t(spalte)].format, Value(text));
    return Zelle{std::move(gezeigt), std::move(wert)};
}

std::optional<double> Gitter::Zahl(int zeile, int spalte) const
{
    if (!gueltig(zeile, spalte)) return std::nullopt;
    const Value& wert = zellen_[std::size_t(zeile)][std::size_t(spalte)].wert;
    // Only a numeric value counts; a cell in a Text column holding "5" gives none.
    return wert.isNumber() ? std::optional<double>(wert.toDouble()) : std::nullopt;
}

int Gitter::Spalte(std::string_view name) const
{
    for (std::size_t s = 0; s < tabelle_.size(); ++s)
        if (tabelle_[s].name == name) return int(s);
    throw std::out_of_range("Die Liste hat keine Spalte '" + std::string(name) + "'.");
}

void Gitter::Schreiben(int zeile, std::string_view name, const Value& wert) { schreiben(zeile, Spalte(name), wert); }

void Gitter::schreiben(int zeile, int spalte, const Value& wert)
{
    // Undescribed columns are skipped, since they have no format.
    if (!gueltig(zeile, spalte) || spalte >= int(tabelle_.size())) return;
    auto [gehalten, text] = darstellen(tabelle_[std::size_t(spalte)].format, wert);
    zellen_[std::size_t(zeile)][std::size_t(spalte)] = Zelle{std::move(text), std::move(gehalten)};
}

const Value& Gitter::Wert(int zeile, std::string_view name) const
{
    const int spalte = Spalte(name);
    return gueltig(zeile, spalte) ? zellen_[std::size_t(zeile)][std::size_t(spalte)].wert : keinWert;
}

const std::string& Gitter::Text(int zeile, std::string_view name) const { return TextMatrix(zeile, Spalte(name)); }

std::optional<double> Gitter::Zahl(int zeile, std::string_view name) const { return Zahl(zeile, Spalte(name)); }

int Gitter::ZeileMit(std::string_view name, double zahl) const
{
    const int spalte = Spalte(name);
    for (int r = 1; r < Rows(); ++r)
        if (Zahl(r, spalte) == zahl) return r;
    return 0;
}

void Gitter::KopfzeileSchreiben()
{
    for (std::size_t s = 0; s < tabelle_.size(); ++s) {
        const auto& spalte = tabelle_[s];
        const std::string kopf = spalte.kopf.empty() ? "" : Funktionen::Uebersetze(std::string(spalte.kopf));
        // Example: a header "Breite" with unit " mm" shows its translation followed by " mm".
        SetTextMatrix(0, int(s), kopf + std::string(spalte.einheit));
    }
}

int Gitter::ZeileAnfuegen()
{
    SetRows(Rows() + 1);
    return Rows() - 1;
}

int Gitter::ColWidth(int spalte) const { return gueltig(0, spalte) ? breiten_[std::size_t(spalte)] : 0; }
Gitter::Ausrichtung Gitter::ColAlignment(int spalte) const
{
    return gueltig(0, spalte) ? ausrichtungen_[std::size_t(spalte)] : Ausrichtung::Standard;
}

void Gitter::AddItem(const std::string& zeile)
{
    std::vector<Zelle> neu(static_cast<std::size_t>(spalten_));
    // Splits the line at tabs. Example: "a\tb" in 3 columns gives a, b and an empty cell; pieces
    // beyond the last column are dropped.
    std::size_t start = 0;
    for (int s = 0; s < spalten_; ++s) {
        const auto tab = zeile.find('\t', start);
        neu[std::size_t(s)] =
            alsZelle(Rows(), s, zeile.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    zellen_.push_back(std::move(neu));
}

void Gitter::RemoveItem(int zeile)
{
    // The header row cannot be removed.
    if (zeile < 1 || zeile >= Rows())
        return;
    zellen_.erase(zellen_.begin() + zeile);
    // When an earlier row goes, the selection stays on the same data row.
    if (row_ > zeile)
        --row_;
    SetRow(row_);
    SetTopRow(topRow_);
}

void Gitter::Clear()
{
    // Blanks every cell, the header included, and keeps the row count.
    for (auto& z : zellen_)
        for (auto& c : z)
            c = Zelle{};
}

int Gitter::ZeileMitText(int spalte, const std::string& text) const
{
    // Compares the shown text and skips the header; 0 means no match.
    for (int r = 1; r < Rows(); ++r)
        if (TextMatrix(r, spalte) == text)
            return r;
    return 0;
}
