#pragma once
// The registry stand-in: string values kept in one settings file in the user's configuration
// folder ($XDG_CONFIG_HOME/Talvenor/registry.ini, default ~/.config/Talvenor/registry.ini),
// one section per hive and key path ("HKEY_LOCAL_MACHINE\SOFTWARE\Talvenor\Programmeinstellungen").
#include <optional>
#include <string>

namespace platform::registry {

enum class Hive { LocalMachine, CurrentUser };

enum class ValueType { String = 1, DWord = 4 };

struct Value {
    ValueType type = ValueType::String;
    std::string data;
};

// The file that holds the values.
std::string storePath();

// True when the key (below the hive) exists.
bool keyExists(Hive hive, const std::string& keyPath);

// The value, or nullopt when key or value is missing.
std::optional<Value> readValue(Hive hive, const std::string& keyPath, const std::string& name);

// Creates the key when missing and stores the value; false when the store could not be written.
bool writeValue(Hive hive, const std::string& keyPath, const std::string& name, const Value& value);

} // namespace platform::registry
