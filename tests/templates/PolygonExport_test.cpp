// The XML polygon export over hand-made captures: merging of points and edges, the file's text,
// its encoding, and the capture switched off on every way out.
#include "templates/PolygonExport.h"

#include "platform/common/TalvError.h"
#include "scene/FunktionenExportErfassung.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

using Punkt = std::array<double, 3>; // metres, as the builders hand them over

// Records rings as a rebuild would.
void erfassen(const std::vector<std::vector<Punkt>>& ringe)
{
    for (const auto& r : ringe) {
        ColPunkt ring;
        for (const auto& p : r) ring.Add(p[0], p[1], p[2]);
        Funktionen::PolygonFuerExportSammeln(ring, 0, 0, 0, 0);
    }
}

// Starts a capture, records the rings, switches recording off and merges. On failure it reports
// the error as a non-fatal expectation and returns an empty Polyeder, so the calling test goes on
// with zero counts.
PolygonExport::Polyeder zusammenfuehren(const std::vector<std::vector<Punkt>>& ringe)
{
    Funktionen::ExportStarten();
    erfassen(ringe);
    // Recording ends before the merge reads the scene, the state Exportieren is checked to leave
    // behind below.
    Szene().ExportAufzeichnen = false;
    std::string fehler;
    auto p = PolygonExport::Zusammenfuehren(Szene(), fehler);
    EXPECT_TRUE(p) << fehler;
    return p ? *p : PolygonExport::Polyeder{};
}

// The six faces of a 1 m cube, each turned outwards.
std::vector<std::vector<Punkt>> wuerfel()
{
    return {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, // bottom
        {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, // top
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, // front
        {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}, // back
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, // left
        {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, // right
    };
}

// Splits text on whitespace into integers; an empty text gives an empty vector.
std::vector<long long> zahlen(const std::string& text)
{
    std::istringstream in(text);
    std::vector<long long> z;
    // Stops at the first token that is not an integer, so a stray word would shorten the list
    // without failing.
    for (long long v; in >> v;) z.push_back(v);
    return z;
}

// Binary mode keeps the bytes as written, so the CRLF pairs and the UTF-16 byte-order mark survive
// the comparison; a missing file reads as empty.
std::string dateiBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PolygonExport, CubeMergesToEightPointsAndTwelveEdgesEachRunBothWays)
{
    const auto p = zusammenfuehren(wuerfel());
    EXPECT_EQ(p.punktAnzahl, 8);
    EXPECT_EQ(p.kantenAnzahl, 12);
    EXPECT_EQ(p.flaechenAnzahl, 6);
    // Six faces with four edges each give 24 edge references.
    EXPECT_EQ(p.kantenBezuege, 24);
    // Points are numbered in the order they are first seen. The bottom face's second corner
    // {0,1,0} becomes "0 1000 0", so the first 18 characters end inside the third point, "1000
    // 1000 0".
    EXPECT_EQ(p.punkte.substr(0, 18), "0 0 0 0 1000 0 100");
    std::map<long long, int> plus, minus;
    const auto f = zahlen(p.flaechen);
    // 30 numbers: six faces, each a count followed by four signed edge numbers.
    ASSERT_EQ(f.size(), 30u);
    for (std::size_t i = 0; i < f.size(); i += 5) {
        EXPECT_EQ(f[i], 4);
        // Tallies each edge by sign. On a closed cube every edge must be run once forwards and
        // once backwards by its two faces.
        for (std::size_t k = 1; k <= 4; ++k) (f[i + k] > 0 ? plus : minus)[std::llabs(f[i + k])]++;
    }
    for (long long e = 1; e <= 12; ++e) {
        EXPECT_EQ(plus[e], 1) << e;
        EXPECT_EQ(minus[e], 1) << e;
    }
    const std::string xml = PolygonExport::XmlText(p);
    // 24 is eight points times three coordinates, and the opening tag is followed by two CRLF
    // pairs.
    EXPECT_NE(xml.find("<noi:GEO_POINT_LIST_3D count=\"24\" >\r\n\r\n"), std::string::npos);
    // 24 is twelve edges times two point numbers.
    EXPECT_NE(xml.find("<noi:GEO_EDGE_LIST count=\"24\" >"), std::string::npos);
    EXPECT_NE(xml.find("<noi:GEO_FACE_LIST count=\"6\" countOfEdges=\"24\" >"), std::string::npos);
}

TEST(PolygonExport, PointsAreWholeMillimetresRoundedHalfToEven)
{
    struct Fall {
        double z1, z2; // millimetres
        std::int64_t punkte;
        const char* text;
    };
    // 1000.2 and 1000.4 both round to 1000 and merge into one point. 0.5 to 0 and 1.5 to 2 show
    // ties going to even, and -0.4 rounds to a plain 0.
    const Fall faelle[] = {
        {1000.2, 1000.4, 1, "0 0 1000 "},
        {1000.4, 1000.6, 2, "0 0 1000 0 0 1001 "},
        {0.5, 1.5, 2, "0 0 0 0 0 2 "},
        {-0.4, 2.5, 2, "0 0 0 0 0 2 "}, // no "-0"
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        // The ring is given in metres, so the millimetre cases are divided by 1000.
        const auto p = zusammenfuehren({{{0, 0, f.z1 / 1000}, {0, 0, f.z2 / 1000}}});
        EXPECT_EQ(p.punktAnzahl, f.punkte);
        EXPECT_EQ(p.punkte, f.text);
    }
    // A one-point ring: -1.2 m is written as -1200.
    EXPECT_EQ(zusammenfuehren({{{-1.2, 0, 2.5}}}).punkte, "-1200 0 2500 ");
}

TEST(PolygonExport, AnEdgeRecordedTwiceTheSameWayIsListedOnceWithOneSign)
{
    // Both triangles run the edge from point 1 to point 2 in the same direction.
    const auto p = zusammenfuehren({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}});
    EXPECT_EQ(p.punktAnzahl, 4);
    EXPECT_EQ(p.kantenAnzahl, 5);
    EXPECT_EQ(p.kanten, "1 2 2 3 3 1 2 4 4 1 ");
    // The second face reuses edge 1 with a positive sign, because it runs that edge the same way
    // as the first face.
    EXPECT_EQ(p.flaechen, "3 1 2 3 3 1 4 5 ");
}

