#include "platform/report/Platzhalter.h"

#include <algorithm>

namespace platform::report {

namespace {

Platzhalter deuten(const QString& innen) {
  Platzhalter p;
  QString s = innen.trimmed();
  if (s.startsWith(u'#') || s.startsWith(u'^') || s.startsWith(u'/')) {
    p.art = s[0] == u'#' ? Platzhalter::Art::Wenn : s[0] == u'^' ? Platzhalter::Art::WennNicht : Platzhalter::Art::Ende;
    p.name = s.mid(1).trimmed();
    return p;
  }
  const qsizetype doppelpunkt = s.indexOf(u':');
  if (doppelpunkt < 0) {
    p.name = s;
    return p;
  }
  p.name = s.left(doppelpunkt).trimmed();
  const QString format = s.mid(doppelpunkt + 1).trimmed();
  if (format.compare(u"rtf", Qt::CaseInsensitive) == 0) {
    p.art = Platzhalter::Art::Rtf;
  } else if (format.startsWith(u"bild", Qt::CaseInsensitive)) {
    p.art = Platzhalter::Art::Bild;
    bool ok = false;
    const double mm = format.mid(4).trimmed().replace(u',', u'.').toDouble(&ok);
    p.breiteMm = ok && mm > 0 ? mm : 1e9; // no width: the text width
  } else {
    p.name = s; // an unknown format is part of the name and so reported as unknown
  }
  return p;
}

} // namespace

std::vector<Platzhalter> platzhalterFinden(const QString& text) {
  std::vector<Platzhalter> liste;
  // The next "}}" and the next line end are found once and reused until passed, so the text is
  // read once however many "{{" it holds.
  const qsizetype keins = text.size();
  qsizetype zu = -1, zeilenende = -1;
  qsizetype pos = 0;
  while ((pos = text.indexOf(u"{{", pos)) >= 0) {
    if (zu < pos + 2 && zu != keins) {
      zu = text.indexOf(u"}}", pos + 2);
      if (zu < 0)
        zu = keins;
    }
    if (zu == keins)
      break; // no "}}" after this: none of the rest closes
    if (zeilenende < pos) {
      zeilenende = text.indexOf(u'\n', pos);
      if (zeilenende < 0)
        zeilenende = keins;
    }
    if (zeilenende < zu) {
      pos += 2;
      continue;
    }
    Platzhalter p = deuten(text.mid(pos + 2, zu - pos - 2));
    p.anfang = pos;
    p.ende = zu + 2;
    liste.push_back(p);
    pos = zu + 2;
  }
  return liste;
}

Zeilen::Zeilen(const QString& text) {
  for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1))
    m_enden.push_back(i);
}

int Zeilen::von(qsizetype offset) const {
  return int(std::lower_bound(m_enden.begin(), m_enden.end(), offset) - m_enden.begin()) + 1;
}

int zeileVon(const QString& text, qsizetype offset) {
  return int(QStringView(text).left(offset).count(u'\n')) + 1;
}

} // namespace platform::report
