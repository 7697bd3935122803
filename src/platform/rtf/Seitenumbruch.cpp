#include "platform/rtf/Seitenumbruch.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextLayout>

namespace platform::rtf {

namespace {

// The user state that marks a kept paragraph on its way through HTML.
constexpr int zusammenZustand = ZusammenhaltenEigenschaft;

// A line's top and bottom in the document's coordinates.
struct Zeilenlage {
    qreal oben, unten;
};

Zeilenlage lageVon(const QTextLayout& layout, qreal blockOben, int zeile)
{
    const QTextLine linie = layout.lineAt(zeile);
    return {blockOben + linie.y(), blockOben + linie.y() + linie.height()};
}

} // namespace

bool Zusammengehalten(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(ZusammenhaltenEigenschaft) || block.userState() == zusammenZustand;
}

void ZusammenhaltenSetzen(QTextBlockFormat& format, bool halten)
{
    if (halten)
        format.setProperty(ZusammenhaltenEigenschaft, true);
    else
        format.clearProperty(ZusammenhaltenEigenschaft);
}

void ZusammenhaltFuerHtml(QTextDocument& doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().boolProperty(ZusammenhaltenEigenschaft)) b.setUserState(zusammenZustand);
}

std::vector<Seite> Seitenteilung(const QTextDocument& doc, qreal seitenhoehe)
{
    std::vector<Seite> seiten(1);
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // A line belongs on the page when its bottom stays within the page's height; a little room for
    // the rounding of line heights.
    const auto passt = [&](qreal unten) { return unten - seiten.back().oben <= seitenhoehe + 0.01; };
    const auto neueSeite = [&](qreal oben) {
        if (!seiten.back().zeilen.empty()) seiten.push_back({});
        seiten.back().oben = oben;
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // First the block's place: Qt lays a document out lazily, and asking for it lays the block out.
        const qreal blockOben = layout->blockBoundingRect(b).top();
        const QTextLayout* zeilen = b.layout();
        const int n = zeilen ? zeilen->lineCount() : 0;
        if (n == 0) continue;
        if (n > 1 && Zusammengehalten(b)) {
            const Zeilenlage erste = lageVon(*zeilen, blockOben, 0), letzte = lageVon(*zeilen, blockOben, n - 1);
            if (letzte.unten - erste.oben <= seitenhoehe && !passt(letzte.unten)) neueSeite(erste.oben);
        }
        for (int i = 0; i < n; ++i) {
            const Zeilenlage lage = lageVon(*zeilen, blockOben, i);
            if (seiten.back().zeilen.empty())
                seiten.back().oben = lage.oben;
            else if (!passt(lage.unten))
                neueSeite(lage.oben);
            seiten.back().zeilen.push_back({b, i});
        }
    }
    return seiten;
}

} // namespace platform::rtf
