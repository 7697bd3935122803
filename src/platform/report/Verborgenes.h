#pragma once
// Markup without what its own inline style hides. Qt's rich text knows no display: none: it keeps
// and prints the text of such an element, and the setting would earn processor time by it. So the
// hidden elements are taken out before Qt builds a part.
#include <QString>

namespace platform::report {

// The markup without the elements whose own style attribute says display: none (in any case and
// spacing, among other declarations, as CSS parts them), each with everything it holds. The markup
// is read as Qt's rich text reads it (comments, quoted attribute values, entities, the elements
// that close others as they open, those that hold nothing, an end tag named as one of those just
// before), and an element is taken out only where that reading ends it by its own end tag and it
// closed nothing as it opened; an element left open, ended by another's end tag or one Qt hides
// anyway (head, style, script, title) stays as it is. An element that holds nothing (img, br, hr,
// meta, or one written with "/>") goes alone. Where the reading is not sure to be Qt's (a
// character reference Qt alone may know, an element Qt opens again), nothing from there on is taken
// out: what shows is never lost. Linear in the markup's length.
QString ohneVerborgenes(const QString& markup);

} // namespace platform::report
