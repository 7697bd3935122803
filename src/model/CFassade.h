#pragma once
// A facade of a segment: its outline and its elements. Outline order: K1 bottom right, K2 bottom
// left, K3 top left, then the top from left to right, the last point above K1 (seen from outside).
#include "geometry/ColPunkt.h"
#include "model/ColFassadenelement.h"
#include "model/SegmentHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class CWintergarten;
class O2CPlayer;

// One entry of a free facade's node record: whole numbers, a truth value, decimals, a segment.
using KnotenWert = std::variant<std::monostate, std::int32_t, bool, double, SegmentRef>;

class CFassade {
public:
    // Eight entries a picked node (1-based within the record): 1 marker sphere id, 2 point index,
    // 3 segment position when picked, 4 the segment, 5 picked flag, 6–8 X, Y, Z when picked.
    static constexpr std::int32_t KnotenEintraege = 8;
    static constexpr std::size_t MaxBegrenzungen = 101; // slots 0 … 100, slot 0 unused

    ColFassadenelement Fassadenelemente;
    std::int32_t Index = 0;           // 1-based place in the segment's Fassaden
    double Breite = 0;                // plan distance of the first two outline points
    ColPunkt KonturPunkte;
    std::weak_ptr<CFassade> Linksdaneben, Rechtsdaneben; // facades of the neighbouring segments
    SegmentRef Segment;               // the owning segment (set by the creator)
    bool MitZusatzTraufe = false;
    std::int32_t TraufID = 0, TraufID2 = 0;
    bool ZusatzTraufeRiegelAbmessung = false;
    std::vector<KnotenWert> Knoten;   // picked nodes of a free facade, 8 entries a node

    // A free contour has 3 to 9 nodes; the layout cannot close fewer and the picking allows no
    // more.
    static constexpr std::int32_t MinKnoten = 3, MaxKnoten = 9;
    // "" when Knoten is empty (no free facade) or a whole record of 3 to 9 nodes, each with its
    // point index and a segment that still exists; otherwise the translated reason. The template
    // reader and the free facade's construction refuse a facade that fails it.
    std::string KnotenPruefen() const;
    bool KnotenGueltig() const { return KnotenPruefen().empty(); }
    // The reason a count of nodes is refused, "" for 3 to 9.
    static std::string KnotenAnzahlPruefen(std::int64_t anzahl);
    // An entry as the number the template stores: a whole number or decimal as it is, a truth
    // value -1 or 0, a segment or an empty entry 0.
    static double KnotenZahl(const KnotenWert& wert);

    // Entry 2 and entry 4 of node n (1-based). A node outside the record, or an entry of another
    // type, raises TalvError; a segment that was removed yields nullptr.
    std::int32_t KnotenPunktIndex(std::int32_t n) const;
    SegmentZeiger KnotenSegment(std::int32_t n) const;

    // Boundary posts at the joints between elements.
    void Fassadenelementbegrenzungen_einsetzen(O2CPlayer* preview);
    void FassadenelementBegrenzungenLoeschen(O2CPlayer* preview);
    // After the view was emptied as a whole: every kept id (posts, covers, eaves, the elements'
    // window objects and wall parts) := 0 without a player call, as those objects are gone and
    // their ids may name new ones.
    void IdsVergessen();

    // The conservatory whose sizes and materials the facade builds with: its segment's, else the
    // program's one model. Raises TalvError when there is none.
    static const CWintergarten& WintergartenVon(const CFassade* fassade);

    std::int32_t BegrenzungsStuetzenID(std::size_t slot) const { return BegrenzungsStuetzenIDs.at(slot); }
    std::int32_t BegrenzungsAbdeckungsID(std::size_t slot) const { return BegrenzungsAbdeckungsIDs.at(slot); }

private:
    std::array<std::int32_t, MaxBegrenzungen> BegrenzungsStuetzenIDs{};
    std::array<std::int32_t, MaxBegrenzungen> BegrenzungsAbdeckungsIDs{};
    const KnotenWert& knotenEintrag(std::int32_t n, std::int32_t eintrag) const;
};
