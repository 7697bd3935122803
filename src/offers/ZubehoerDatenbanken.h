#pragma once
// The databases the accessory dialog reads its lists from: the substructure database, and a
// manufacturer database named by a row's Stammdatenbankname (a file of the data folder) or by a
// full path. A name that leaves the data folder or names no file is refused with a message.
#include <memory>
#include <string>

namespace platform::db { class Connection; }

namespace ZubehoerDatenbanken {

// The substructure database; nullptr when it cannot be opened.
std::shared_ptr<platform::db::Connection> Unterbau();

// The database named by name ("" for the current position's manufacturer database); its full
// path in pfad. nullptr, after a message, when the name is refused or the file cannot be opened.
std::shared_ptr<platform::db::Connection> Stammdatenbank(const std::string& name, std::string& pfad);

} // namespace ZubehoerDatenbanken
