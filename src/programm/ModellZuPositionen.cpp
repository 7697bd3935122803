/*
 * Each override hands its call unchanged to the positions work given at construction. That object
 * must outlive this one, as only a reference is kept. The positions list is read and moved through
 * its GridPositionen grid.
 */
#include "programm/ModellZuPositionen.h"

#include "offers/Positionsbearbeitung.h"

void ModellZuPositionen::MarkiereFassadenelement(std::int32_t welches, std::int32_t ErstesInSegment)
{
    positionen_.MarkiereFassadenelement(welches, ErstesInSegment);
}

std::int32_t ModellZuPositionen::PositionenZeilen() const { return positionen_.GridPositionen.Rows(); }

std::string ModellZuPositionen::PositionenId(std::int32_t zeile) const
{
    // The row's ID is returned as the grid's text of the ID column, not as a number.
    return positionen_.GridPositionen.Text(zeile, "ID");
}

void ModellZuPositionen::PositionenZeileSetzen(std::int32_t zeile) { positionen_.GridPositionen.SetRow(zeile); }

std::int32_t ModellZuPositionen::PositionenZeile() const { return positionen_.GridPositionen.Row(); }

void ModellZuPositionen::GridPositionenSelchange() { positionen_.GridPositionenSelchange(); }

void ModellZuPositionen::LoescheAusFensterliste(const std::string& id) { positionen_.LoescheAusFensterliste(id); }

void ModellZuPositionen::PositionEntfernen(std::int32_t ID_Position) { positionen_.PositionEntfernen(ID_Position); }

// The whole set goes to the positions work in one call, not one position at a time.
void ModellZuPositionen::PositionenEntfernen(const std::set<std::int32_t>& ids) { positionen_.PositionenEntfernen(ids); }

void ModellZuPositionen::ListeFuellenZubehoer(std::int32_t IDfenster, bool NurNeuenAnfuegen)
{
    positionen_.ListeFuellenZubehoer(IDfenster, NurNeuenAnfuegen);
}
