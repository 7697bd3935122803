#include "offers/Gitter.h"

#include <algorithm>

namespace {
const std::string leer;
}

Gitter::Gitter(int spalten) : spalten_(std::max(1, spalten))
{
    zellen_.assign(1, std::vector<Zelle>(std::size_t(spalten_)));
    breiten_.assign(std::size_t(spalten_), 0);
    ausrichtungen_.assign(std::size_t(spalten_), Ausrichtung::Standard);
}

bool Gitter::gueltig(int zeile, int spalte) const
{
    return zeile >= 0 && zeile < Rows() && spalte >= 0 && spalte < spalten_;
}

void Gitter::SetRows(int zeilen)
{
    zellen_.resize(std::size_t(std::max(1, zeilen)), std::vector<Zelle>(std::size_t(spalten_)));
    SetRow(row_);
    SetTopRow(topRow_);
}

void Gitter::SetCols(int spalten)
{
    spalten_ = std::max(1, spalten);
    for (auto& z : zellen_)
        z.resize(std::size_t(spalten_));
    breiten_.resize(std::size_t(spalten_), 0);
    ausrichtungen_.resize(std::size_t(spalten_), Ausrichtung::Standard);
    col_ = std::min(col_, spalten_ - 1);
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
    zellen_[std::size_t(zeile)][std::size_t(spalte)] = Zelle{text, std::nullopt};
}

void Gitter::SetZahl(int zeile, int spalte, double zahl, const std::string& text)
{
    if (!gueltig(zeile, spalte))
        return;
    zellen_[std::size_t(zeile)][std::size_t(spalte)] = Zelle{text, zahl};
}

std::optional<double> Gitter::Zahl(int zeile, int spalte) const
{
    return gueltig(zeile, spalte) ? zellen_[std::size_t(zeile)][std::size_t(spalte)].zahl : std::nullopt;
}

int Gitter::ColWidth(int spalte) const { return gueltig(0, spalte) ? breiten_[std::size_t(spalte)] : 0; }
void Gitter::SetColWidth(int spalte, int twips)
{
    if (gueltig(0, spalte))
        breiten_[std::size_t(spalte)] = twips;
}
Gitter::Ausrichtung Gitter::ColAlignment(int spalte) const
{
    return gueltig(0, spalte) ? ausrichtungen_[std::size_t(spalte)] : Ausrichtung::Standard;
}
void Gitter::SetColAlignment(int spalte, Ausrichtung a)
{
    if (gueltig(0, spalte))
        ausrichtungen_[std::size_t(spalte)] = a;
}

void Gitter::AddItem(const std::string& zeile)
{
    std::vector<Zelle> neu(static_cast<std::size_t>(spalten_));
    std::size_t start = 0;
    for (int s = 0; s < spalten_; ++s) {
        const auto tab = zeile.find('\t', start);
        neu[std::size_t(s)].text = zeile.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    zellen_.push_back(std::move(neu));
}

void Gitter::RemoveItem(int zeile)
{
    if (zeile < 1 || zeile >= Rows())
        return;
    zellen_.erase(zellen_.begin() + zeile);
    if (row_ > zeile)
        --row_;
    SetRow(row_);
    SetTopRow(topRow_);
}

void Gitter::Clear()
{
    for (auto& z : zellen_)
        for (auto& c : z)
            c = Zelle{};
}

int Gitter::ZeileMitText(int spalte, const std::string& text) const
{
    for (int r = 1; r < Rows(); ++r)
        if (TextMatrix(r, spalte) == text)
            return r;
    return 0;
}
