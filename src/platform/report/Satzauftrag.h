#pragma once
// The few messages between the program and its setting program (talvenor-satz), each as a frame
// [kind][length][bytes]: a request on the helper's standard input (the document to set, where the
// helper does not hold it yet, and what to draw of it), and what comes back on its standard
// output (progress, then the result). The helper stays for the next request. Every read is
// checked: a malformed message is an error, never a crash.
#include "platform/report/Berichtsfuellung.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace platform::report {

struct Satzauftrag {
  // The layout: its page, margins, footer, style sheet and body style (the head, record block and
  // tail arrive filled, as teile).
  Layout layout;
  QString basisOrdner; // the program folder, for the pictures of the layout's markup and footer
  Wertliste variablen; // for the footer
  std::vector<Fuellteil> teile;
  Bilddateien bilder; // the picture files as the program read them when it filled the document
};

// One request to the setting program: the document it names (set now from auftrag, which comes
// when the helper does not hold that document yet) and what to draw of it: the PDF, the pages
// von to bis (exclusive) as pictures bildbreite pixels wide. Its processor time is bounded by
// rechenzeitMs and jeSeiteMs for each page it draws, with what the document's setting measured a
// page to cost (jeSeiteGemessen), counted from abMs: the processor time the helper had used when
// the program began counting the request (0 for a helper started for it, whose start counts), so
// that both count the same time (receiving and reading the request included).
// It also names the documents the helper holds that the program has ended (beendet): the helper
// gives them up before it sets anything, so it holds only documents that may still be asked for.
struct Satzanfrage {
  quint64 dokument = 0;
  std::optional<Satzauftrag> auftrag;
  std::vector<quint64> beendet;
  bool pdf = false;
  int bildbreite = 0;
  int von = 0, bis = 0;
  qint64 rechenzeitMs = 0, jeSeiteMs = 0;
  qint64 abMs = 0;
};

// Sent before each part is set and each page drawn: the program names the part that passed a
// bound, and shows how far the work is.
struct Fortschritt {
  QString text; // "Der Datensatz 3 („Fenster“)", "Die Seite 4", …
  int wert = 0, max = 0;
  int seiten = 0; // the pages this request draws, once the document is set (each adds to the time bound)
  // With seiten: what drawing the document's heaviest page took when it was set, in ms (each page
  // drawn is granted twice that besides its share: jeSeiteGemessen).
  qint64 zeichenzeitMs = 0;
  // Processor time the request has earned so far beyond its bound by what Qt built of the parts
  // (satzzugabe) and what decoding its pictures took, each picture at most its pixels' share; it
  // adds to the bound.
  qint64 zugabeMs = 0;
  // While a picture is decoded: the share its pixels grant for that (satzzugabe), besides zugabeMs;
  // 0 once it is decoded and earned what its decoding took. So what the pictures earn pays for
  // their decoding, never for another part's setting.
  qint64 bildMs = 0;
};

struct Satzergebnis {
  int seiten = 1;
  QStringList warnungen;
  QByteArray pdf;
  std::vector<QByteArray> seitenbilder; // the pages asked for, each as seitenbildSchreiben wrote it
  qint64 bilderSpeicher = 0; // bytes the document's pictures took, each at the size it prints at
  qint64 rechenzeitMs = 0;   // the helper's processor time for this request
  bool bleibt = true;        // the helper takes the next request (else it ends after this one)
  bool gesetzt = false;      // this request set the document (it came with the request)
  std::vector<quint64> gehalten; // the documents the helper holds now, for the next requests
  qint64 zeichenzeitMs = 0;      // what drawing the document's heaviest page took when it was set
};

// The width of a preview's page pictures in pixels (a printer's pages and the layout editor's
// preview ask for their own); the setting program measures a page's drawing at it.
inline constexpr int vorschauBildbreite = 660;

enum class Nachricht : quint32 { Fortschritt = 1, Ergebnis = 2, Fehler = 3, Anfrage = 4 };

