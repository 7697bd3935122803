// The pictures of the segment choice: every model the shipped Segment.ini offers builds alone on
// its side and gets its picture in the list's size, the placeholder is written, and a model name
// no model knows is reported instead of drawn.
#include "Segmentbilder.h"
#include "model/Segmentwahl.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

using testsupport::TempDir;

namespace {

Segmentbilder::Auftrag auftrag(const TempDir& dir)
{
    return {testsupport::sourcePath("data/Standards").string(), "", (dir / "Graphics").string()};
}

TEST(Segmentbilder, EveryOfferedModelGetsItsPictureAndThePlaceholderIsWritten)
{
    TempDir dir;
    const auto a = auftrag(dir);
    const auto fehler = Segmentbilder::AlleSchreiben(a);
    EXPECT_TRUE(fehler.empty()) << fehler.front();
    std::size_t bilder = 0;
    for (const auto& liste : Segmentwahl::Listen())
        for (const auto& e : Segmentwahl::ListeLesen(a.standards + "/Segment.ini", liste).eintraege) {
            const QImage bild(QString::fromStdString(a.graphics + "/" + e.Bitmap), "BMP");
            EXPECT_EQ(bild.size(), QSize(Segmentbilder::Breite, Segmentbilder::Hoehe)) << e.Bitmap;
            ++bilder;
        }
    EXPECT_GT(bilder, 30u);
    EXPECT_EQ(QImage(QString::fromStdString(a.graphics + "/nopic.bmp"), "BMP").size(),
              QSize(Segmentbilder::Breite, Segmentbilder::Hoehe));
    // Nothing but the pictures is left in the folder (no temporary files).
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir.path()))
        EXPECT_NE(f.path().filename().string().rfind(".", 0), 0u) << f.path();
}

TEST(Segmentbilder, AModelNameNoModelKnowsIsReported)
{
    TempDir dir;
    std::string fehler;
    EXPECT_TRUE(Segmentbilder::ModellBild(auftrag(dir), "Modell 99", "links", fehler).isNull());
    EXPECT_NE(fehler.find("Modell 99"), std::string::npos) << fehler;
}

} // namespace
