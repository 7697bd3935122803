#pragma once
// The setting program's work on a filled layout: each part built by Qt from its markup (rich-text
// values converted, pictures decoded by the picture policy), laid out at the text width, broken
// into pages, each page drawn with its footer into the PDF and the page pictures. Runs only in the
// helper process (talvenor-satz), which the system bounds in processor time and memory: whatever
// Qt spends on a layout ends at that bound.
#include "platform/report/Satzauftrag.h"

#include <functional>
#include <memory>

namespace platform::report {

using Meldung = std::function<void(const Fortschritt&)>;

// A document's pages, set once and then drawn as each request asks, for as long as the setting
// program holds the document.
class Seitensatz {
public:
  // Sets the pages and measures what drawing one costs (Satzergebnis::zeichenzeitMs); melden is
  // called before each part and before the measuring.
  Seitensatz(Satzauftrag auftrag, const Meldung& melden);
  ~Seitensatz();
  Seitensatz(const Seitensatz&) = delete;
  Seitensatz& operator=(const Seitensatz&) = delete;

  int seiten() const;
  // Draws the PDF and the page pictures anfrage asks for, with the document's pages, warnings and
  // pictures' memory. melden is called once the pages to draw are counted (Fortschritt::seiten)
  // and before each page.
  Satzergebnis zeichnen(const Satzanfrage& anfrage, const Meldung& melden);

private:
  struct Satz;
  std::unique_ptr<Satz> m_satz;
};

// "Arial" prints in Liberation Sans, "Courier New" in Liberation Mono. Idempotent.
void schriftersatzEinrichten();

} // namespace platform::report
