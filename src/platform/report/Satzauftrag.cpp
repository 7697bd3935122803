#include "platform/report/Satzauftrag.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QIODevice>
#include <QSizeF>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <utility>

#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>
#include <zlib.h>

namespace platform::report {

namespace {

// Raised with every change of a message, so that a program and a helper of different builds
// refuse each other's messages instead of misreading them.
constexpr quint32 fassung = 6;
// The most items a list of a message may claim (far past any document: 1,000 records, a few
// thousand pages).
constexpr quint32 maxEintraege = 1'000'000;

QDataStream& operator<<(QDataStream& s, const Fuellstueck& f) { return s << quint8(f.art) << f.text << f.angabe << f.breiteMm; }

// A kind sent as its byte: false for one past the last, hoechste.
template <typename Art>
bool artAus(quint8 byte, Art hoechste, Art& art) {
  art = Art(byte);
  return byte <= quint8(hoechste);
}

bool lesen(QDataStream& s, Fuellstueck& f) {
  quint8 art = 0;
  s >> art >> f.text >> f.angabe >> f.breiteMm;
  return artAus(art, Fuellstueck::Art::Bild, f.art);
}

// A picture file's bytes as QDataStream writes a byte array. Where the message is read from memory
// they are left where they are: a view of the message's bytes, which traeger then holds (a job's
// pictures run to megabytes, each copy of them paid in fresh memory).
bool bytesLesen(QDataStream& s, QByteArray& bytes, QByteArray& traeger) {
  auto* puffer = dynamic_cast<QBuffer*>(s.device());
  if (!puffer) {
    s >> bytes;
    return s.status() == QDataStream::Ok;
  }
  quint32 laenge = 0;
  s >> laenge;
  bytes = QByteArray();
  if (s.status() != QDataStream::Ok || laenge == 0xffffffffu) // a null array
    return s.status() == QDataStream::Ok;
  const QByteArray& alle = puffer->data();
  const qint64 ab = puffer->pos();
  if (ab < 0 || qint64(laenge) > alle.size() - ab) {
    s.setStatus(QDataStream::ReadPastEnd);
    return false;
  }
  bytes = QByteArray::fromRawData(alle.constData() + ab, qsizetype(laenge));
  traeger = alle;
  return s.skipRawData(int(laenge)) == int(laenge);
}

// Where a request is written as pieces (anfrageStuecke): what the stream writes collects in the
// current piece, and a large picture file's bytes become a piece of their own as they lie in the
// document, shared and never copied.
class Stueckpuffer : public QIODevice {
public:
  // groesse: about what the first piece takes (the fields, the text of the filled parts).
  explicit Stueckpuffer(qsizetype groesse) {
    m_aktuell.reserve(groesse);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return true; }
  // Ends the current piece and puts bytes after it as they are.
  void teilen(const QByteArray& bytes) {
    abschliessen();
    m_stuecke.push_back(bytes);
  }
  std::vector<QByteArray> stuecke() && {
    abschliessen();
    return std::move(m_stuecke);
  }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* daten, qint64 laenge) override {
    m_aktuell.append(daten, qsizetype(laenge));
    return laenge;
  }

private:
  void abschliessen() {
    if (!m_aktuell.isEmpty())
      m_stuecke.push_back(std::exchange(m_aktuell, QByteArray()));
  }

