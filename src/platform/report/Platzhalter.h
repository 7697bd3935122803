#pragma once
// The placeholders of a layout's text, found once and shared by the check and the filling.
#include <QString>
#include <vector>

namespace platform::report {

struct Platzhalter {
  enum class Art { Wert, Wenn, WennNicht, Ende, Rtf, Bild };
  Art art = Art::Wert;
  QString name;
  double breiteMm = 0; // Bild: the width asked for
  qsizetype anfang = 0; // offset of "{{"
  qsizetype ende = 0;   // offset just past "}}"
};

// Every "{{…}}" of text in order. A "{{" without "}}" on its line is left as text.
std::vector<Platzhalter> platzhalterFinden(const QString& text);

// The lines of a text, counted once: the line (from 1) of any offset in logarithmic time, for
// the many placeholders a check names.
class Zeilen {
public:
  explicit Zeilen(const QString& text);
  int von(qsizetype offset) const;
  int anzahl() const { return int(m_enden.size()) + 1; }
private:
  std::vector<qsizetype> m_enden; // offsets of the line ends
};

// The line (from 1) of offset in text.
int zeileVon(const QString& text, qsizetype offset);

} // namespace platform::report
