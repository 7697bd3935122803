/*
 * Compares a drawn image with a reference PNG kept among the fixtures. The drawn image is
 * converted to RGB32 and shrunk to fit within 400x300; pixels whose largest channel difference
 * passes the tolerance are then counted. When TALV_REFERENZBILDER_ERNEUERN is "1", the drawn image
 * is written as the new reference instead. Failures save the drawn image and a difference image
 * through ablage. pdfSeiten renders PDF pages to images with pdftoppm.
 */
#include "support/Referenzbild.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace testsupport {

namespace {

constexpr int Breite = 400, Hoehe = 300;

QImage verkleinert(const QImage& bild)
{
    QImage b = bild.convertToFormat(QImage::Format_RGB32);
    // Only larger images shrink, and they keep their aspect ratio: 800x400 becomes 400x200.
    // Smaller images keep their size.
    if (b.width() > Breite || b.height() > Hoehe) b = b.scaled(Breite, Hoehe, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return b;
}

bool erneuern()
{
    const char* e = std::getenv("TALV_REFERENZBILDER_ERNEUERN");
    // Only the exact value "1" turns renewal on; any other value, or none, compares.
    return e && std::strcmp(e, "1") == 0;
}

int kanalDifferenz(QRgb a, QRgb b)
{
    // The largest of the three channel differences, with alpha ignored: (10,200,30) against
    // (14,190,30) gives 10.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The differing pixels red on a pale copy of the reference; their count.
int differenz(const QImage& ist, const QImage& soll, int kanal, QImage& bild)
{
    bild = QImage(soll.size(), QImage::Format_RGB32);
    int anzahl = 0;
    for (int y = 0; y < soll.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(ist.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(soll.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < soll.width(); ++x) {
            // A pixel counts only when its difference is strictly greater than the tolerance.
            const bool anders = kanalDifferenz(a[x], b[x]) > kanal;
            anzahl += anders;
            // Matching pixels get a pale gray between 192 and 255, so the red marks stand out.
            const int grau = 192 + qGray(b[x]) / 4;
            d[x] = anders ? qRgb(255, 0, 0) : qRgb(grau, grau, grau);
        }
    }
    return anzahl;
}

} // namespace

::testing::AssertionResult gleichtReferenz(const QImage& bild, const std::string& name, Bildtoleranz toleranz)
{
    if (bild.isNull()) return ::testing::AssertionFailure() << "kein Bild für " << name;
    const QImage ist = verkleinert(bild);
    const auto referenz = fixturePath("referenzbilder/" + name + ".png");
    if (erneuern()) {
        std::filesystem::create_directories(referenz.parent_path());
        if (!ist.save(QString::fromStdString(referenz.string()))) return ::testing::AssertionFailure() << "nicht geschrieben: " << referenz;
        return ::testing::AssertionSuccess() << "erneuert: " << referenz;
    }
    const QString gezeichnet = ablage(name + ".png");
    // The drawn image is saved before comparing, so each failure below can name it.
    ist.save(gezeichnet);
    const QImage soll = QImage(QString::fromStdString(referenz.string())).convertToFormat(QImage::Format_RGB32);
    if (soll.isNull())
        return ::testing::AssertionFailure() << "keine Referenz " << referenz << "; gezeichnet: " << gezeichnet.toStdString()
                                             << " (scripts/referenzbilder_erneuern.sh legt sie an)";
    // The reference is not scaled, so its size must equal that of the shrunk drawn image.
    if (soll.size() != ist.size())
        return ::testing::AssertionFailure() << name << ": " << ist.width() << "x" << ist.height() << " statt " << soll.width() << "x"
                                             << soll.height() << "; gezeichnet: " << gezeichnet.toStdString();
    QImage unterschied;
    const int anders = differenz(ist, soll, toleranz.kanal, unterschied);
    // For example, 120 differing pixels of 400x300 give 0.001, which passes a tolerance share of
    // 0.001 or more.
    const double anteil = double(anders) / (double(soll.width()) * soll.height());
    if (anteil <= toleranz.anteil) return ::testing::AssertionSuccess();
    const QString differenzbild = ablage(name + "_differenz.png");
    unterschied.save(differenzbild);
    std::ostringstream s;
    s << name << ": " << anders << " Pixel (" << 100 * anteil << " %) weichen um mehr als " << toleranz.kanal
      << " von der Referenz " << referenz.string() << " ab (erlaubt " << 100 * toleranz.anteil << " %); gezeichnet: "
      << gezeichnet.toStdString() << ", Unterschied: " << differenzbild.toStdString();
    return ::testing::AssertionFailure() << s.str();
}

std::vector<QImage> pdfSeiten(const std::string& pdf, int seiten)
{
    const QString muster = ablage("seite");
    QProcess p;
    // At 36 dpi a point becomes half a pixel, so an A4 page is about 298x421 pixels.
    p.start("pdftoppm", {"-r", "36", "-png", "-f", "1", "-l", QString::number(seiten), QString::fromStdString(pdf), muster});
    if (!p.waitForFinished(testsupport::Werkzeugfrist) || p.exitCode() != 0) return {};
    // pdftoppm numbers the pages with as many digits as the document's page count needs.
    std::vector<QImage> bilder;
    const QDir ordner(QString::fromStdString(ablagePfad().string()));
    // Name order is page order because pdftoppm pads the page numbers to the same width.
    for (const QString& datei : ordner.entryList({"seite-*.png"}, QDir::Files, QDir::Name)) bilder.emplace_back(ordner.filePath(datei));
    return bilder;
}

} // namespace testsupport