QByteArray auftragSchreiben(const Satzauftrag& auftrag);
// The job; its picture files' bytes are views of bytes (never copied out of them), which it keeps
// (Bilddateien::traeger).
std::optional<Satzauftrag> auftragLesen(const QByteArray& bytes);
// The request as its whole frame, with the document where it brings it (auftrag; anfrage.auftrag
// is not read), in one buffer: the pictures' bytes copied into it.
QByteArray anfrageRahmen(const Satzanfrage& anfrage, const Satzauftrag* auftrag = nullptr);
// The same frame as the pieces the program sends (Rahmensender): the fields, and each large picture
// file's bytes as a piece of its own, shared with the document and never copied. Joined, they are
// the bytes anfrageRahmen writes, so the setting program reads them alike.
std::vector<QByteArray> anfrageStuecke(const Satzanfrage& anfrage, const Satzauftrag* auftrag = nullptr);
// The request; its document's picture files as auftragLesen reads them.
std::optional<Satzanfrage> anfrageLesen(const QByteArray& bytes);
// A request's fixed fields come first, in its first anfrageKopfLaenge() bytes after the frame's
// head: the helper reads them (without the document) and bounds its processor time before it
// receives the rest, which may be some hundred MB of pictures.
qsizetype anfrageKopfLaenge();
std::optional<Satzanfrage> anfrageKopfLesen(const QByteArray& kopf);
QByteArray fortschrittSchreiben(const Fortschritt& f);
std::optional<Fortschritt> fortschrittLesen(const QByteArray& bytes);
// The result as its whole frame (the PDF and the pages written once, into it).
QByteArray ergebnisRahmen(const Satzergebnis& e);
std::optional<Satzergebnis> ergebnisLesen(const QByteArray& bytes);

// A page picture as it crosses the pipe and waits in the program until it is drawn: its width
// and height, then its rows of 32-bit pixels compressed at zlib's fastest level. PNG's row filters
// and compression took half the setting program's time; these bytes are read back by the checks
// below alone, with no picture library.
QByteArray seitenbildSchreiben(const QImage& bild);
// The picture; a null picture when the bytes are not one this program wrote (a size beyond
// maxSeitenbildPunkte, rows that do not fill it).
QImage seitenbildAus(const QByteArray& bytes);
// The most pixels a page picture has: the largest page a layout names (A3) at the printer's
// 300 dpi, with room to spare.
constexpr qint64 maxSeitenbildPunkte = 4000LL * 5000;

// A frame: kind and length as 32-bit big-endian numbers, then the bytes.
QByteArray rahmen(Nachricht art, const QByteArray& inhalt);

// Writes all of bytes to the descriptor fd (a pipe, a file in memory); false when it cannot.
bool allesSchreiben(int fd, const QByteArray& bytes);

// The largest frame either side takes (a PDF, the pages of a printer).
inline constexpr qint64 maxRahmenBytes = 1024LL * 1024 * 1024;

// Sends a frame given as pieces (anfrageStuecke) on a connection that does not block, as much as
// it takes each time: the pieces go out where they lie (sendmsg, one iovec each), never joined into
// one buffer, and the next call goes on where the last one stopped, inside a piece or between two.
class Rahmensender {
public:
  explicit Rahmensender(std::vector<QByteArray> stuecke);
  bool fertig() const { return m_stueck == m_stuecke.size(); }
  // What fd takes now; returns as send() does (-1 with errno where it took nothing).
  ssize_t senden(int fd);

private:
  void weiter(qsizetype n);

  std::vector<QByteArray> m_stuecke;
  size_t m_stueck = 0; // the first piece not sent whole
  qsizetype m_ab = 0;  // what of it was sent
};

// Collects the bytes of one side's output and hands out its frames as they are complete.
class Rahmenleser {
public:
  void anfuegen(const char* daten, qsizetype laenge) { m_puffer.append(daten, laenge); }
  // The next complete frame; nothing while it is incomplete. A frame of an unknown kind or past
  // maxRahmenBytes makes the reader kaputt.
  std::optional<std::pair<Nachricht, QByteArray>> naechster();
  bool kaputt() const { return m_kaputt; }
  bool leer() const { return m_puffer.size() == m_gelesen; }

private:
  QByteArray m_puffer;
  qsizetype m_gelesen = 0;
  bool m_kaputt = false;
};

} // namespace platform::report

namespace platform::report {

// How the setting program ends besides 0 (its pages sent) and the signals of its bounds.
inline constexpr int satzAuftragUnlesbar = 3;   // the job was malformed (a Fehler frame says how)
inline constexpr int satzSpeicherErschoepft = 4; // its memory bound was reached
inline constexpr int satzSystemspeicherErschoepft = 5; // the system's memory limit, below its own, was reached

// The setting program's command line: the bounds it sets on itself before it reads anything.
inline constexpr char satzArgRechenzeit[] = "--rechenzeit-ms";
inline constexpr char satzArgSpeicher[] = "--speicher-mb";
// Given to a helper started ahead of any request: it warms itself up before it waits (Aufwaermen.h).
inline constexpr char satzArgAufwaermen[] = "--aufwaermen";
// The largest request the setting program reads (filled parts are held to maxFuellzeichen).
inline constexpr qint64 maxAuftragBytes = 256LL * 1024 * 1024;

} // namespace platform::report
