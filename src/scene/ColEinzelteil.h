#pragma once
// The ordered list of 3D parts, and the place where parts are made: a segment model describes a
// beam and calls Erzeugen, which fills a new record and builds its mesh at once; further
// generators make glass panes, floors, free gutters and downpipes and parts shown by an object
// file. A part may sit in several lists at once (the price lists hold the segments' very parts).
// Positions are 1-based.
#include "scene/CEinzelteil.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ColPunkt;
class O2CPlayer;
class O2cAreaConstructor;

// The kinds (Art) the builders give their parts, compared exactly and case-sensitively.
namespace Teilart {
inline const std::string Sparren = "Sparren";
inline const std::string Randsparren = "Randsparren";
inline const std::string Gratsparren = "Gratsparren";
inline const std::string Kehlsparren = "Kehlsparren";
inline const std::string Dachriegel = "Dachriegel";
inline const std::string Wandanschluss = "Wandanschluss";
inline const std::string Traufe = "Traufe";
inline const std::string Stuetze = "Stuetze";
inline const std::string Glas = "Glas";
inline const std::string Fussboden = "Fussboden";
inline const std::string Regenrinne = "Regenrinne";
inline const std::string Fallrohr = "Fallrohr";
inline const std::string Mauer = "Mauer";
inline const std::string Fensterrahmen = "Fensterrahmen";
inline const std::string Fluegelrahmen = "Fluegelrahmen";
inline const std::string Pfosten = "Pfosten";
inline const std::string Riegel = "Riegel";
inline const std::string Sprosse = "Sprosse";
inline const std::string AbdeckungEndung = "Abdeckung";
inline const std::string LueftungsklappePraefix = "Lueftungsklappe";
inline const std::string GlasLueftungsklappePraefix = "GlasLueftungsklappe";

// The cover strip of a beam kind ("Sparren" gives "SparrenAbdeckung").
inline std::string Abdeckung(const std::string& balken) { return balken + AbdeckungEndung; }
// Frame parts and object of roof ventilation flap n, and the flap's glass.
inline std::string Lueftungsklappe(std::int32_t n) { return LueftungsklappePraefix + std::to_string(n); }
inline std::string GlasLueftungsklappe(std::int32_t n) { return GlasLueftungsklappePraefix + std::to_string(n); }

// The kind as a reader of the offer reads it: the German word with its umlauts and "ß" ("Stuetze"
// gives "Stütze"); a kind whose name is the word already stays as it is.
std::string Bezeichnung(const std::string& art);
} // namespace Teilart

class ColEinzelteil {
public:
    using Zeiger = std::shared_ptr<CEinzelteil>;

    // Appends a new, empty part; a non-empty key must be new.
    Zeiger Add(const std::string& sKey = {});
    // Appends a part another list may hold already (the same record, not a copy).
    void AddTeil(Zeiger teil, const std::string& sKey = {});
    Zeiger Item(std::int32_t index) const;
    Zeiger Item(const std::string& key) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(teile_.size()); }
    // Changes with every part added to or taken out of the list, to a number no list had before
    // in this run: what was worked out from the list's parts (their box) holds while it stays.
    std::uint64_t Stand() const { return stand_; }
    // Removes the part from the list; its 3D object stays in the view.
    void Remove(std::int32_t index);
    void Remove(const std::string& key);
    std::vector<Zeiger>::const_iterator begin() const { return teile_.begin(); }
    std::vector<Zeiger>::const_iterator end() const { return teile_.end(); }

    // A beam: fills a new part from the arguments and builds its mesh into Player. For a "Mauer"
    // the upper-slope argument carries the height at the start face. Returns the part's ID (0
    // when nothing was built).
    std::int32_t Erzeugen(double x1, double y1, double z1, double x2, double y2, double z2, double Breite,
                          double Hoehe, double WinkelZbeiSenkr, std::int32_t AusrichtungAnfang,
                          std::int32_t AusrichtungEnde, std::int32_t ReLiAusrichtungAnfang,
                          std::int32_t ReLiAusrichtungEnde, std::int32_t AnschnittAnfang, std::int32_t AnschnittEnde,
                          const std::string& TexturDatei, const std::string& TexturPfad, double Transparenz,
                          O2cAreaConstructor& konstruktor, O2CPlayer& Player, const std::string& Art,
                          float DrehungUmLaengsachse, float TexSkalFaktor, float VerlaengerungAnfang,
                          float VerlaengerungEnde, float SchraegeDerOberenFlaeche, float SchraegeDerUnterenFlaeche,
                          double EigenerAnschnittsWinkelAnfang, double EigenerAnschnittsWinkelEnde);
    // The floor plate of a segment over its outline (kind "Fussboden").
    void ErzeugeFussboden(O2CPlayer& preview, const ColPunkt& punkte2);
    // The free gutter along the path with the conservatory's gutter section, moved down.
    void ErzeugeRegenrinneFrei(O2CPlayer& preview, ColPunkt& punkte2);
    // The free downpipe along the path: a 34-point circle of the conservatory's diameter.
    void ErzeugeFallrohrFrei(O2CPlayer& preview, ColPunkt& punkte2);
    // A glass pane over the contour; always 0 (the pane's id is in the part).
    std::int32_t ErzeugeGlas(const std::string& TexturDatei, const std::string& TexturPfad, double Transparenz,
                             O2cAreaConstructor& konstruktor, O2CPlayer& Player, const std::string& Art,
                             const ColPunkt& punkte2);
    // A part shown by the object file Objekte/<Filename> of the program folder, placed in the main
    // view, and makes its id the view's current object. A size of 0 receives the object's natural
    // size. A file that does not load leaves a part with ID −1, which is then the current object.
    void ErzeugeDurchObjekt(const std::string& Filename, const std::string& Art, double& x, double& y,
                            double& z, double& wx, double& wy, double& wz, double& wx2, double& wy2,
                            double& wz2, double& ScaleX, double& ScaleY, double& ScaleZ);

    // Hides every part's object in preview and empties the list.
    void AlleLoeschen(O2CPlayer& preview);
    // Removes every part with this object id (no player call).
    void RemoveById(std::int32_t ID);
    // Appends the part unless it is a post or rafter already in the list with the same axis
    // (within 1 cm at each end, start to start); an edge rafter met that way marks the part
    // in the list as edge rafter. True when appended.
    bool AddVielleicht(const Zeiger& Teil);
    // Appends the part unless one of the same kind and length (within 1 cm) is in the list,
    // whose Anzahl then grows by one. Flap parts are never taken; with OhneAbdeckungen neither
    // cover strips nor floors. True when appended.
    bool AddKumulativ(const Zeiger& Teil, bool OhneAbdeckungen);
    // Orders the list by kind (character codes), parts of one kind keeping their order.
    void Sortiere();

    // The cross-section of the free downpipe: 34 points in steps of 11 degrees (0 … 363) on the
    // circle of the given diameter, the last four overlapping the first.
    static ColPunkt FallrohrQuerschnitt(double durchmesser);

private:
    std::size_t position(std::int32_t index, const char* quelle) const;
    std::size_t position(const std::string& key, const char* quelle) const;
    void entferne(std::size_t pos);
    // Texture of the gutter material in the conservatory's texture table ("" when none).
    static std::string rinnenTextur();
    void freiesProfil(O2CPlayer& preview, const ColPunkt& querschnitt, ColPunkt& pfad, bool deckel,
                      bool verschieben, const char* meldung, const std::string& art);

    void geaendert();

    std::vector<Zeiger> teile_;
    std::vector<std::string> schluessel_; // parallel to teile_, "" for parts without key
    std::uint64_t stand_ = 0;
};
