#pragma once
// What a print asks of the program and what it gets back. The report layer raises two requests
// (the document's variables; record after record its fields) and the program answers each by
// defining names and values on the target it is handed. The answers are pulled once per print
// into a Berichtsdaten, which preview, printer and PDF then share.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace platform::report {

// Where the answers to a request go. Names keep the order of their first definition; defining a
// name again replaces its value.
class Definitionsziel {
public:
  virtual ~Definitionsziel() = default;
  virtual int DefineVariable(const QString& name, const QString& value) = 0;
  virtual int DefineField(const QString& name, const QString& value) = 0;
};

// The program side of a print.
class Berichtsanbieter {
public:
  virtual ~Berichtsanbieter() = default;
  // Defines the document's variables.
  virtual void VariablenAnfrage(Definitionsziel& ziel) = 0;
  // Defines the fields of a record. nurDefinitionen 0 moves on to the next record; any other
  // value defines the current record's fields again (1: the empty fields first). The provider
  // sets letzterDatensatz to 1 with the end record and leaves it alone otherwise.
  virtual void FelderAnfrage(Definitionsziel& ziel, int nurDefinitionen, int& letzterDatensatz) = 0;
};

// One name with its value, in the order defined.
using Wertliste = std::vector<std::pair<QString, QString>>;

// The value of name in the list; empty when it is not there.
QString wertVon(const Wertliste& liste, const QString& name);

struct Berichtsdaten {
  Wertliste variablen;
  // The records to print, in order. The end record (delivered with the last-record flag) closes
  // the list and is not one of them.
  std::vector<Wertliste> datensaetze;
  // Every field name any answer defined, in order (a design run offers them to insert).
  QStringList feldnamen;
  // True when the provider gave no end record within the limit.
  bool abgeschnitten = false;
};

// At most this many records are pulled for one print.
inline constexpr int maxDatensaetze = 1000;

// A print run: the variables once, then records until the end record (at most grenze).
Berichtsdaten datenAbholen(Berichtsanbieter& anbieter, int grenze = maxDatensaetze);

// A design run: the variables once and one definitions-only request (the provider's counter at
// 0), so the field names arrive with empty values and no record is delivered.
Berichtsdaten entwurfsdatenAbholen(Berichtsanbieter& anbieter);

} // namespace platform::report
