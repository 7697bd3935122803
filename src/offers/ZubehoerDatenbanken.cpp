/*
 * Opens the accessory dialog's databases through FeDiFunktionen::Verbindung and turns each failure
 * into nullptr. Stammdatenbank takes the given name, or the current position's Stammdatenbankname
 * when the name is empty. It resolves that name under T::DatenPfad, or takes a full path as it
 * stands, then checks that a regular file is there and opens it. Each refusal is shown through
 * Abgelehnt before nullptr is returned.
 */
#include "offers/ZubehoerDatenbanken.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "offers/Zubehoerbearbeitung.h"
#include "platform/db/Connection.h"

#include <filesystem>

namespace T = TALVDeklarationen;

namespace ZubehoerDatenbanken {

namespace {
void Abgelehnt(const std::string& name)
{
    Zubehoerbearbeitung::Oberflaeche().Nachricht(Funktionen::Uebersetze("Die Datenbank '") + name +
                                                 Funktionen::Uebersetze("' wurde nicht gefunden."));
}

std::string NameDerPosition()
{
    return FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, Angebotstabellen::Positionen(), "ID",
                                     std::to_string(Zubehoerbearbeitung::AktuellePosition()), "Stammdatenbankname")
        .toText();
}
} // namespace

std::shared_ptr<platform::db::Connection> Unterbau()
{
    try {
        // A failure to open becomes nullptr without a message; callers test the pointer.
        return FeDiFunktionen::Verbindung(T::PfadUnterbau);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<platform::db::Connection> Stammdatenbank(const std::string& name, std::string& pfad)
{
    const std::string n = name.empty() ? NameDerPosition() : name;
    const std::filesystem::path p(n);
    // A file name stays inside the data folder; a full path is taken as it stands.
    if (p.is_absolute()) {
        pfad = n;
    } else {
        // A relative name with a folder part or any ".." is refused. For example "sub/x.mdb" and
        // "..x" are refused, and so is a name with dots inside such as "a..b".
        if (n.empty() || n.find("..") != std::string::npos || p.has_parent_path()) {
            Abgelehnt(n);
            return nullptr;
        }
        pfad = T::DatenPfad + n;
    }
    std::error_code fehler;
    // The error_code form reports a missing or unreadable path as false instead of throwing.
    if (!std::filesystem::is_regular_file(pfad, fehler)) {
        Abgelehnt(pfad);
        return nullptr;
    }
    try {
        return FeDiFunktionen::Verbindung(pfad);
    } catch (const std::exception&) {
        Abgelehnt(pfad);
        return nullptr;
    }
}

} // namespace ZubehoerDatenbanken
