/*
 * Draws and saves the bitmap pictures that the window databases name: window type pictures from a
 * field division and sash layout, colour swatches, accessory symbols, glazing-bar pattern pictures
 * and a placeholder. AlleSchreiben runs a type-picture pass and then an accessory pass over the
 * databases in the job's data folder. Both passes share one Schreiber, which skips names already
 * written and collects error texts, and nopic.bmp is written last. Typbild builds a fresh current
 * window, splits it with the program's field division code, and points the 2D drawing globals at
 * an offscreen surface through TypbildZustand, which restores them when it ends. Drawing works in
 * metres, while the database gives start sizes in millimetres.
 */
#include "Fensterbilder.h"

#include "core/TALVDeklarationen.h"
#include "geometry/ColPunkt.h"
#include "geometry/MathModule.h"
#include "platform/common/PathResolver.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "ui/windowdialogs/BildflaecheBild.h"
#include "windows/CFeld.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>
#include <set>

namespace Fensterbilder {

namespace {

using platform::db::Connection;
using platform::db::Value;

// Widths of the front view's profiles in metres: outer frame, half a mullion or transom, sash.
constexpr double Rahmenbreite = 0.07;
constexpr double HalberStab = 0.04;
constexpr double Fluegelbreite = 0.06;
// A type picture is the size the builder gives the division view while TypbildZeichnen is set.
constexpr int TypbildTwips = 1500;

// In every rectangle built here x0,y0 is the lower left corner and x1,y1 the upper right.
struct Rechteck {
    double x0, y0, x1, y1;
};

// The face polygon of a rectangle in the window plane: the front view reads X and Z.
ColPunkt flaeche(const Rechteck& r)
{
    ColPunkt p;
    p.Add(r.x0, 0, r.y0);
    p.Add(r.x0, 0, r.y1);
    p.Add(r.x1, 0, r.y1);
    p.Add(r.x1, 0, r.y0);
    return p;
}

// One segment in the front view, with y mapped onto Z just as in flaeche.
void linie(double x1, double y1, double x2, double y2)
{
    ColPunkt p;
    p.Add(x1, 0, y1);
    p.Add(x2, 0, y2);
    FeDiFunktionen::PolygonZeichnen2D(p, true);
}

// A leaf's clear opening: inside the outer frame on the window's edges, inside half a mullion or
// transom elsewhere.
Rechteck lichteOeffnung(const CFeld& blatt, const Rechteck& fenster)
{
    double minX, maxX, minY, maxY;
    // The leaf polygon lies in the window plane with Y upward, as Typbild builds it, so its X/Y
    // box is the leaf's extent.
    MathModule::GetMinMaxXY(*blatt.Poly, minX, maxX, minY, maxY);
    // An edge within 1e-9 of the window's outer edge is inset by the frame width, and any other
    // edge by half a bar. Example: a 1.2 m window split at 0.6 gives a left leaf 0..0.6 with an
    // opening from 0.07 to 0.56.
    auto einzug = [](double kante, double aussen) { return std::abs(kante - aussen) < 1e-9 ? Rahmenbreite : HalberStab; };
    return {minX + einzug(minX, fenster.x0), minY + einzug(minY, fenster.y0), maxX - einzug(maxX, fenster.x1),
            maxY - einzug(maxY, fenster.y1)};
}

// Reads the row with the given ID as name/value pairs in column order, and returns an empty vector
// when there is no such row.
std::vector<std::pair<std::string, Value>> zeileLesen(Connection& db, const std::string& tabelle, long long id)
{
    std::vector<std::pair<std::string, Value>> werte;
    auto rs = db.query("SELECT * FROM " + tabelle + " WHERE ID = ?", {Value(static_cast<std::int64_t>(id))});
    if (rs.eof()) return werte;
    for (int i = 0; i < rs.fieldCount(); ++i) werte.emplace_back(rs.fieldName(i), rs.value(i));
    return werte;
}

// Compares names case-insensitively and returns the first match, or a default Value when the
// column is missing.
Value spalte(const std::vector<std::pair<std::string, Value>>& zeile, const std::string& name)
{
    for (const auto& [n, w] : zeile)
        if (QString::fromStdString(n).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) return w;
    return {};
}

// The sash of a leaf: its frame inside the opening and the opening symbol on its glass, whose
// lines are given in per cent of the glass box.
void fluegelZeichnen(Connection& db, long long fluegelartID, const Rechteck& oeffnung)
{
    const auto art = zeileLesen(db, "G_Fluegelarten", fluegelartID);
    // When the sash type is missing or has the direction KEINE, only the opening outline the
    // caller drew remains.
    if (art.empty() || spalte(art, "Oeffnungsrichtung").toText() == "KEINE") return;
    const Rechteck glas{oeffnung.x0 + Fluegelbreite, oeffnung.y0 + Fluegelbreite, oeffnung.x1 - Fluegelbreite,
                        oeffnung.y1 - Fluegelbreite};
    FeDiFunktionen::PolygonZeichnen2D(flaeche(glas), true);
    // At most four symbol lines are read, from columns L1X1 through L4Y2. Negative counts draw
    // none.
    const auto anzahl = std::clamp<std::int64_t>(spalte(art, "AnzLinien").toInt(), 0, 4);
    const double b = glas.x1 - glas.x0, h = glas.y1 - glas.y0;
    for (std::int64_t i = 1; i <= anzahl; ++i) {
        auto wert = [&](const char* n) {
            std::string name = "L";
            name += std::to_string(i);
            name += n;
            return spalte(art, name).toDouble() / 100.0;
        };
        // Example: glass from x 0.2 to 0.7 (b = 0.5) and L1X1 = 50 puts the line's start at 0.2 +
        // 0.5 * 0.5 = 0.45.
        linie(glas.x0 + wert("X1") * b, glas.y0 + wert("Y1") * h, glas.x0 + wert("X2") * b, glas.y0 + wert("Y2") * h);
    }
}

// Keeps the 2D view's globals as the program has them while a type picture is drawn.
struct TypbildZustand {
    // The member initializers capture the old values before the constructor body overwrites them.
    // The destructor puts them back on a normal return, an early return or an exception.
    FeDiFunktionen::FensterVorschaubilder alt = FeDiFunktionen::Vorschaubilder();
    bool typbild = TALVDeklarationen::TypbildZeichnen, vorschau = TALVDeklarationen::Vorschau2DZeichnen;
    explicit TypbildZustand(Bildflaeche& bild)
    {
        FeDiFunktionen::Vorschaubilder() = {&bild, nullptr};
        TALVDeklarationen::TypbildZeichnen = true;
        TALVDeklarationen::Vorschau2DZeichnen = false;
    }
    ~TypbildZustand()
    {
        FeDiFunktionen::Vorschaubilder() = alt;
        TALVDeklarationen::TypbildZeichnen = typbild;
        TALVDeklarationen::Vorschau2DZeichnen = vorschau;
    }
};

// A white square of Symbolgroesse pixels, the base of every symbol picture.
QImage leeresSymbol()
{
    QImage bild(Symbolgroesse, Symbolgroesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    return bild;
}

bool schreiben(const QImage& bild, const std::string& pfad)
{
    // Creates the target's folders first so that writing into a new picture folder succeeds.
    QDir().mkpath(QFileInfo(QString::fromStdString(pfad)).absolutePath());
    QSaveFile datei(QString::fromStdString(pfad));
    // QSaveFile replaces the target only on commit, so a failed save leaves an earlier file in
    // place. A null image fails before the file is opened.
    return !bild.isNull() && datei.open(QIODevice::WriteOnly) && bild.save(&datei, "BMP") && datei.commit();
}

// The tables holding window types: the ones with a picture, a division and a start size.
std::vector<std::string> typentabellen(const Connection& db)
{
    std::vector<std::string> t;
    for (const auto& name : db.tableNames())
        if (db.column(name, "Bitmap") && db.column(name, "FeldaufteilungID") && db.column(name, "InitBreite"))
            t.push_back(name);
    return t;
}

} // namespace

QImage Typbild(const std::string& unterbauPfad, double breite, double hoehe, long long feldaufteilungID,
               long long fluegelaufteilungID, bool leerposition, std::string& fehler)
{
    // bild is declared before zustand, so the globals are restored while the surface still exists,
    // and the copy returned below is taken before either is destroyed.
    BildflaecheBild bild(TypbildTwips, TypbildTwips);
    TypbildZustand zustand(bild);
    try {
        Connection db(unterbauPfad);
        // Start sizes are in millimetres. For example, 1200 x 1400 becomes a 1.2 m x 1.4 m window.
        const Rechteck aussen{0, 0, breite / 1000.0, hoehe / 1000.0};
        CFenster& f = NeuesAktuellesFenster();
        // The field division works in the window's own plane, Y upward.
        f.Poly = std::make_shared<ColPunkt>();
        f.Poly->Add(aussen.x0, aussen.y0, 0);
        f.Poly->Add(aussen.x0, aussen.y1, 0);
        f.Poly->Add(aussen.x1, aussen.y1, 0);
        f.Poly->Add(aussen.x1, aussen.y0, 0);
        // The root field shares the window's polygon and carries the frame width, and FeldTeilen
        // divides the window from it.
        auto wurzel = f.Felder.Add("", "");
        wurzel->Poly = f.Poly;
        wurzel->FluegelRahmenBreite = Rahmenbreite;
        const auto teilung = zeileLesen(db, "G_Feldaufteilungen", feldaufteilungID);
        FeDiFunktionen::FeldTeilen(f, FeDiFunktionen::Teilungsachse::Breite, "",
                                   FeDiFunktionen::Feldaufteilungszeile::AusWerten(
                                       spalte(teilung, "Bezeichnung").toText(), teilung));
        FeDiFunktionen::VorschaubilderVorbereiten(aussen.x1, aussen.y1, aussen.y0);
        FeDiFunktionen::PolygonZeichnen2D(flaeche(aussen), true);
        // An empty opening has no frame, sashes or glass: the builder draws only its outline.
        if (leerposition) return bild.Bild().copy();
        FeDiFunktionen::PolygonZeichnen2D(
            flaeche({aussen.x0 + Rahmenbreite, aussen.y0 + Rahmenbreite, aussen.x1 - Rahmenbreite, aussen.y1 - Rahmenbreite}),
            true);
        const auto fluegel = zeileLesen(db, "G_Fluegelaufteilungen", fluegelaufteilungID);
        // Only leaf fields with a polygon get an opening. A field with children is covered by
        // them.
        for (const auto& feld : f.Felder) {
            if (feld->HatChilds || !feld->Poly) continue;
            const Rechteck oeffnung = lichteOeffnung(*feld, aussen);
            FeDiFunktionen::PolygonZeichnen2D(flaeche(oeffnung), true);
            // The column is Fluegel plus the field's Ort, so each leaf position looks up its own
            // sash type. A missing or non-numeric entry draws no sash.
            const Value art = spalte(fluegel, "Fluegel" + feld->Ort);
            if (art.isNumber()) fluegelZeichnen(db, art.toInt(), oeffnung);
        }
    } catch (const TalvError& e) {
        fehler = e.description;
        return {};
    }
    return bild.Bild().copy();
}

QImage Farbmuster(const std::string& texturDatei)
{
    QImage bild = leeresSymbol();
    QPainter p(&bild);
    const QImage textur(QString::fromStdString(texturDatei));
    if (!textur.isNull()) {
        // The middle of the texture at about its own scale, so grain and sheen stay visible.
        const int seite = std::min({textur.width(), textur.height(), Symbolgroesse * 2});
        const QRect mitte((textur.width() - seite) / 2, (textur.height() - seite) / 2, seite, seite);
        p.drawImage(QRect(0, 0, Symbolgroesse, Symbolgroesse), textur, mitte);
    } else {
        // A colour of an object (a handle): the object's own white with its shape hinted.
        p.fillRect(bild.rect(), QColor(246, 246, 242));
        p.setPen(QPen(QColor(150, 150, 150), 3));
        p.drawLine(20, 12, 20, 24);
        p.drawLine(20, 24, 20, 38);
        p.drawRoundedRect(16, 10, 8, 16, 2, 2);
    }
    // The grey border is drawn over both the texture and the object swatch.
    p.setPen(QColor(90, 90, 90));
    p.drawRect(0, 0, Symbolgroesse - 1, Symbolgroesse - 1);
    return bild;
}

QImage Zubehoerbild(long long schluessel)
{
    QImage bild = leeresSymbol();
    QPainter p(&bild);
    const QColor linie(40, 40, 40), glas(210, 228, 240), teil(150, 154, 160);
    // With QRect's inclusive edges the frame spans 10..37 by 10..39 and the pane 14..34 by 14..36.
    const QRect rahmen(10, 10, 28, 30), scheibe = rahmen.adjusted(4, 4, -3, -3);
    QColor fuellung = glas;
    // Keys 150 and 170 change only the pane's fill. Their shapes come from the switch like any
    // other key.
    if (schluessel == 150) fuellung = QColor(150, 155, 160);
    if (schluessel == 170) fuellung = QColor(236, 232, 220);
    p.fillRect(scheibe, fuellung);
    p.setPen(linie);
    p.drawRect(rahmen);
    p.drawRect(scheibe);
    const QPoint m = scheibe.center();
    // Keys with no case here, and outside 700..799, show just the frame and the filled pane.
    switch (schluessel) {
    case 160: // ornament glass: a stippled pane
        for (int y = scheibe.top() + 2; y < scheibe.bottom(); y += 4)
            for (int x = scheibe.left() + 2 + (y / 4 % 2) * 2; x < scheibe.right(); x += 4) p.drawPoint(x, y);
        break;
    case 200: case 220: // glazing bars across the pane
        p.fillRect(QRect(m.x() - 1, scheibe.top(), 3, scheibe.height()), schluessel == 200 ? linie : teil);
        p.fillRect(QRect(scheibe.left(), m.y() - 1, scheibe.width(), 3), schluessel == 200 ? linie : teil);
        break;
    case 201: // handle on the sash's right side
        p.fillRect(QRect(rahmen.right() - 3, m.y() - 2, 3, 9), linie);
        break;
    case 202: case 203: case 204: { // roller shutter or blind: box on top, slats over the pane
        // Key 203 widens the box by 3 px on each side of the frame.
        const QRect kasten(rahmen.left() - (schluessel == 203 ? 3 : 0), 2, rahmen.width() + (schluessel == 203 ? 6 : 0), 7);
        p.fillRect(kasten, teil);
        p.drawRect(kasten);
        // Slats cover only the pane's upper half, down to its centre.
        for (int y = scheibe.top() + 2; y < m.y(); y += 3) p.drawLine(scheibe.left(), y, scheibe.right(), y);
        break;
    }
    case 205: // sill below the frame, reaching out
        p.fillRect(QRect(rahmen.left() - 4, rahmen.bottom() + 1, rahmen.width() + 8, 4), teil);
        break;
    case 206: // guide rails on both sides
        p.fillRect(QRect(rahmen.left() - 5, rahmen.top(), 4, rahmen.height()), teil);
        p.fillRect(QRect(rahmen.right() + 2, rahmen.top(), 4, rahmen.height()), teil);
        break;
    case 100: // insect screen: a fine mesh over the pane
        p.setPen(QColor(110, 110, 110));
        for (int x = scheibe.left() + 2; x < scheibe.right(); x += 3) p.drawLine(x, scheibe.top(), x, scheibe.bottom());
        for (int y = scheibe.top() + 2; y < scheibe.bottom(); y += 3) p.drawLine(scheibe.left(), y, scheibe.right(), y);
        break;
    case 101: // ventilation grille: slots in the top rail
        p.fillRect(QRect(rahmen.left() + 3, rahmen.top() + 1, rahmen.width() - 6, 3), teil);
        for (int x = rahmen.left() + 5; x < rahmen.right() - 3; x += 3) p.drawLine(x, rahmen.top() + 1, x, rahmen.top() + 3);
        break;
    case 102: // safety film: a diagonal sheen on the pane
        p.setPen(QPen(QColor(255, 255, 255), 2));
        p.drawLine(scheibe.left() + 3, scheibe.bottom() - 3, scheibe.right() - 3, scheibe.top() + 3);
        p.drawLine(scheibe.left() + 9, scheibe.bottom() - 3, scheibe.right() - 3, scheibe.top() + 9);
        break;
    // Keys 600 to 603 put a bar above, below, left of and right of the frame, in that order.
    case 600: p.fillRect(QRect(rahmen.left(), rahmen.top() - 6, rahmen.width() + 1, 5), teil); break;
    case 601: p.fillRect(QRect(rahmen.left(), rahmen.bottom() + 2, rahmen.width() + 1, 5), teil); break;
    case 602: p.fillRect(QRect(rahmen.left() - 6, rahmen.top(), 5, rahmen.height() + 1), teil); break;
    case 603: p.fillRect(QRect(rahmen.right() + 2, rahmen.top(), 5, rahmen.height() + 1), teil); break;
    default:
        if (schluessel >= 700 && schluessel < 800) { // add-on object: a curtain in front
            p.setPen(QPen(QColor(190, 150, 110), 2));
            for (int x = scheibe.left(); x <= scheibe.right(); x += 4) p.drawLine(x, rahmen.top() - 4, x + 1, rahmen.bottom() + 2);
        }
    }
    return bild;
}

QImage Sprossenmusterbild(const std::vector<Sprossenlinie>& linien)
{
    QImage bild = leeresSymbol();
    QPainter p(&bild);
    const QRectF scheibe(8, 6, Symbolgroesse - 16, Symbolgroesse - 12);
    p.fillRect(scheibe, QColor(210, 228, 240));
    p.setPen(QColor(40, 40, 40));
    p.drawRect(scheibe);
    auto punkt = [&](double x, double y) {
        // Coordinates are per cent of the pane, with y measured up from the bottom. For example, y
        // = 25 lies three quarters of the way down.
        return QPointF(scheibe.left() + x / 100.0 * scheibe.width(), scheibe.bottom() - y / 100.0 * scheibe.height());
    };
    p.setPen(QPen(QColor(60, 60, 60), 2));
    for (const auto& l : linien) {
        Sprossenlinie s = l;
        // A bar that runs on to the outline: straight bars reach the pane's edges.
        if (s.verlaengern && s.x1 == s.x2) s.y1 = 0, s.y2 = 100;
        if (s.verlaengern && s.y1 == s.y2) s.x1 = 0, s.x2 = 100;
        p.drawLine(punkt(s.x1, s.y1), punkt(s.x2, s.y2));
    }
    return bild;
}

QImage Platzhalter()
{
    QImage bild(100, 100, QImage::Format_RGB32);
    bild.fill(QColor(236, 236, 236));
    QPainter p(&bild);
    p.setPen(QPen(QColor(120, 120, 120), 2));
    p.drawRect(QRect(6, 6, 88, 88));
    p.drawLine(6, 6, 94, 94);
    p.drawLine(94, 6, 6, 94);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    p.setFont(f);
    // Clears a band behind the text so the crossing lines don't run through it.
    p.fillRect(QRect(20, 42, 60, 16), QColor(236, 236, 236));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(6, 6, 88, 88), Qt::AlignCenter, QStringLiteral("kein Bild"));
    return bild;
}

namespace {

std::vector<Sprossenlinie> muster(Connection& db, const std::string& tabelle)
{
    std::vector<std::pair<long long, std::vector<std::pair<std::string, Value>>>> zeilen;
    // All rows are loaded first because a coordinate may be taken from any row of the table.
    auto rs = db.query("SELECT * FROM " + tabelle + " ORDER BY ID");
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<std::pair<std::string, Value>> z;
        for (int i = 0; i < rs.fieldCount(); ++i) z.emplace_back(rs.fieldName(i), rs.value(i));
        zeilen.emplace_back(rs.value("ID").toInt(), std::move(z));
    }
    // A coordinate taken over from another row of the same table, else the row's own.
    auto koordinate = [&](const auto& z, const std::string& spalteName, const std::string& von) {
        const long long id = spalte(z, von).toInt();
        for (const auto& [zid, andere] : zeilen)
            if (id > 0 && zid == id) return spalte(andere, spalteName).toDouble();
        return spalte(z, spalteName).toDouble();
    };
    std::vector<Sprossenlinie> linien;
    for (const auto& [id, z] : zeilen) {
        // Rows with status 1 are left out of the pattern.
        if (spalte(z, "Status").toInt() == 1) continue;
        linien.push_back({koordinate(z, "X1", "X1UebernehmenVon"), koordinate(z, "Y1", "y1UebernehmenVon"),
                          koordinate(z, "X2", "X2UebernehmenVon"), koordinate(z, "Y2", "y2UebernehmenVon"),
                          spalte(z, "Verlaengern").toInt() == 1});
    }
    return linien;
}

struct Schreiber {
    std::string pic;
    // Refers to the caller's error list, which must outlive this writer.
    std::vector<std::string>& fehler;
    std::set<std::string> geschrieben;
    // Each name once: several rows share a picture.
    bool neu(const std::string& name) { return !name.empty() && geschrieben.insert(name).second; }
    void operator()(const QImage& bild, const std::string& name)
    {
        if (!schreiben(bild, pic + "/" + name)) fehler.push_back(pic + "/" + name + " nicht geschrieben");
    }
};

void typbilder(const Auftrag& a, Schreiber& s)
{
    // The same database path goes into Typbild, which opens its own connection for each picture.
    const std::string pfad = a.daten + "/talv-unterbau.mdb";
    Connection db(pfad);
    for (const auto& tabelle : typentabellen(db)) {
        auto rs = db.query("SELECT * FROM " + tabelle);
        for (; !rs.eof(); rs.moveNext()) {
            const std::string name = rs.value("Bitmap").toText();
            if (!s.neu(name)) continue;
            std::string fehler;
            const QImage bild = Typbild(pfad, rs.value("InitBreite").toDouble(), rs.value("InitHoehe").toDouble(),
                                        rs.value("FeldaufteilungID").toInt(), rs.value("FluegelaufteilungID").toInt(),
                                        rs.value("BezeichnungZ1").toText() == "Leerposition", fehler);
            // A failed type picture is reported under its bitmap name and the drawing's message,
            // and nothing is written.
            if (bild.isNull()) s.fehler.push_back(name + ": " + fehler);
            else s(bild, name);
        }
    }
    // Pattern pictures share the set of written names with the type pictures, so a name already
    // used by a type is skipped.
    auto rs = db.query("SELECT Bitmap, Tabelle FROM G_Sprossenbilder");
    for (; !rs.eof(); rs.moveNext())
        if (s.neu(rs.value("Bitmap").toText())) s(Sprossenmusterbild(muster(db, rs.value("Tabelle").toText())), rs.value("Bitmap").toText());
}

void zubehoerbilder(const Auftrag& a, Schreiber& s)
{
    Connection db(a.daten + "/Zubehoer.mdb");
    auto farben = db.query("SELECT Dateiname, Bitmap FROM G_Farben");
    for (; !farben.eof(); farben.moveNext())
        if (s.neu(farben.value("Bitmap").toText()))
            s(Farbmuster(platform::resolvePath(a.texturen + "/" + farben.value("Dateiname").toText())),
              farben.value("Bitmap").toText());
    auto zubehoer = db.query("SELECT Bitmap, Visualisierungsschluessel FROM G_Zubehoer");
    for (; !zubehoer.eof(); zubehoer.moveNext())
        if (s.neu(zubehoer.value("Bitmap").toText()))
            s(Zubehoerbild(zubehoer.value("Visualisierungsschluessel").toInt()), zubehoer.value("Bitmap").toText());
}

} // namespace

std::vector<std::string> AlleSchreiben(const Auftrag& a)
{
    std::vector<std::string> fehler;
    Schreiber s{a.pic, fehler, {}};
    // Each pass catches TalvError on its own, so a failing database stops only its own pass, and
    // any pictures it wrote before the error remain.
    for (auto teil : {typbilder, zubehoerbilder}) {
        try {
            teil(a, s);
        } catch (const TalvError& e) {
            fehler.push_back(e.description);
        }
    }
    // The placeholder is written on every run and outside the name set. A failed write lands in
    // the same error list.
    s(Platzhalter(), "nopic.bmp");
    return fehler;
}

} // namespace Fensterbilder
