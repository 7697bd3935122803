/*
 * Turns a failed operation's error number, error_code or exception into a German sentence for the
 * user. errorText sends numbers of the generic and system categories to errnoMessage, and any
 * other category keeps its own message. errnoMessage first asks the write table for writes, then
 * the general table, and otherwise names the bare number. exceptionText sorts an exception by its
 * type before it reaches these.
 */
#include "platform/common/ErrorText.h"

#include "platform/common/TalvError.h"

#include <cerrno>
#include <ios>
#include <new>

namespace platform {
namespace {

// Texts for numbers whose meaning changes when a write fails: ENOENT there means the target's
// folder is missing. Anything else gives nullptr, so errnoMessage falls through to errnoText.
const char* writeText(int e)
{
    switch (e) {
    case ENOENT: return "Der Ordner existiert nicht.";
    case EACCES:
    case EPERM: return "Es fehlt die Berechtigung, dort zu schreiben.";
    case ENOTEMPTY: return "Unter diesem Namen steht ein Ordner.";
    default: return nullptr;
    }
}

// nullptr for a number without a text of its own.
const char* errnoText(int e)
{
    switch (e) {
    case ENOENT: return "Die Datei oder der Ordner ist nicht vorhanden.";
    case EACCES:
    case EPERM: return "Es fehlt die Berechtigung, die Datei zu lesen.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
    // Full whatever was being done (a file grows, a folder gets an entry): the user can make room.
    case ENOSPC:
    case EDQUOT: return "Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case EISDIR: return "Unter diesem Namen steht ein Ordner.";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner.";
    case ENOTEMPTY: return "Der Ordner ist nicht leer.";
    case EEXIST: return "Die Datei ist schon vorhanden.";
    case ELOOP: return "Der Pfad enthält zu viele symbolische Verknüpfungen.";
    case EIO: return "Beim Lesen oder Schreiben des Datenträgers ist ein Fehler aufgetreten.";
    case EMFILE:
    case ENFILE: return "Es sind zu viele Dateien gleichzeitig geöffnet.";
    case EXDEV: return "Die Datei kann nicht zwischen zwei Datenträgern verschoben werden.";
    case EBUSY:
    case ETXTBSY: return "Die Datei wird gerade verwendet.";
    case EFBIG: return "Die Datei ist zu groß.";
    case ENOMEM: return "Es ist nicht genug Speicher frei.";
    case EINVAL: return "Die Datei kann so nicht verwendet werden.";
    case ENXIO:
    case ENODEV: return "Das Gerät ist nicht vorhanden.";
    case EAGAIN: return "Die Datei ist gerade nicht bereit.";
    case EINTR: return "Der Vorgang wurde unterbrochen.";
    default: return nullptr;
    }
}

} // namespace

std::string errorText(const std::error_code& ec, FileOperation operation)
{
    if (!ec) return {};
    // Only these two categories carry plain errno numbers that the tables below can look up.
    const bool systemNumber = ec.category() == std::generic_category() || ec.category() == std::system_category();
    if (!systemNumber) return ec.message();
    return errnoMessage(ec.value(), operation);
}

std::string errnoMessage(int number, FileOperation operation)
{
    // Example: EACCES with Write gives the write text ("dort zu schreiben"), and with Read it
    // skips writeText and gives the read text. 9999 matches no case and becomes "Das System meldet
    // den Fehler 9999."
    if (const char* text = operation == FileOperation::Write ? writeText(number) : nullptr) return text;
    if (const char* text = errnoText(number)) return text;
    return "Das System meldet den Fehler " + std::to_string(number) + ".";
}

std::string exceptionText(const std::exception& e, FileOperation operation)
{
    if (const auto* eigener = dynamic_cast<const TalvError*>(&e)) return eigener->description;
    if (const auto* system = dynamic_cast<const std::system_error*>(&e)) {
        // A stream's failure names no cause of its own.
        if (system->code().category() == std::iostream_category()) return errnoText(EIO);
        return errorText(system->code(), operation);
    }
    // ENOMEM has a case, so the text is never null.
    if (dynamic_cast<const std::bad_alloc*>(&e)) return errnoText(ENOMEM);
    // what() is never shown to the user here, since it is written for programmers.
    return "Im Programm ist ein unerwarteter Fehler aufgetreten.";
}

} // namespace platform
