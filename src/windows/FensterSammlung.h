#pragma once
// The one wrapper behind every list of window parts (fields, mullions, transoms, glazing bars,
// add-on objects, shutter guide rails): an ordered, 1-based list of shared records with optional
// unique text keys. Records that carry an address `Ort` are created with it.
#include "model/SchluesselListe.h"

#include <concepts>
#include <memory>
#include <string>

template <typename T>
class FensterSammlung : public ObjektSammlung<T> {
public:
    using Zeiger = typename ObjektSammlung<T>::Zeiger;
    using ObjektSammlung<T>::Add;

    // A new record with the address `ort`, appended under sKey when sKey is not empty.
    Zeiger Add(const std::string& ort, const std::string& sKey)
        requires requires(T t) { t.Ort = ort; }
    {
        Zeiger neu = ObjektSammlung<T>::Add(sKey);
        neu->Ort = ort;
        return neu;
    }
    // Shortens the list to its first `anzahl` records (used to undo a failed division).
    void KuerzenAuf(std::int32_t anzahl)
    {
        while (this->Count() > anzahl) this->Remove(this->Count());
    }
};
