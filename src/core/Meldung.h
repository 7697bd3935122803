#pragma once
// Showing a message to the user from code that must also run with no display. The user interface
// installs a handler that shows a message box; tests install one that records the texts.
#include <functional>
#include <string>

namespace Meldung {

enum class Art { Information, Warnung, Fehler };

using Handler = std::function<void(const std::string& text, const std::string& titel, Art art)>;

// Shows text with an OK button (titel "" keeps the program's own title).
void Zeigen(const std::string& text, const std::string& titel = "", Art art = Art::Information);

// Installs the handler; returns the previous one. Without one the text goes to standard error.
Handler SetzeHandler(Handler h);

} // namespace Meldung