  QByteArray m_aktuell;
  std::vector<QByteArray> m_stuecke;
};

// A picture file this large goes as a piece of its own; a smaller one is copied into the fields'
// piece: its copy costs little, and the pieces stay few.
constexpr qsizetype eigenesStueckAb = 64 * 1024;

// A picture file's bytes as QDataStream writes a byte array: its length, then the bytes, which a
// request written as pieces leaves where they lie (a job's pictures run to megabytes, each copy of
// them paid in fresh memory).
void bytesSchreiben(QDataStream& s, const QByteArray& bytes) {
  auto* stuecke = dynamic_cast<Stueckpuffer*>(s.device());
  if (!stuecke || bytes.size() < eigenesStueckAb) {
    s << bytes;
    return;
  }
  // The length as QDataStream gives a byte array's (a picture file is far below 4 GB).
  s << quint32(bytes.size());
  stuecke->teilen(bytes);
}

void schreiben(QDataStream& s, const Bilddatei& d) {
  s << quint8(d.stand) << d.grund << d.echt;
  bytesSchreiben(s, d.bytes);
}

bool lesen(QDataStream& s, Bilddatei& d, QByteArray& traeger) {
  quint8 stand = 0;
  s >> stand >> d.grund >> d.echt;
  return bytesLesen(s, d.bytes, traeger) && artAus(stand, Bilddatei::Stand::ZuViel, d.stand);
}

// A table of picture files as its length and its entries; read with a check of each.
void bilderSchreiben(QDataStream& s, const QHash<QString, Bilddatei>& bilder) {
  s << quint32(bilder.size());
  for (auto it = bilder.cbegin(); it != bilder.cend(); ++it) {
    s << it.key();
    schreiben(s, it.value());
  }
}

bool bilderLesen(QDataStream& s, QHash<QString, Bilddatei>& bilder, QByteArray& traeger) {
  quint32 n = 0;
  s >> n;
  if (s.status() != QDataStream::Ok || n > maxEintraege)
    return false;
  for (quint32 i = 0; i < n; ++i) {
    QString name;
    Bilddatei d;
    s >> name;
    if (!lesen(s, d, traeger) || s.status() != QDataStream::Ok)
      return false;
    bilder.insert(name, std::move(d));
  }
  return true;
}

// A list as its length and its items; read with a check of each.
template <typename T, typename Schreiben>
void listeSchreiben(QDataStream& s, const std::vector<T>& liste, Schreiben schreiben) {
  s << quint32(liste.size());
  for (const T& t : liste)
    schreiben(t);
}

template <typename T, typename Lesen>
bool listeLesen(QDataStream& s, std::vector<T>& liste, Lesen lesen) {
  quint32 n = 0;
  s >> n;
  if (s.status() != QDataStream::Ok || n > maxEintraege)
    return false;
  liste.clear();
  for (quint32 i = 0; i < n; ++i) {
    T t{};
    if (!lesen(t) || s.status() != QDataStream::Ok)
      return false;
    liste.push_back(std::move(t));
  }
  return true;
}

// Reads what lesen reads from bytes; nothing when the bytes are short, of another version, or
// longer than what was read.
template <typename T, typename Lesen>
std::optional<T> nachrichtLesen(const QByteArray& bytes, Lesen lesen) {
  QDataStream s(bytes);
  s.setVersion(QDataStream::Qt_6_0);
  quint32 v = 0;
  s >> v;
  T t{};
  if (v != fassung || !lesen(s, t) || s.status() != QDataStream::Ok || !s.atEnd())
    return std::nullopt;
  return t;
}

// A message into s: the head of a frame of kind art first, where one is given (its length left 0
// for the caller to fill in), then the version and what schreiben writes.
template <typename Schreiben>
void nachrichtInStrom(QDataStream& s, Schreiben schreiben, std::optional<Nachricht> art) {
  s.setVersion(QDataStream::Qt_6_0);
  if (art)
    s << quint32(*art) << quint32(0);
  s << fassung;
  schreiben(s);
}

// A message as nachrichtInStrom writes it, in one buffer made about groesse bytes long at once: a
// job's pictures and an answer's pages run to megabytes, and every buffer grown or copied is paid
// again in fresh memory.
template <typename Schreiben>
QByteArray nachrichtSchreiben(Schreiben schreiben, std::optional<Nachricht> art = std::nullopt, qsizetype groesse = 0) {
  QByteArray bytes;
  bytes.reserve(groesse);
  QDataStream s(&bytes, QIODevice::WriteOnly);
  nachrichtInStrom(s, schreiben, art);
  if (art)
    qToBigEndian(quint32(bytes.size() - 8), bytes.data() + 4);
  return bytes;
}

} // namespace

