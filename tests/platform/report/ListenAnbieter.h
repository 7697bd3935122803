#pragma once
// A provider that answers from fixed lists with the request protocol of a print: a counter moved
// by each fields request with flag 0, the end record with the last-record flag, flag 1 defining
// the empty fields first.
#include "platform/report/Berichtsdaten.h"

#include <vector>

struct ListenAnbieter : platform::report::Berichtsanbieter {
  platform::report::Wertliste variablen;
  std::vector<platform::report::Wertliste> saetze;
  QStringList feldnamen{"Bezeichnung", "Bilddatei", "Text", "TextRTF"};
  int zaehler = 0;
  int variablenAnfragen = 0;
  int felderAnfragen = 0;

  void VariablenAnfrage(platform::report::Definitionsziel& ziel) override {
    ++variablenAnfragen;
    for (const auto& [n, w] : variablen)
      ziel.DefineVariable(n, w);
  }
  void FelderAnfrage(platform::report::Definitionsziel& ziel, int nurDefinitionen, int& letzter) override {
    ++felderAnfragen;
    if (nurDefinitionen == 0)
      ++zaehler;
    if (nurDefinitionen == 1)
      for (const QString& n : feldnamen)
        ziel.DefineField(n, {});
    if (zaehler == 0)
      return;
    if (zaehler > int(saetze.size())) {
      for (const QString& n : feldnamen)
        ziel.DefineField(n, {});
      zaehler = 0;
      letzter = 1;
      return;
    }
    for (const auto& [n, w] : saetze[zaehler - 1])
      ziel.DefineField(n, w);
  }
};
