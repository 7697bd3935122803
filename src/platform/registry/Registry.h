#pragma once
// The registry stand-in: values kept in one settings file in the user's configuration
// folder ($XDG_CONFIG_HOME/Talvenor/registry.ini, default ~/.config/Talvenor/registry.ini),
// one section per hive and key path ("HKEY_LOCAL_MACHINE\SOFTWARE\Talvenor\Programmeinstellungen").
//
// Key paths are compared without case; doubled "\" and "\" at either end are ignored. A key
// exists when its own section exists or a key below it does (keys above a created key exist).
// Each value is one line, written like a registry export so that its type survives:
//     "Vorlagenpfad"="/home/anna/Vorlagen"     string
//     "Zaehler"=dword:00000004                 32-bit number (data: its decimal text)
//     "Daten"=hex(3):01,ff                     any other type code (data: the raw bytes)
// Names and strings are quoted, so blanks at their ends are kept; inside the quotes "\" and '"'
// are written "\\" and "\"", and control characters (and "=" in names) as "\xHH". A hand-written
// value without quotes reads as a string.
#include <optional>
#include <string>

namespace platform::registry {

enum class Hive { LocalMachine, CurrentUser };

// The registry's type codes; other codes may occur in values written by hand or other programs.
enum class ValueType { String = 1, ExpandString = 2, Binary = 3, DWord = 4, MultiString = 7 };

struct Value {
    ValueType type = ValueType::String;
    std::string data;
};

// Result codes of the key operations, numbered as the Windows registry numbers them.
constexpr long kSuccess = 0;
constexpr long kFileNotFound = 2;
constexpr long kAccessDenied = 5;
constexpr long kInvalidParameter = 87;

// The file that holds the values.
std::string storePath();

// True when the key (below the hive) exists.
bool keyExists(Hive hive, const std::string& keyPath);

// kSuccess when the key can be read, kFileNotFound when it does not exist, kAccessDenied when
// the store exists but cannot be read.
long openKey(Hive hive, const std::string& keyPath);

// Creates the key (and the keys above it) when missing: kSuccess, kInvalidParameter for an empty
// path or one with a line break, kAccessDenied when the store cannot be written.
long createKey(Hive hive, const std::string& keyPath);

// The value, or nullopt when key or value is missing.
std::optional<Value> readValue(Hive hive, const std::string& keyPath, const std::string& name);

// Creates the key when missing and stores the value; false when the store could not be written
// or a DWORD's data is not a number from 0 to 4294967295.
bool writeValue(Hive hive, const std::string& keyPath, const std::string& name, const Value& value);

// The same on a thread of its own beside the caller's (Nebenherschreiber.h): the window answers
// while the disk confirms the file. Such writes land in the order given and before anything else
// reads or writes the store, so a read sees them; the program's end waits for them. A failure
// costs only the value.
void writeValueBeside(Hive hive, const std::string& keyPath, const std::string& name, const Value& value);

} // namespace platform::registry