namespace {

void auftragInStrom(QDataStream& s, const Satzauftrag& a) {
  const Layout& l = a.layout;
  s << l.datei << int(l.seite.id()) << l.seite.size(QPageSize::Millimeter) << l.raenderMm << l.fuss << l.stilblatt << l.koerperStil;
  s << a.basisOrdner;
  listeSchreiben(s, a.variablen, [&](const auto& wert) { s << wert.first << wert.second; });
  listeSchreiben(s, a.teile, [&](const Fuellteil& t) {
    s << t.name;
    listeSchreiben(s, t.stuecke, [&](const Fuellstueck& f) { s << f; });
  });
  bilderSchreiben(s, a.bilder.werte);
  bilderSchreiben(s, a.bilder.verweise);
}

bool auftragAusStrom(QDataStream& s, Satzauftrag& a) {
  Layout& l = a.layout;
  int seitenId = 0;
  QSizeF mm;
  s >> l.datei >> seitenId >> mm >> l.raenderMm >> l.fuss >> l.stilblatt >> l.koerperStil >> a.basisOrdner;
  if (s.status() != QDataStream::Ok || seitenId < 0 || seitenId > QPageSize::LastPageSize || !(mm.width() > 0 && mm.height() > 0))
    return false;
  l.seite = seitenId == QPageSize::Custom ? QPageSize(mm, QPageSize::Millimeter) : QPageSize(QPageSize::PageSizeId(seitenId));
  const bool gelesen = listeLesen(s, a.variablen, [&](std::pair<QString, QString>& w) {
    s >> w.first >> w.second;
    return true;
  }) && listeLesen(s, a.teile, [&](Fuellteil& t) {
    s >> t.name;
    return listeLesen(s, t.stuecke, [&](Fuellstueck& f) { return lesen(s, f); });
  });
  // The pictures' bytes stay in the message's (in the setting program, its request), which they
  // keep.
  return gelesen && bilderLesen(s, a.bilder.werte, a.bilder.traeger) && bilderLesen(s, a.bilder.verweise, a.bilder.traeger);
}

// About the bytes a job takes (its text, and its pictures unless they go as pieces of their own:
// inStuecken), so that its buffer is made once.
qsizetype auftragGroesse(const Satzauftrag& a, bool inStuecken) {
  qsizetype n = 64 * 1024;
  for (const auto* bilder : {&a.bilder.werte, &a.bilder.verweise})
    for (const Bilddatei& d : *bilder)
      n += (inStuecken && d.bytes.size() >= eigenesStueckAb ? 0 : d.bytes.size()) + 2 * (d.echt.size() + d.grund.size()) + 64;
  for (const Fuellteil& t : a.teile)
    for (const Fuellstueck& f : t.stuecke)
      n += 2 * (f.text.size() + f.angabe.size()) + 32;
  return n;
}

} // namespace

QByteArray auftragSchreiben(const Satzauftrag& a) {
  return nachrichtSchreiben([&](QDataStream& s) { auftragInStrom(s, a); });
}

std::optional<Satzauftrag> auftragLesen(const QByteArray& bytes) { return nachrichtLesen<Satzauftrag>(bytes, auftragAusStrom); }

