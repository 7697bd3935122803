/*
 * Implements the out-of-line parts of the template file primitives. The writer turns UTF-8 text
 * into Windows-1252 and prefixes it with its 32-bit length. The reader checks every length and
 * count against the bytes left before it takes them, and each refusal raises a TalvError through
 * Fehler or Beschaedigt.
 */
#include "templates/VorlagenDatei.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Windows1252.h"
#include "platform/common/TalvError.h"
#include "templates/Serialisierung.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <limits>

namespace Serialisierung {

std::string DateinameAusPfad(const std::string& pfad)
{
    // Both separators count, so "a\\b/c.wiv" gives "c.wiv"; a path with neither comes back whole.
    const auto pos = pfad.find_last_of("/\\");
    return pos == std::string::npos ? pfad : pfad.substr(pos + 1);
}

} // namespace Serialisierung

namespace Vorlagenformat {

std::string DateiInAnfuehrung(const std::string& pfad)
{
    std::string s;
    s.reserve(pfad.size() + 2);
    s.append(1, '"').append(Serialisierung::DateinameAusPfad(pfad)).append(1, '"');
    return s;
}

std::string Kennung(std::string_view bytes)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                       QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

void Fehler(const std::string& grund, std::int64_t nr) { throw TalvError(nr, grund, "Vorlagendatei"); }

void Beschaedigt()
{
    Fehler(Funktionen::Uebersetze("Die Datei ist keine Wintergarten-Vorlage oder ist beschädigt."), BeschaedigtFehlerNr);
}

void Schreiber::text(const std::string& utf8)
{
    const std::string bytes = Windows1252::AusUtf8(utf8, &ZeichenErsetzt);
    // The length field is a signed 32-bit number, so more than 2147483647 bytes is refused before
    // anything is appended.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        Fehler(Funktionen::Uebersetze("Ein Text ist zu lang für eine Vorlage."));
    ganz(static_cast<std::int32_t>(bytes.size()));
    Bytes += bytes;
}

void Leser::brauche(std::size_t n) const
{
    if (n > rest()) Fehler(Funktionen::Uebersetze("Die Datei endet vor dem Ende der Vorlage."));
}

std::string Leser::textRoh()
{
    const std::int32_t n = ganz();
    // A negative length, or one that runs past the end, means damaged bytes, not a short text.
    if (n < 0 || static_cast<std::size_t>(n) > rest()) Beschaedigt();
    std::string s(daten_.substr(pos_, static_cast<std::size_t>(n)));
    pos_ += static_cast<std::size_t>(n);
    return s;
}

std::string Leser::text() { return Windows1252::NachUtf8(textRoh()); }

std::int32_t Leser::anzahl(std::size_t satzGroesse)
{
    const std::int32_t n = ganz();
    // Dividing rest() rather than multiplying n cannot overflow: with 100 bytes left and 38-byte
    // records, at most 2 pass. A satzGroesse of 0 checks only the sign.
    if (n < 0 || (satzGroesse > 0 && static_cast<std::size_t>(n) > rest() / satzGroesse)) Beschaedigt();
    return n;
}

} // namespace Vorlagenformat
