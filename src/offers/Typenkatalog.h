#pragma once
// The window type catalogue without its view: the manufacturers of Hersteller.ini, the profile
// series of the chosen manufacturer's database and the window types of the chosen series, as
// the positions tab lists them. The choice is kept where the rest of the program reads it:
// TALVDeklarationen::PfadStammdatenbank, AktuelleTypentabelle, AktuelleMaterialklassentabelle and
// TypenIDs (TypenIDs[i] is the type at place i of the list, counted from 1; the vector only
// grows, so places beyond a shorter list keep old values that nothing reads).
// Withdrawn series and types (Status 1) are not listed. Every read goes through the connection
// of the chosen manufacturer's database.
#include <cstdint>
#include <string>
#include <vector>

class Typenkatalog {
public:
    struct Typ {
        std::int32_t ID = 0;
        std::string BezeichnungZ1;
        // The picture to show: PicPfad and the type's Bitmap, or PicPfad "nopic.bmp" when the
        // type names none or the file is missing.
        std::string Bild;
    };

    std::vector<std::string> Hersteller;
    std::vector<std::string> Profilreihen;
    std::vector<Typ> Typen;

    // Fills the manufacturer list once and chooses the first manufacturer. A Hersteller.ini
    // without a usable first manufacturer is reported; the lists then stay empty.
    void HerstellerFuellen();
    // Takes the manufacturer at index (from 0): its database, its series; the type list empties.
    void HerstellerWaehlen(int index);
    // Lists the series of the chosen database in ascending name; dbname only names it in messages.
    void ProfilreihenFuellen(const std::string& dbname);
    // Takes the series of that name (an empty name does nothing) and lists its types.
    void ProfilreiheWaehlen(const std::string& name);
    // Lists the types of AktuelleTypentabelle in ascending BezeichnungZ1 and sets TypenIDs.
    void TypenFuellen();
};
