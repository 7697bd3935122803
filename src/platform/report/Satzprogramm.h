#pragma once
// Runs requests in the setting program talvenor-satz: started with posix_spawn (the running program
// is never forked) and kept for the next request once it answered well; started anew after it was
// ended. A request goes on its standard input, its frames come back on its standard output. It
// bounds itself in memory as its command line says and in processor time as each request says (the
// budget below), and the program ends it a little past that bound should it go on; a waiter hears
// its progress and may end it; a watchdog ends a helper that waits instead of computing. Every way
// it can fail has its own German message.
#include "platform/report/Satzauftrag.h"

#include <QString>

#include <chrono>
#include <future>
#include <optional>
#include <system_error>

#include <sys/types.h>

namespace platform::report {

// How much slower than an optimised build this build does the same work (a sanitized or
// unoptimised one); the time bounds are widened by it.
#if defined(TALV_SANITIZED) || !defined(NDEBUG)
inline constexpr int langsamerBau = 8;
#else
inline constexpr int langsamerBau = 1;
#endif

// The bounds of one run of the setting program.
struct Satzgrenzen {
  std::chrono::milliseconds rechenzeit{2000}; // processor time, all its threads together, to its pages
  std::chrono::milliseconds jeSeite{0};       // and for each page it then draws
  qint64 speicherMb = 1024;                   // address space above what it takes at its start
  // Wall-clock time a helper may go without computing or answering before it counts as stopped
  // and is ended; zero: twice the request's own processor-time bound (its pages counted in) and
  // wacheZugabe. Only time it stands still counts (stopped, or asleep without answering): a helper
  // that is runnable, however long a busy machine keeps it waiting for a processor, is never ended
  // as stopped; its processor-time bound ends it where it computes too long.
  std::chrono::milliseconds wache{0};
};
// How far past a request's processor-time bound the program lets the helper compute before it
// ends it: the helper's own timer ends it at the bound, the system's processor limit one to two
// seconds past it (where the timer's signal does not end it); this stands behind both.
inline constexpr std::chrono::milliseconds satzNachspielzeit{3000};
// The watchdog's room beyond twice a request's bound (a start from a cold disk; widened by
// langsamerBau).
inline constexpr std::chrono::milliseconds wacheZugabe{3000};

// The budget belongs to the document and grows with what was filled in: a base for any layout and
// so much for each record, given with the request; then, as the setting program builds the parts,
// so much for each thousand characters Qt built of them (text it does not lay out, in attributes,
// comments or hidden elements, counts none) and what decoding each picture takes, named by a
// value or by the layout's markup, at most so much for each of its megapixels (granted while it
// decodes, and up to a cap: the picture policy holds a document's pictures to 256 MB; what a
// picture does not use of it pays for no part's setting); and, once the pages are set, so much for each page drawn and what its
// setting measured a page to cost (jeSeiteGemessen; the pages follow from the height the parts
// take, which only the layout tells, up to the most a document may have: seitenHoechstens). The
// helper and the program add what the setting earned alike (Fortschritt::zugabeMs). An offer of
// every size the program models keeps within it with room to spare on a computer half as fast; a
// small hostile layout is ended within about the base. Widened by langsamerBau.
inline constexpr std::chrono::milliseconds budgetGrund{2000};
inline constexpr std::chrono::milliseconds budgetJeDatensatz{2};
inline constexpr std::chrono::milliseconds budgetJeTausendZeichen{1};
// The budget guards against a runaway layout, never against a busy computer: a share grants at
// least ten times what its work takes on a quiet machine. A photograph of 12 megapixels decodes and
// shrinks to its printed size in some 0.15 s (JPEG) to 0.45 s (PNG) there, some 37 ms a megapixel
// at most, and in twice that and more beside other work (the caches and cores are shared: three
// such pictures in a layout's markup took 2.1 s quiet and up to 4.9 s at a load of 20, against
// 3.9 s at 80 ms a megapixel, and every other such print was refused). The pictures' share stops
// at 200 megapixels' worth, two minutes: ten times what decoding the most picture files a document
// may bring (128 MB, some 400 megapixels of JPEG photographs) takes on a quiet machine, so that
// pictures that do not decode after all earn a hostile layout no more than that.
inline constexpr std::chrono::milliseconds budgetJeMegapixel{600};
inline constexpr std::chrono::milliseconds budgetBilderHoechstens{200 * budgetJeMegapixel};
inline constexpr std::chrono::milliseconds budgetJeSeite{30}; // each page drawn, to the PDF or as a picture
// A request on a document the helper holds has this and its pages (widened by langsamerBau).
inline constexpr std::chrono::milliseconds budgetJeAnfrage{200};
// What a page drawn is granted once its document is set: its share jeSeite and ten times what the
// document's heaviest page took to draw when it was set (gemessen): the bound catches a page that
// never ends, never a machine busier now than when the page was measured. So
// a document that sets within its budget draws every page, in the preview, the PDF and for the
// printer; the helper and the program both count a request's bound with it.
inline std::chrono::milliseconds jeSeiteGemessen(std::chrono::milliseconds jeSeite, std::chrono::milliseconds gemessen) {
  return jeSeite + 10 * gemessen;
}
// Follows a request's frames into stand: the most each count reached, and the share of the picture
// decoded now as the last frame says it (a picture decoded gives its share back for what it took).
// The helper and the program follow them alike.
void fortschrittFolgen(Fortschritt& stand, const Fortschritt& neu);
// A request's processor-time bound as its frames so far tell it (stand): its own bound (eigene),
// what the setting earned, the share of the picture decoded now, and each page it draws at
// jeSeiteGemessen. The helper and the program count it alike.
std::chrono::milliseconds anfragegrenze(std::chrono::milliseconds eigene, std::chrono::milliseconds jeSeite, const Fortschritt& stand);
inline constexpr qint64 budgetSpeicherMb = 1024;
Satzgrenzen satzbudget(const Fuellung& fuellung, std::chrono::milliseconds grund = budgetGrund);
// What the setting earns beyond the request's bound for zeichen characters Qt built of the parts
// and the pictures' megapixel decoded (widened by langsamerBau).
std::chrono::milliseconds satzzugabe(qint64 zeichen, double megapixel);
// A page picture set for a printer costs with its pixels, some ten times the preview's: 76 ms a
// megapixel measured at 300 dpi on a quiet machine, granted ten times that (6.6 s an A4 page), so
// that a busy computer's print at 1200 dpi is never refused for its load. The
// bounds of a document's job for pictures of breite x hoehe pixels: its own, each page granted at
// least that (widened by langsamerBau).
inline constexpr std::chrono::milliseconds budgetJeDruckMegapixel{760};
Satzgrenzen druckbudget(const Satzgrenzen& dokument, int breite, int hoehe);
// Why a document just set is refused, its pages too costly to draw: its seiten pages, each as its
// heaviest took to draw (gemessen), would take more than the most pages a document may have
// (seitenHoechstens) at twice the page share of its bounds. Empty where they would not, or the bounds
// grant no page share. layoutName names the layout.
QString zeichnenZuTeuer(const Satzgrenzen& grenzen, int seiten, int seitenHoechstens, std::chrono::milliseconds gemessen,
                        const QString& layoutName);

// Hears what the setting program is doing and says whether to end it. Called between the steps
// of the wait (every few hundredths of a second), in the caller's thread.
class Satzwarten {
public:
  virtual ~Satzwarten() = default;
  virtual void fortschritt(const QString& text, int wert, int max) = 0;
  virtual bool abgebrochen() = 0;
  // From here on the work runs to its end (a file is written, pages go to the printer): no
  // Abbrechen is offered, and wasGeschieht says what happens.
  virtual void ohneAbbrechen(const QString& wasGeschieht) { (void)wasGeschieht; }
};

// Runs arbeit on a thread of its own while the waiter is heard on this one, so the window answers
// through work that grows with the document (filling in its values, writing the job, reading the
// pages back); where no one waits or no thread can be started, it runs here. The work runs to its
// end (what a document may hold bounds it); abgebrochen is set when the waiter asked to end
// meanwhile.
template <typename Arbeit>
auto nebenher(Satzwarten* warten, bool& abgebrochen, Arbeit arbeit) -> decltype(arbeit()) {
  if (!warten)
    return arbeit();
  std::future<decltype(arbeit())> fertig;
  try {
    fertig = std::async(std::launch::async, arbeit);
  } catch (const std::system_error&) {
    return arbeit();
  }
  while (fertig.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
    abgebrochen = warten->abgebrochen() || abgebrochen;
  return fertig.get();
}

struct Satzlauf {
  std::optional<Satzergebnis> ergebnis; // the pages, when it finished
  QString fehler;                       // why there are none, in German; empty on success or cancel
  bool abgebrochen = false;             // ended at the waiter's word
  bool anGrenze = false;                // ended at its own bound of processor time or memory (asked again, it ends so again)
  std::chrono::milliseconds rechenzeit{}; // the helper's processor time
  int endsignal = 0;                      // the signal that ended the helper; 0 where it answered or ended otherwise
};

// Where the setting program is: by default beside the running program, or in the program folder
// runtime/ below it (tests and benchmarks run from the build folder). A test may name another.
QString satzprogrammPfad();
void satzprogrammPfadSetzen(const QString& pfad);

// What a request draws of its document: the PDF, the pages von to bis (exclusive) as pictures
// bildbreite pixels wide.
struct Zeichenwunsch {
  bool pdf = false;
  int bildbreite = 0;
  int von = 0, bis = 0;
};

// A number for a new document, never given twice in a run.
quint64 neueDokumentnummer();
// The document is ended: no request names it again, and the kept helper gives it up with the
// next request (its pictures, pages and layout), so it holds only documents still open.
void dokumentBeendet(quint64 dokument);

// Draws what wunsch asks of document dokument (auftrag, set first where the helper does not hold
// it), within grenzen. The result has the document's pages and warnings. layoutName names the
// layout in messages.
Satzlauf satzprogrammAusfuehren(quint64 dokument, const Satzauftrag& auftrag, const Zeichenwunsch& wunsch, const Satzgrenzen& grenzen,
                                const QString& layoutName, Satzwarten* warten = nullptr);

// Starts the setting program ahead where none is kept, so that the first print does not wait for
// its start (Qt and its fonts): at the program's start.
void satzprogrammVorstarten();

// The process of the setting program kept for the next request; 0 when none is.
pid_t bereitesSatzprogramm();

// Has anhalten run at the process's end by exit() before the state every request shares goes (the
// kept helper and its watcher, the setting program's place): that state is made here first, and an
// exit handler runs before the destructors of what was made before it. For code that runs requests
// on threads of its own, which must have ended by then. Once per function is enough.
void vorDemSatzzustandAnhalten(void (*anhalten)());

} // namespace platform::report
