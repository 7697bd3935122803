/*
 * Runs pdftotext with -bbox on the file and scans its HTML output with one regular expression.
 * Each page element starts a new PdfSeite, and each word element is added to the latest page as a
 * PdfWort.
 */
#include "support/PdfWoerter.h"

#include "support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

std::vector<PdfSeite> pdfWoerter(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // If the program cannot start, the output read is empty and no pages come back.
    p.waitForFinished(testsupport::Werkzeugfrist);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression eintrag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfSeite> seiten;
    for (auto it = eintrag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            seiten.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!seiten.empty()) {
            seiten.back().woerter.push_back({m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                                             m.captured(6).toDouble(), m.captured(7)});
        }
    }
    return seiten;
}

} // namespace testsupport