namespace {

// A request's fixed fields, all before the document it may bring (mitAuftrag) and the documents
// ended.
void anfrageKopfInStrom(QDataStream& s, const Satzanfrage& a, bool mitAuftrag) {
  s << a.dokument << a.pdf << qint32(a.bildbreite) << qint32(a.von) << qint32(a.bis) << a.rechenzeitMs << a.jeSeiteMs << a.abMs << mitAuftrag;
}

bool anfrageKopfAusStrom(QDataStream& s, Satzanfrage& a, bool& mitAuftrag) {
  qint32 breite = 0, von = 0, bis = 0;
  s >> a.dokument >> a.pdf >> breite >> von >> bis >> a.rechenzeitMs >> a.jeSeiteMs >> a.abMs >> mitAuftrag;
  a.bildbreite = breite;
  a.von = von;
  a.bis = bis;
  return s.status() == QDataStream::Ok && breite >= 0 && breite <= 10000 && von >= 0 && bis >= von && a.rechenzeitMs >= 0 &&
         a.jeSeiteMs >= 0 && a.abMs >= 0;
}

void anfrageInStrom(QDataStream& s, const Satzanfrage& a, const Satzauftrag* auftrag) {
  anfrageKopfInStrom(s, a, auftrag);
  if (auftrag)
    auftragInStrom(s, *auftrag);
  listeSchreiben(s, a.beendet, [&](quint64 n) { s << n; });
}

// About the bytes a request takes, so that its buffer (or first piece: inStuecken) is made once.
qsizetype anfrageGroesse(const Satzanfrage& a, const Satzauftrag* auftrag, bool inStuecken) {
  return (auftrag ? auftragGroesse(*auftrag, inStuecken) : 1024) + 8 * qsizetype(a.beendet.size());
}

} // namespace

QByteArray anfrageRahmen(const Satzanfrage& a, const Satzauftrag* auftrag) {
  return nachrichtSchreiben([&](QDataStream& s) { anfrageInStrom(s, a, auftrag); }, Nachricht::Anfrage, anfrageGroesse(a, auftrag, false));
}

std::vector<QByteArray> anfrageStuecke(const Satzanfrage& a, const Satzauftrag* auftrag) {
  Stueckpuffer puffer(anfrageGroesse(a, auftrag, true));
  QDataStream s(&puffer);
  nachrichtInStrom(s, [&](QDataStream& strom) { anfrageInStrom(strom, a, auftrag); }, Nachricht::Anfrage);
  std::vector<QByteArray> stuecke = std::move(puffer).stuecke();
  qsizetype laenge = 0;
  for (const QByteArray& stueck : stuecke)
    laenge += stueck.size();
  // The frame's head lies in its first piece, which holds the fields (never a picture's bytes).
  qToBigEndian(quint32(laenge - 8), stuecke.front().data() + 4);
  return stuecke;
}

std::optional<Satzanfrage> anfrageLesen(const QByteArray& bytes) {
  return nachrichtLesen<Satzanfrage>(bytes, [](QDataStream& s, Satzanfrage& a) {
    bool mitAuftrag = false;
    return anfrageKopfAusStrom(s, a, mitAuftrag) && (!mitAuftrag || auftragAusStrom(s, a.auftrag.emplace())) &&
           listeLesen(s, a.beendet, [&](quint64& n) {
             s >> n;
             return true;
           });
  });
}

qsizetype anfrageKopfLaenge() {
  return nachrichtSchreiben([](QDataStream& s) { anfrageKopfInStrom(s, Satzanfrage{}, false); }).size();
}

std::optional<Satzanfrage> anfrageKopfLesen(const QByteArray& kopf) {
  return nachrichtLesen<Satzanfrage>(kopf, [](QDataStream& s, Satzanfrage& a) {
    bool mitAuftrag = false;
    return anfrageKopfAusStrom(s, a, mitAuftrag);
  });
}

QByteArray fortschrittSchreiben(const Fortschritt& f) {
  return nachrichtSchreiben([&](QDataStream& s) { s << f.text << qint32(f.wert) << qint32(f.max) << qint32(f.seiten) << f.zeichenzeitMs << f.zugabeMs << f.bildMs; });
}

