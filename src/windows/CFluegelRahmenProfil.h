#pragma once
// A sash frame profile looked up by its key `Index` in the profile file
// DatenPfad + "RahmenProfileInnen.ini": section "Allgemein" key "AnzProfile", then sections
// "Profil1" … "ProfilN", each with "Index" and the profile's values ("Breite", "Tiefe", …). The
// first section whose Index equals the record's wins. Values pass on unchanged in their unit.
#include "geometry/ColPunkt.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <memory>
#include <string>

class CFluegelRahmenProfil {
public:
    std::string Ort;
    std::string Index;
    std::int32_t ID = 0;
    std::shared_ptr<ColPunkt> Poly = std::make_shared<ColPunkt>();

    // The value of key `welche` in the matching section: a number (numerisch; a missing key
    // reads "?" and so 0) or the text as read (a missing key reads "?"); Empty when no section
    // matches or the file lists no profile. A count or a value that is no number raises a
    // TalvError with a German description naming the file.
    platform::db::Value GetData(const std::string& welche, bool numerisch) const;

    // The profile file's full path.
    static std::string Datei();
};
