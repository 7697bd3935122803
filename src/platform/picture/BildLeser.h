#pragma once
// A picture file read through the safe reader and decoded from memory: a pipe under a picture's
// name would block in open(), a device never end, and a name opened twice could read something
// swapped in between. The bytes are held once, as read; the reader works on them in place.
#include "platform/common/ReadRegularFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace platform {

class BildLeser {
public:
    // The picture at pfad, at most bis bytes of it (Cut: its head only, enough for its size).
    explicit BildLeser(const std::filesystem::path& pfad, std::uintmax_t bis = kMaxPictureBytes,
                       BeyondBound jenseits = BeyondBound::Refuse);
    // The bytes a caller has read itself (from a descriptor it checked).
    explicit BildLeser(ReadResult gelesen);
    // Bytes the caller holds as Qt's (shared, not copied); gelesen says how reading them went.
    BildLeser(ReadResult gelesen, QByteArray bytes);
    // The reader points into the bytes held here: neither copied nor moved.
    BildLeser(const BildLeser&) = delete;
    BildLeser& operator=(const BildLeser&) = delete;

    // How the read went; the reader has nothing to read when it failed.
    const ReadResult& datei() const { return m_datei; }
    QImageReader& leser() { return m_leser; }

private:
    void anfangen();

    ReadResult m_datei;
    QByteArray m_bytes;
    QBuffer m_puffer;
    QImageReader m_leser;
};

// The whole picture at pfad; a null picture when it cannot be read or decoded, and why in grund.
QImage bildLesen(const std::filesystem::path& pfad, QString* grund = nullptr);

} // namespace platform
