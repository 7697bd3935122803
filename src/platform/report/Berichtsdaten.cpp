/*
 * Pulls a print's answers from the program side into a Berichtsdaten. A collecting target keeps
 * each name once, in the order of its first definition. The print pull asks for the variables
 * once, then for records until the provider flags its last. The design pull makes one
 * definitions-only request and keeps only the names.
 */
#include "platform/report/Berichtsdaten.h"

namespace platform::report {

namespace {

void setzen(Wertliste& liste, const QString& name, const QString& wert) {
  // A name defined again overwrites its value in place, so its first position stays.
  for (auto& [n, w] : liste)
    if (n == name) {
      w = wert;
      return;
    }
  liste.emplace_back(name, wert);
}

// Collects one request's answers.
class Sammler : public Definitionsziel {
public:
  Wertliste variablen;
  Wertliste felder;
  QStringList* feldnamen = nullptr;

  int DefineVariable(const QString& name, const QString& value) override {
    setzen(variablen, name, value);
    return 0;
  }
  int DefineField(const QString& name, const QString& value) override {
    setzen(felder, name, value);
    if (feldnamen && !feldnamen->contains(name))
      feldnamen->append(name);
    return 0;
  }
};

} // namespace

QString wertVon(const Wertliste& liste, const QString& name) {
  for (const auto& [n, w] : liste)
    if (n == name)
      return w;
  return {};
}

Berichtsdaten datenAbholen(Berichtsanbieter& anbieter, int grenze) {
  Berichtsdaten daten;
  Sammler variablen;
  anbieter.VariablenAnfrage(variablen);
  daten.variablen = std::move(variablen.variablen);
  for (int n = 0;; ++n) {
    // Checked before each request: with grenze 3, three records are stored and no fourth is asked
    // for.
    if (n >= grenze) {
      daten.abgeschnitten = true;
      break;
    }
    Sammler satz;
    satz.feldnamen = &daten.feldnamen;
    int letzter = 0;
    anbieter.FelderAnfrage(satz, 0, letzter);
    // The flagged end record is dropped, not stored.
    if (letzter != 0)
      break;
    daten.datensaetze.push_back(std::move(satz.felder));
  }
  return daten;
}

Berichtsdaten entwurfsdatenAbholen(Berichtsanbieter& anbieter) {
  Berichtsdaten daten;
  Sammler sammler;
  sammler.feldnamen = &daten.feldnamen;
  anbieter.VariablenAnfrage(sammler);
  int letzter = 0;
  // Only the field names are kept; the collected field values are discarded.
  anbieter.FelderAnfrage(sammler, 1, letzter);
  daten.variablen = std::move(sammler.variablen);
  return daten;
}

} // namespace platform::report
