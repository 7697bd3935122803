#pragma once
// A recorded print case, as angebotsdruck_bench --ablage=<Ordner> writes it (daten.json with the
// variables and records as the provider gave them, the pictures they name, the layout, laid out as
// the program folder is), read back into a list provider. Shared by the replay programs that
// bench/druckvergleich.sh copies into older trees: keep to what every build has.
#include "../tests/platform/report/ListenAnbieter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace druckfall {

// What the writing build put for its program folder.
inline const QString OrdnerMarke = QStringLiteral("@ORDNER@");

inline platform::report::Wertliste liste(const QJsonArray& a, const QString& ordner)
{
  platform::report::Wertliste l;
  for (const auto& paar : a)
    l.emplace_back(paar.toArray().at(0).toString(), paar.toArray().at(1).toString().replace(OrdnerMarke, ordner));
  return l;
}

// The records of the case in folder ordner into anbieter; false when daten.json is unreadable.
inline bool laden(const QString& ordner, ListenAnbieter& anbieter)
{
  QFile f(ordner + QStringLiteral("/daten.json"));
  if (!f.open(QIODevice::ReadOnly))
    return false;
  const QJsonObject inhalt = QJsonDocument::fromJson(f.readAll()).object();
  if (!inhalt.contains(QStringLiteral("datensaetze")))
    return false;
  anbieter.variablen = liste(inhalt.value(QStringLiteral("variablen")).toArray(), ordner);
  for (const auto& satz : inhalt.value(QStringLiteral("datensaetze")).toArray())
    anbieter.saetze.push_back(liste(satz.toArray(), ordner));
  return true;
}

// The layout the case was printed with.
inline QString layoutPfad(const QString& ordner) { return ordner + QStringLiteral("/Layouts/Angebot.tlay"); }

} // namespace druckfall