std::optional<Fortschritt> fortschrittLesen(const QByteArray& bytes) {
  return nachrichtLesen<Fortschritt>(bytes, [](QDataStream& s, Fortschritt& f) {
    qint32 wert = 0, max = 0, seiten = 0;
    s >> f.text >> wert >> max >> seiten >> f.zeichenzeitMs >> f.zugabeMs >> f.bildMs;
    f.wert = wert;
    f.max = max;
    f.seiten = seiten;
    return seiten >= 0 && f.zeichenzeitMs >= 0 && f.zugabeMs >= 0 && f.bildMs >= 0;
  });
}

QByteArray ergebnisRahmen(const Satzergebnis& e) {
  qsizetype groesse = 64 * 1024 + e.pdf.size();
  for (const QByteArray& b : e.seitenbilder)
    groesse += b.size() + 4;
  return nachrichtSchreiben(
      [&](QDataStream& s) {
        s << qint32(e.seiten) << e.warnungen << e.pdf << e.bilderSpeicher << e.rechenzeitMs << e.bleibt << e.gesetzt << e.zeichenzeitMs;
        listeSchreiben(s, e.gehalten, [&](quint64 n) { s << n; });
        listeSchreiben(s, e.seitenbilder, [&](const QByteArray& b) { s << b; });
      },
      Nachricht::Ergebnis, groesse);
}

std::optional<Satzergebnis> ergebnisLesen(const QByteArray& bytes) {
  return nachrichtLesen<Satzergebnis>(bytes, [](QDataStream& s, Satzergebnis& e) {
    qint32 seiten = 0;
    s >> seiten >> e.warnungen >> e.pdf >> e.bilderSpeicher >> e.rechenzeitMs >> e.bleibt >> e.gesetzt >> e.zeichenzeitMs;
    e.seiten = seiten;
    return seiten >= 1 && e.zeichenzeitMs >= 0 && listeLesen(s, e.gehalten, [&](quint64& n) {
             s >> n;
             return true;
           }) && listeLesen(s, e.seitenbilder, [&](QByteArray& b) {
             s >> b;
             return true;
           });
  });
}

bool allesSchreiben(int fd, const QByteArray& bytes) {
  const char* daten = bytes.constData();
  qsizetype laenge = bytes.size();
  while (laenge > 0) {
    const ssize_t n = ::write(fd, daten, size_t(laenge));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    daten += n;
    laenge -= n;
  }
  return true;
}

Rahmensender::Rahmensender(std::vector<QByteArray> stuecke) : m_stuecke(std::move(stuecke)) { weiter(0); }

ssize_t Rahmensender::senden(int fd) {
  // A socket takes some hundred KB at a time: this many pieces cover that (each large one a
  // picture's; the system takes up to IOV_MAX, 1024).
  std::array<iovec, 64> teile{};
  size_t n = 0;
  for (size_t i = m_stueck; i < m_stuecke.size() && n < teile.size(); ++i, ++n) {
    const qsizetype ab = i == m_stueck ? m_ab : 0;
    teile[n] = {const_cast<char*>(m_stuecke[i].constData() + ab), size_t(m_stuecke[i].size() - ab)};
  }
  msghdr nachricht{};
  nachricht.msg_iov = teile.data();
  nachricht.msg_iovlen = n;
  const ssize_t gesendet = ::sendmsg(fd, &nachricht, MSG_NOSIGNAL);
  if (gesendet > 0)
    weiter(gesendet);
  return gesendet;
}

void Rahmensender::weiter(qsizetype n) {
  m_ab += n;
  // A piece sent whole is given up here (the fields' own memory; a picture's stays with its
  // document), an empty one passed.
  while (m_stueck < m_stuecke.size() && m_ab >= m_stuecke[m_stueck].size()) {
    m_ab -= m_stuecke[m_stueck].size();
    m_stuecke[m_stueck++] = QByteArray();
  }
}

