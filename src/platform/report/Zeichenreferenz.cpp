/*
 * Turns a character reference's name into its character: six named ones from a table, otherwise
 * "#" with decimal digits or "#x"/"#X" with hex digits.
 */
#include "platform/report/Zeichenreferenz.h"

#include <QHash>

namespace platform::report {

QString zeichenreferenz(QStringView name) {
  static const QHash<QString, QChar> namen = {{"amp", u'&'}, {"quot", u'"'}, {"apos", u'\''},
                                              {"lt", u'<'},  {"gt", u'>'},   {"nbsp", QChar(0xa0)}};
  if (const auto it = namen.constFind(name.toString()); it != namen.cend())
    return QString(*it);
  if (name.size() < 2 || name[0] != u'#')
    return {};
  const bool hex = name[1] == u'x' || name[1] == u'X';
  bool gut = false;
  // "#x41" skips two characters and reads "41" in base 16, giving 0x41, "A".
  const char32_t code = name.mid(hex ? 2 : 1).toUInt(&gut, hex ? 16 : 10);
  // A failed parse or a code of 0x110000 or more gives a null string.
  return gut && code < 0x110000 ? QString::fromUcs4(&code, 1) : QString();
}

} // namespace platform::report
