#include "scene/ColObjData.h"

#include "core/TALVDeklarationen.h"
#include "platform/common/PathResolver.h"
#include "platform/player/O2CLIB.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"

#include <algorithm>
#include <iterator>

CObjData& ColObjData::Add(const std::string& dateiname, std::int32_t id)
{
    auto& o = objekte_.emplace_back();
    o.Dateiname = dateiname;
    o.ID = id;
    return o;
}

CObjData* ColObjData::Item(std::int32_t i)
{
    if (i < 1 || i > Count()) return nullptr;
    return &*std::next(objekte_.begin(), i - 1);
}

CObjData* ColObjData::ItemByID(std::int32_t id)
{
    return const_cast<CObjData*>(std::as_const(*this).ItemByID(id));
}

const CObjData* ColObjData::ItemByID(std::int32_t id) const
{
    const auto it = std::find_if(objekte_.begin(), objekte_.end(), [id](const CObjData& o) { return o.ID == id; });
    return it == objekte_.end() ? nullptr : &*it;
}

void ColObjData::Remove(std::int32_t i)
{
    if (i >= 1 && i <= Count()) objekte_.erase(std::next(objekte_.begin(), i - 1));
}

void ColObjData::DeleteData(std::int32_t id)
{
    const auto it = std::find_if(objekte_.begin(), objekte_.end(), [id](const CObjData& o) { return o.ID == id; });
    if (it != objekte_.end()) objekte_.erase(it);
}

void ColObjData::Anzeigen(O2CPlayer* preview)
{
    if (!preview) return;
    for (auto& o : objekte_) {
        const auto datei = platform::resolvePath(TALVDeklarationen::ObjektPfad + "Einrichtung/" + o.Kategorie + "/" +
                                                 o.DateinameOhnePfad());
        // Every axis is first brought to 1 m, so the scaling below gives the stored extents; the
        // object turns about Z, then X, then Y.
        double ex = 1, ey = 1, ez = 1;
        o.ID = O2CLIB::ObjektEinfuegen(*preview, datei, o.X, o.Y, o.Z, 0, 0, o.wz, o.wx, o.wy, 0, ex, ey, ez);
        // A refused file keeps its record (a template may name furniture this catalogue lacks)
        // but has no object to scale or flag.
        if (o.ID < 1) continue;
        preview->CurrentObject(o.ID);
        preview->ObjectScale(float(o.dx), float(o.dy), float(o.dz));
        if (Szene().EinrichtungsModus) preview->SetObjectFlags(o.ID, 33);
    }
}

namespace {

// The materials whose textures replace the object's slots 0, 1, 2 for a replacement kind; an
// empty name leaves its slot alone. Kinds compare exactly.
std::vector<std::string> tauschMaterialien(const std::string& art, const WintergartenSzenenwerte& w)
{
    if (art == "Rinne") return {w.Material_Rinne};
    if (art == "DachInnen+Glas+Aussen") return {w.Material_DachHolz, w.GlastexturDach, w.Material_DachHolzAussen};
    if (art == "DachInnen+Aussen") return {w.Material_DachHolz, w.Material_DachHolzAussen};
    if (art == "RahmenInnen+Aussen") return {w.Material_Rahmen, w.Material_RahmenAussen};
    if (art == "UnterbautenInnen+Aussen") return {w.Material_Fassade, w.Material_FassadeAussen};
    return {};
}

} // namespace

void ColObjData::TexturenAktualisieren(O2CPlayer* preview)
{
    if (!preview) return;
    const auto& werte = Szene().WintergartenWerte();
    // The object a command acts on stays current whatever was re-textured.
    const std::int32_t aktuell = preview->CurrentObject();
    for (const auto& o : objekte_) {
        if (o.ID < 1 || o.TexturAutoTausch.empty() || o.TexturAutoTausch == "?") continue;
        const auto materialien = tauschMaterialien(o.TexturAutoTausch, werte);
        if (materialien.empty()) continue;
        preview->CurrentObject(o.ID);
        for (std::size_t slot = 0; slot < materialien.size(); ++slot) {
            if (materialien[slot].empty()) continue;
            // A material the texture table does not know leaves the slot as it is, rather than
            // giving it the picture of the slot before.
            const auto datei = SzenenDienste::TexturDatei(materialien[slot], TALVDeklarationen::AnzahlTexturen);
            if (!datei.empty()) preview->ReplaceTexture(std::int32_t(slot), platform::resolvePath(datei));
        }
    }
    preview->CurrentObject(aktuell);
}