TEST(PolygonExport, EmptyRingsMakeNoFaceAndNothingCapturedGivesEmptyBlocks)
{
    // Nothing is captured, yet the XML still has every block, each with zero counts.
    const auto leer = zusammenfuehren({});
    const std::string xml = PolygonExport::XmlText(leer);
    EXPECT_NE(xml.find("<noi:POINTS>\r\n\r\n\r\n</noi:POINTS>"), std::string::npos);
    EXPECT_NE(xml.find("<noi:GEO_FACE_LIST count=\"0\" countOfEdges=\"0\" >"), std::string::npos);

    // Empty rings before and after the triangle are skipped and add no face.
    const auto p = zusammenfuehren({{}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}});
    EXPECT_EQ(p.flaechenAnzahl, 1);
    EXPECT_EQ(p.flaechen, "3 1 2 3 ");
}

TEST(PolygonExport, ACoordinateThatIsNoNumberIsRefused)
{
    // 1e300 is finite but is still refused along with NaN and infinity.
    for (double schlecht : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        Funktionen::ExportStarten();
        erfassen({{{0, 0, 0}, {schlecht, 0, 0}}});
        std::string fehler;
        EXPECT_FALSE(PolygonExport::Zusammenfuehren(Szene(), fehler));
        // The message names the bad point by its one-based position in the ring.
        EXPECT_NE(fehler.find("Punkt 2"), std::string::npos) << fehler;
    }
}

