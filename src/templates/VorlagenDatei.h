#pragma once
// The primitives of the template file: texts as a 32-bit length and Windows-1252 bytes, 16-bit
// truth values (-1 / 0), 32-bit whole numbers, single and double floats, all little-endian, with
// no markers between them. The writer fills a buffer that is written to disk in one go; the
// reader works on the whole file in memory and checks every read against the bytes left, so a
// short or damaged file ends in a TalvError with a German reason, never in a read past the end.
//
// Both classes offer the same visiting calls (text, ganz, kurz, wahr, dbl, sgl, kamera), taking
// the member by reference when reading and by value when writing, so one description of a
// record serves the writer and the reader.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Vorlagenformat {

// The version text the writer puts first; the newest one the reader accepts.
inline constexpr const char* Version = "6.04";

// Error number of a template file that is not whole or not valid.
inline constexpr std::int64_t FehlerNr = 4100;
// Error number of a free facade whose stored points make no facade: a file can hold it when the
// model it was written from held such a facade, so the save tells the user what to change.
inline constexpr std::int64_t FreieFassadeFehlerNr = 4101;
// Error number of bytes that make no template where the reader's finding (a length, a count, a
// reference) means nothing to the user: its text is the plain sentence alone, and the message
// that names the file says no more.
inline constexpr std::int64_t BeschaedigtFehlerNr = 4102;

class Schreiber {
public:
    static constexpr bool liest = false;

    void text(const std::string& utf8);
    void ganz(std::int32_t v) { roh(v); }
    void kurz(std::int16_t v) { roh(v); }
    void wahr(bool b) { kurz(b ? std::int16_t(-1) : std::int16_t(0)); }
    void dbl(double v) { roh(v); }
    void sgl(float v) { roh(v); }
    // A camera value the model holds in single precision, stored widened to double.
    void kamera(float v) { dbl(static_cast<double>(v)); }

    std::string Bytes;
    bool ZeichenErsetzt = false; // a character Windows-1252 cannot hold was written as "?"

private:
    template <typename T>
    void roh(T v)
    {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T)); // the targets are little-endian, as the file
        Bytes.append(b, sizeof(T));
    }
};

class Leser {
public:
    static constexpr bool liest = true;

    explicit Leser(std::string_view daten) : daten_(daten) {}

    // The text's bytes as they stand (for the version gate) and as UTF-8.
    std::string textRoh();
    std::string text();
    std::int32_t ganz() { return roh<std::int32_t>(); }
    std::int16_t kurz() { return roh<std::int16_t>(); }
    bool wahr() { return kurz() != 0; }
    double dbl() { return roh<double>(); }
    float sgl() { return roh<float>(); }

    void text(std::string& s) { s = text(); }
    void ganz(std::int32_t& v) { v = ganz(); }
    void kurz(std::int16_t& v) { v = kurz(); }
    void wahr(bool& b) { b = wahr(); }
    void dbl(double& v) { v = dbl(); }
    void sgl(float& v) { v = sgl(); }
    void kamera(float& v) { v = static_cast<float>(dbl()); }

    // A count that precedes a list of records of at least satzGroesse bytes each: refused when
    // it is negative or when the bytes left cannot hold that many records.
    std::int32_t anzahl(std::size_t satzGroesse);
    std::size_t rest() const { return daten_.size() - pos_; }

private:
    template <typename T>
    T roh()
    {
        brauche(sizeof(T));
        T v;
        std::memcpy(&v, daten_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    void brauche(std::size_t n) const;

    std::string_view daten_;
    std::size_t pos_ = 0;
};

// The identity of a template: a digest of its whole bytes (SHA-256, in hexadecimal). Two
// templates differ in it unless their files are the same; the template's offer records it
// (VorlagenAngebote), so an offer of the same id made elsewhere is told from the template's own.
std::string Kennung(std::string_view bytes);

// The file name of a path in quotation marks, as the messages name a template.
std::string DateiInAnfuehrung(const std::string& pfad);

// Raises the file error (or the one numbered nr) with the translated reason.
[[noreturn]] void Fehler(const std::string& grund, std::int64_t nr = FehlerNr);
// Raises BeschaedigtFehlerNr: the bytes are no template, or a damaged one, and how they fail to be
// one tells the user nothing.
[[noreturn]] void Beschaedigt();

} // namespace Vorlagenformat
