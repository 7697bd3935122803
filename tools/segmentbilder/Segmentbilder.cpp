#include "Segmentbilder.h"

#include "calculation/Segmentcodes.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/SegmentModelle.h"
#include "model/Segmentwahl.h"
#include "model/FunktionenWintergartenStandards.h"
#include "platform/player/O2CPlayer.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/player/O2cAreaConstructor.h"
#include "programm/Programmaufbau.h"
#include "scene/SzenenZustand.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Segmentbilder {

namespace {

// The pictures are drawn at twice their size and scaled down, which smooths the thin bars.
constexpr int Faktor = 2;
constexpr std::int32_t Hintergrund = 0xFFFFFF;

// The materials of the pictures: light frames and blue glass read well at this size.
void materialien(CWintergarten& wg, const std::string& texturen)
{
    TALVDeklarationen::TexturPfad = texturen.empty() ? std::string() : texturen + "/";
    wg.TexturDateinameDach = wg.TexturDateinameRahmen = wg.TexturDateinameFassade = "RAL9016.BMP";
    wg.TexturDateinameDachAussen = wg.TexturDateinameRahmenAussen = wg.TexturDateinameFassadeAussen = "RAL9016.BMP";
    wg.TexturDateinameGlasDach = wg.TexturDateinameGlasUnten = "GlasBlau.BMP";
    wg.GlasTransparenzDach = 0.45;
    wg.Szenenwerte.Material_Fussboden = "";
}

// A three-quarter view from the garden side towards which the model extends.
void kamera(O2CPlayer& player, bool links)
{
    const o2c::Box box = player.SceneBox();
    const auto c = box.centre();
    const auto g = box.size();
    const double r = 0.5 * std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
    const double tanw = 0.6;
    double dx = links ? -0.6 : 0.6, dy = -1.0, dz = 0.75;
    const double n = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double d = std::max(r, 0.5) / tanw * 1.05;
    player.SetCamera(float(c.x), float(c.y), float(c.z), float(c.x + dx / n * d), float(c.y + dy / n * d),
                     float(c.z + dz / n * d), float(tanw), false);
}

// The plan of the model's bars, when the player cannot draw: front at the bottom.
QImage grundriss(const CWintergarten& wg)
{
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& s : wg.Segmente)
        for (const auto& t : s->Einzelteile)
            for (const auto& [x, y] : {std::pair{t->x1, t->y1}, std::pair{t->x2, t->y2}})
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    QImage bild(Breite * Faktor, Hoehe * Faktor, QImage::Format_RGB32);
    bild.fill(Qt::white);
    if (x0 > x1) return bild;
    const double rand = 8.0 * Faktor;
    const double m = std::min((bild.width() - 2 * rand) / std::max(x1 - x0, 1e-3),
                              (bild.height() - 2 * rand) / std::max(y1 - y0, 1e-3));
    const double ox = (bild.width() - (x1 - x0) * m) / 2, oy = (bild.height() - (y1 - y0) * m) / 2;
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 70, 90), 1.5 * Faktor));
    for (const auto& s : wg.Segmente)
        for (const auto& t : s->Einzelteile)
            p.drawLine(QPointF(ox + (t->x1 - x0) * m, oy + (y1 - t->y1) * m), QPointF(ox + (t->x2 - x0) * m, oy + (y1 - t->y2) * m));
    return bild;
}

bool schreiben(const QImage& bild, const QString& pfad)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QSaveFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && bild.save(&datei, "BMP") && datei.commit();
}

} // namespace

QImage ModellBild(const Auftrag& a, const std::string& typ, const std::string& wo, std::string& fehler)
{
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    std::vector<std::string> meldungen;
    const auto alt = Meldung::SetzeHandler(
        [&meldungen](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
    SzenenZustandZuruecksetzen();
    // The program as the main window builds it, without the window.
    const Programmaufbau programm({Positionsbearbeitung::Aktuell(), &player, &konstruktor, nullptr});
    TALVDeklarationen::ProgrammVersion = "6.04";
    auto& wg = CWintergarten::NeuesModell();
    Funktionen::WintergartenStandardsLaden(wg, a.standards + "/talvenor.ini");
    materialien(wg, a.texturen);
    wg.BauPunktLw = 180;
    // Alone, the model is the first segment of its conservatory and gets the default sizes. A
    // name no model knows on that side would be added as an empty segment: it is refused first.
    const bool bekannt = static_cast<bool>(SegmentModelle::Suchen(typ, wo));
    if (bekannt) wg.SegmentHinzufuegen(wo, typ);
    QImage bild;
    if (!bekannt || wg.Segmente.Count() != 1 || wg.Segmente.Item(1)->Einzelteile.Count() == 0 || !meldungen.empty()) {
        fehler = "Segment.ini: " + typ + " (" + wo + "): " +
                 (!bekannt ? "kein Modell dieses Namens auf dieser Seite"
                           : meldungen.empty() ? "baut keine Teile" : meldungen.front());
    } else {
        wg.LoescheMarkierung();
        player.BackColor(Hintergrund);
        kamera(player, wo == "links");
        bild = player.RenderImage(false, Breite * Faktor, Hoehe * Faktor);
        if (bild.isNull()) bild = grundriss(wg);
        bild = bild.scaled(Breite, Hoehe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    Meldung::SetzeHandler(alt);
    TALVDeklarationen::Wintergarten.reset();
    SegmentModelle::Zuruecksetzen();
    SzenenZustandZuruecksetzen();
    return bild;
}

QImage Platzhalter()
{
    QImage bild(Breite, Hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DashLine));
    p.drawRect(4, 4, Breite - 9, Hoehe - 9);
    p.setPen(QColor(120, 120, 120));
    p.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("kein Bild"));
    return bild;
}

std::vector<std::string> AlleSchreiben(const Auftrag& a)
{
    std::vector<std::string> fehler;
    const QString graphics = QString::fromStdString(a.graphics);
    if (!schreiben(Platzhalter(), graphics + "/nopic.bmp")) fehler.push_back(a.graphics + "/nopic.bmp nicht geschrieben");
    for (const auto& liste : Segmentwahl::Listen()) {
        const auto gelesen = Segmentwahl::ListeLesen(a.standards + "/Segment.ini", liste);
        fehler.insert(fehler.end(), gelesen.fehler.begin(), gelesen.fehler.end());
        for (const auto& e : gelesen.eintraege) {
            std::string f;
            const QImage bild = ModellBild(a, e.Typ, liste.seite, f);
            if (bild.isNull()) fehler.push_back(f);
            else if (!schreiben(bild, graphics + "/" + QString::fromStdString(e.Bitmap)))
                fehler.push_back(e.Bitmap + " nicht geschrieben");
        }
    }
    // The calculation settings show each priced model under the picture name they ask for.
    for (const auto& e : Segmentcodes::Tabelle()) {
        if (e.Bild == "nopic.bmp") continue; // a model that cannot be built alone: the placeholder above
        std::string f;
        QImage bild = ModellBild(a, e.Modellname, "links", f);
        if (bild.isNull()) bild = ModellBild(a, e.Code, "links", f); // "FreieEcke" builds under its code
        if (bild.isNull()) fehler.push_back(f);
        else if (!schreiben(bild, graphics + "/" + QString::fromStdString(e.Bild)))
            fehler.push_back(e.Bild + " nicht geschrieben");
    }
    return fehler;
}

} // namespace Segmentbilder
