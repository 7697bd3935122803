#pragma once
// The characters that character references of markup name, as the readers of a layout's markup
// take them.
#include <QString>
#include <QStringView>

namespace platform::report {

// The character the reference named (what stands between "&" and ";": "#65", "#x41", "amp",
// "quot", "apos", "lt", "gt", "nbsp") stands for; a null string where it names none.
QString zeichenreferenz(QStringView name);

} // namespace platform::report
