#pragma once
// The job a document sends to the setting program, made as Berichtsdokument makes it (tests).
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Berichtsfuellung.h"
#include "platform/report/Layout.h"
#include "platform/report/Satzauftrag.h"

#include <QString>

#include <utility>

inline platform::report::Satzauftrag auftragVon(const platform::report::Layout& layout, const platform::report::Berichtsdaten& daten,
                                                const QString& basisOrdner) {
  platform::report::Fuellung f = platform::report::berichtFuellen(layout, daten, basisOrdner);
  platform::report::Satzauftrag a;
  a.layout = layout;
  a.basisOrdner = basisOrdner;
  a.variablen = daten.variablen;
  a.teile = std::move(f.teile);
  a.bilder = std::move(f.bilddateien);
  return a;
}