QByteArray rahmen(Nachricht art, const QByteArray& inhalt) {
  QByteArray bytes(8, '\0');
  qToBigEndian(quint32(art), bytes.data());
  qToBigEndian(quint32(inhalt.size()), bytes.data() + 4);
  return bytes + inhalt;
}

std::optional<std::pair<Nachricht, QByteArray>> Rahmenleser::naechster() {
  if (m_kaputt || m_puffer.size() - m_gelesen < 8)
    return std::nullopt;
  const quint32 art = qFromBigEndian<quint32>(m_puffer.constData() + m_gelesen);
  const quint32 laenge = qFromBigEndian<quint32>(m_puffer.constData() + m_gelesen + 4);
  if (art < quint32(Nachricht::Fortschritt) || art > quint32(Nachricht::Anfrage) || laenge > maxRahmenBytes) {
    m_kaputt = true;
    return std::nullopt;
  }
  const qsizetype ende = m_gelesen + 8 + qsizetype(laenge);
  if (m_puffer.size() < ende) {
    // A frame still coming gets its room at once, so the rest arrives into it: the buffer of a
    // long document's pages (some ten MB) is never copied and touched afresh as it grows.
    m_puffer.reserve(ende);
    return std::nullopt;
  }
  if (ende == m_puffer.size()) {
    // The last frame of the buffer (the pages, which the helper sends last) is handed out as the
    // buffer itself, never copied.
    std::pair<Nachricht, QByteArray> r{Nachricht(art), std::exchange(m_puffer, QByteArray())};
    r.second.remove(0, m_gelesen + 8);
    m_gelesen = 0;
    return r;
  }
  std::pair<Nachricht, QByteArray> r{Nachricht(art), m_puffer.mid(m_gelesen + 8, laenge)};
  m_gelesen = ende;
  // What was handed out is dropped once it is most of the buffer, so the buffer stays small.
  if (m_gelesen > m_puffer.size() / 2) {
    m_puffer.remove(0, m_gelesen);
    m_gelesen = 0;
  }
  return r;
}

QByteArray seitenbildSchreiben(const QImage& bild) {
  const QImage punkte = bild.convertToFormat(QImage::Format_RGB32);
  QByteArray bytes(8, Qt::Uninitialized);
  qToBigEndian<quint32>(quint32(punkte.width()), bytes.data());
  qToBigEndian<quint32>(quint32(punkte.height()), bytes.data() + 4);
  // The rows without their padding (a row of 32-bit pixels has none).
  const QByteArray zeilen = QByteArray::fromRawData(reinterpret_cast<const char*>(punkte.constBits()), qsizetype(punkte.sizeInBytes()));
  return bytes + qCompress(zeilen, 1);
}

QImage seitenbildAus(const QByteArray& bytes) {
  if (bytes.size() < 12)
    return {};
  const qint64 breite = qFromBigEndian<quint32>(bytes.constData()), hoehe = qFromBigEndian<quint32>(bytes.constData() + 4);
  if (breite < 1 || hoehe < 1 || breite * hoehe > maxSeitenbildPunkte)
    return {};
  // qCompress put the length of the rows first: it must be the picture's.
  if (qFromBigEndian<quint32>(bytes.constData() + 8) != quint64(breite * hoehe * 4))
    return {};
  QImage bild(int(breite), int(hoehe), QImage::Format_RGB32);
  if (bild.isNull() || bild.sizeInBytes() != breite * hoehe * 4)
    return {};
  // Unpacked straight into the picture and never past it: rows that would unpack to more than
  // the picture (or to less) are refused: nothing is allocated but the picture, within
  // maxSeitenbildPunkte.
  uLongf laenge = uLongf(bild.sizeInBytes());
  if (::uncompress(bild.bits(), &laenge, reinterpret_cast<const Bytef*>(bytes.constData() + 12), uLong(bytes.size() - 12)) != Z_OK ||
      laenge != uLongf(bild.sizeInBytes()))
    return {};
  return bild;
}

} // namespace platform::report
