#pragma once
// The keyed ordered list the model's collections wrap: 1-based positions, optional text keys
// (unique when given), order of addition. Errors carry the numbers the point list raises, so a
// caller sees one set of numbers for every collection of the model.
#include "geometry/ColPunkt.h"
#include "platform/common/TalvError.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <typename T>
class SchluesselListe {
public:
    // Appends the value, under the key when it is not empty; a key already in use is refused.
    T& Add(T wert, const std::string& sKey = {})
    {
        if (!sKey.empty()) {
            for (const auto& k : schluessel_)
                if (k == sKey) throw TalvError(ColPunktFehler::SchluesselVorhanden, "Schlüssel bereits vergeben: " + sKey, "SchluesselListe.Add");
        }
        werte_.push_back(std::move(wert));
        schluessel_.push_back(sKey);
        return werte_.back();
    }
    T& Item(std::int32_t index) { return werte_[position(index)]; }
    const T& Item(std::int32_t index) const { return werte_[position(index)]; }
    T& Item(const std::string& key) { return werte_[position(key)]; }
    const T& Item(const std::string& key) const { return werte_[position(key)]; }
    std::int32_t Count() const { return static_cast<std::int32_t>(werte_.size()); }
    void Remove(std::int32_t index) { entferne(position(index)); }
    void Remove(const std::string& key) { entferne(position(key)); }
    void Leeren() { werte_.clear(); schluessel_.clear(); }

    auto begin() { return werte_.begin(); }
    auto end() { return werte_.end(); }
    auto begin() const { return werte_.begin(); }
    auto end() const { return werte_.end(); }

private:
    std::size_t position(std::int32_t index) const
    {
        if (index < 1 || index > Count())
            throw TalvError(ColPunktFehler::IndexAusserhalb, "Index außerhalb des gültigen Bereichs: " + std::to_string(index), "SchluesselListe.Item");
        return static_cast<std::size_t>(index - 1);
    }
    std::size_t position(const std::string& key) const
    {
        for (std::size_t i = 0; i < schluessel_.size(); ++i)
            if (!key.empty() && schluessel_[i] == key) return i;
        throw TalvError(ColPunktFehler::UngueltigesArgument, "Unbekannter Schlüssel: " + key, "SchluesselListe.Item");
    }
    void entferne(std::size_t pos)
    {
        werte_.erase(werte_.begin() + static_cast<std::ptrdiff_t>(pos));
        schluessel_.erase(schluessel_.begin() + static_cast<std::ptrdiff_t>(pos));
    }

    std::vector<T> werte_;
    std::vector<std::string> schluessel_; // parallel to werte_, "" for values stored without key
};

// The keyed lists of numbers a segment keeps (divisions, ventilation flaps).
using ColZahl = SchluesselListe<double>;

// A collection of shared objects: Add creates a new object with every member at its default and
// appends it; the collection holds the only owning reference unless a caller keeps one.
template <typename T>
class ObjektSammlung {
public:
    using Zeiger = std::shared_ptr<T>;

    Zeiger Add(const std::string& sKey = {}) { return liste_.Add(std::make_shared<T>(), sKey); }
    Zeiger Item(std::int32_t index) const { return liste_.Item(index); }
    Zeiger Item(const std::string& key) const { return liste_.Item(key); }
    std::int32_t Count() const { return liste_.Count(); }
    void Remove(std::int32_t index) { liste_.Remove(index); }
    void Remove(const std::string& key) { liste_.Remove(key); }
    void Leeren() { liste_.Leeren(); }
    auto begin() const { return liste_.begin(); }
    auto end() const { return liste_.end(); }
    // 1-based position of this very object; 0 when it is not held here.
    std::int32_t PositionVon(const T* objekt) const
    {
        std::int32_t i = 0;
        for (const auto& o : liste_) {
            ++i;
            if (o.get() == objekt) return i;
        }
        return 0;
    }

private:
    SchluesselListe<Zeiger> liste_;
};