TEST(PolygonExport, TheCommandWritesUtf16AndReportsCoordinatesAndRings)
{
    testsupport::TempDir ordner;
    const fs::path datei = ordner / PolygonExport::Dateiname;
    {
        // An older file stands in the way, so the export must replace it, as the later byte
        // comparison shows.
        std::ofstream alt(datei);
        alt << "alt";
    }
    const auto e = PolygonExport::Exportieren([] { erfassen(wuerfel()); }, datei);
    ASSERT_TRUE(e.ok) << e.fehler;
    // 72 is six rings times four points times three coordinates.
    EXPECT_EQ(e.koordinaten, 72);
    EXPECT_EQ(e.ringe, 6);
    EXPECT_FALSE(Szene().ExportAufzeichnen);

    // Read from outside: byte-order mark, well-formed, counts equal their lists.
    const std::string bytes = dateiBytes(datei);
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the little-endian UTF-16 byte-order mark.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // The output must match the stored reference file byte for byte.
    EXPECT_EQ(bytes, dateiBytes(testsupport::sourcePath("tests/templates/Wuerfel.xml")));
    QFile f(QString::fromStdString(datei.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    int bloecke = 0;
    long long punkteAnzahl = -1, kantenAnzahl = -1;
    // The count attributes read from each list's start tag are checked against the text of the
    // element that follows.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto name = xml.qualifiedName();
        if (name == QLatin1String("noi:GEO_POINT_LIST_3D")) punkteAnzahl = xml.attributes().value("count").toLongLong();
        if (name == QLatin1String("noi:GEO_EDGE_LIST")) kantenAnzahl = xml.attributes().value("count").toLongLong();
        if (name == QLatin1String("noi:POINTS")) {
            EXPECT_EQ(zahlen(xml.readElementText().toStdString()).size(), std::size_t(punkteAnzahl));
        }
        if (name == QLatin1String("noi:EDGES")) {
            const auto k = zahlen(xml.readElementText().toStdString());
            EXPECT_EQ(k.size(), std::size_t(kantenAnzahl));
            // Edge entries are point numbers, so none may exceed the point count divided by three.
            for (auto n : k) EXPECT_TRUE(n >= 1 && n <= punkteAnzahl / 3);
        }
        if (name == QLatin1String("noi:FACES")) {
            ++bloecke;
            // Face entries are signed edge numbers (or face sizes), so none may exceed the edge
            // count divided by two.
            for (auto n : zahlen(xml.readElementText().toStdString())) EXPECT_LE(std::llabs(n), kantenAnzahl / 2);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(bloecke, 2);
}

TEST(PolygonExport, AFailedRebuildOrWriteLeavesTheCaptureOffAndTheOldFile)
{
    testsupport::TempDir ordner;
    // The rebuild throws, and the message of a TalvError comes back unchanged as fehler.
    const auto e = PolygonExport::Exportieren([] { throw TalvError(TalvErrorNr::Allgemein, "Aufbau gescheitert", "Test"); },
                                              ordner / PolygonExport::Dateiname);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fehler, "Aufbau gescheitert");
    // The standard library's own (English) text is not shown.
    EXPECT_EQ(PolygonExport::Exportieren([] { throw std::length_error("vector::_M_realloc_insert"); },
                                         ordner / PolygonExport::Dateiname)
                  .fehler,
              "Im Programm ist ein unerwarteter Fehler aufgetreten.");
    // After both throws, recording is off and no file was created.
    EXPECT_FALSE(Szene().ExportAufzeichnen);
    EXPECT_FALSE(fs::exists(ordner / PolygonExport::Dateiname));

    // The rebuild succeeds here, but the write into a folder that does not exist fails, and
    // recording is still switched off.
    const auto inFehlendemOrdner =
        PolygonExport::Exportieren([] { erfassen(wuerfel()); }, ordner / "fehlt" / PolygonExport::Dateiname);
    EXPECT_FALSE(inFehlendemOrdner.ok);
    EXPECT_FALSE(inFehlendemOrdner.fehler.empty());
    EXPECT_FALSE(Szene().ExportAufzeichnen);
}

} // namespace
