/*
 * Wraps a QImageReader around bytes owned by the object. Each constructor first fills m_datei and
 * m_bytes, then anfangen points the QBuffer at m_bytes and the reader at the buffer. bildLesen
 * builds one from a path, decodes the whole picture and reports why it failed.
 */
#include "platform/picture/BildLeser.h"

namespace platform {

BildLeser::BildLeser(const std::filesystem::path& pfad, std::uintmax_t bis, BeyondBound jenseits)
    : BildLeser(readRegularFile(pfad, bis, jenseits))
{
}

BildLeser::BildLeser(ReadResult gelesen) : m_datei(std::move(gelesen))
{
    // fromRawData: the bytes stay in m_datei, which lives as long as the reader.
    m_bytes = QByteArray::fromRawData(m_datei.bytes.data(), qsizetype(m_datei.bytes.size()));
    // Must run after m_bytes is set, because the buffer keeps a pointer to it.
    anfangen();
}

BildLeser::BildLeser(ReadResult gelesen, QByteArray bytes) : m_datei(std::move(gelesen)), m_bytes(std::move(bytes))
{
    anfangen();
}

void BildLeser::anfangen()
{
    m_puffer.setBuffer(&m_bytes);
    m_puffer.open(QIODevice::ReadOnly);
    m_leser.setDevice(&m_puffer);
    // Applies the orientation stored in the file, so a rotated photo comes out upright.
    m_leser.setAutoTransform(true);
}

QImage bildLesen(const std::filesystem::path& pfad, QString* grund)
{
    BildLeser bild(pfad);
    QImage gelesen;
    // A failed read leaves the image null and only the read's reason is passed on.
    if (!bild.datei()) {
        if (grund) *grund = QString::fromStdString(bild.datei().reason);
    } else if (!bild.leser().read(&gelesen) && grund) {
        *grund = bild.leser().errorString();
    }
    return gelesen;
}

} // namespace platform
