#include "Objektbau.h"

#include "Koerper.h"
#include "Texturbilder.h"

#include "platform/player/GlbFile.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <cmath>

namespace objekte {

namespace {

// --- the objects ------------------------------------------------------------------------------

void leer(O2cAreaConstructor&, O2CPlayer& p) { p.addSceneObject(std::make_unique<o2c::SceneObject>()); }

void rahmenHolz(O2cAreaConstructor& k, double laenge)
{
    Koerper b(k);
    auto m = material(k, rgb(255, 255, 255), 17);
    double l = laenge / 2;
    b.quader({-l, -0.05, -0.05}, {l, 0.05, 0.05}, *m, texturbilder::HolzInnen);
    b.fertig("Rahmen_Holz");
}

// Curtains shown inside or outside a window (add-on objects 701 and 702) stand on their origin,
// centred across and in depth: the window parts set the origin at the fitting height in the
// middle of the field and move the object by half its depth off the glass plane.

// A roller shutter curtain of slats, width 1 m, the given height above its end rail, hanging in
// the X–Z plane.
void rolladen(O2cAreaConstructor& k, double hoehe)
{
    Koerper b(k);
    auto m = material(k, rgb(255, 255, 255), 17);
    int lamellen = int(std::lround(hoehe / 0.04));
    double h = hoehe / lamellen;
    const double schienenhoehe = 0.03;
    for (int i = 0; i < lamellen; ++i) {
        double z0 = schienenhoehe + i * h;
        b.quader({-0.5, -0.006, z0 + 0.002}, {0.5, 0.006, z0 + h}, *m, texturbilder::Rollladen, texturbilder::Rollladen,
                 texturbilder::Rollladen, 2.0);
    }
    auto schiene = material(k, rgb(170, 170, 175), 0);
    b.quader({-0.5, -0.012, 0}, {0.5, 0.012, schienenhoehe}, *schiene); // end rail
    b.fertig("Rolladen");
}

// The sash depth of the demo conservatory ("Fassaden_FluegelRahmen_d").
constexpr double Fluegeltiefe = 0.078;
// Where the back of a handle's rosette lies in the handle's own depth. The window parts set the
// handle of an inward-opening sash at T/2 + glass plane + 0.04 of the unit's depth (T the sash
// depth), so the sash's inner face, at glass plane − T/2, is T + 0.04 behind the origin.
constexpr double GriffRosette = -(Fluegeltiefe + 0.04);

// A window handle: a rosette on the sash's inner face and a lever in front of it towards −y,
// hanging down, its grip bent to the side the handle belongs to.
void griff(O2cAreaConstructor& k, double seite)
{
    Koerper b(k);
    auto m = material(k, rgb(240, 240, 236), 0);
    const double r = GriffRosette;
    b.quader({-0.016, r - 0.012, -0.04}, {0.016, r, 0.04}, *m);                 // rosette
    b.zylinder({0, r - 0.012, 0.0}, {0, r - 0.045, 0.0}, 0.008, 12, *m);        // spindle neck
    b.quader({-0.011, r - 0.06, -0.012}, {0.011, r - 0.04, 0.012}, *m);         // hub
    b.quader({-0.009, r - 0.058, -0.13}, {0.009, r - 0.044, -0.012}, *m);       // lever
    b.quader({std::min(0.0, seite * 0.02) - 0.009, r - 0.058, -0.15},
             {std::max(0.0, seite * 0.02) + 0.009, r - 0.044, -0.13}, *m);       // grip end
    b.fertig(seite > 0 ? "Griff r" : "Griff l");
}

// A curtain in folds, 1 m wide and 2 m high, hanging in the X–Z plane.
void gardine(O2cAreaConstructor& k)
{
    Koerper b(k);
    auto m = material(k, rgb(255, 255, 255), 17 | 16 | 4);
    const int falten = 24;
    for (int i = 0; i < falten; ++i) {
        double x0 = -0.5 + double(i) / falten, x1 = -0.5 + double(i + 1) / falten;
        double y0 = 0.03 * std::sin(i * Pi / 2), y1 = 0.03 * std::sin((i + 1) * Pi / 2);
        b.flaeche({{x0, y0, 0}, {x1, y1, 0}, {x1, y1, 2}, {x0, y0, 2}}, *m, texturbilder::Stoff);
    }
    b.fertig("Gardine");
}

// A window of frame bars round a glass pane, in the X–Z plane, frame depth along Y.
void fensterMitRahmen(O2cAreaConstructor& k, const std::vector<Vec3>& umriss, std::int32_t rahmenfarbe,
                      const std::string& name)
{
    Koerper b(k);
    const double t = 0.035, breite = 0.07;
    auto rahmen = material(k, rahmenfarbe, rahmenfarbe == rgb(255, 255, 255) ? 17 : 0);
    std::string tex = rahmenfarbe == rgb(255, 255, 255) ? texturbilder::HolzAussen : "";
    std::size_t n = umriss.size();
    // Inner outline: each corner moved inwards along the bisector of its two edges.
    Vec3 mitte;
    for (const auto& p : umriss) mitte += p / double(n);
    std::vector<Vec3> innen;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& prev = umriss[(i + n - 1) % n];
        const Vec3& cur = umriss[i];
        const Vec3& next = umriss[(i + 1) % n];
        Vec3 d1 = (cur - prev).normalized(), d2 = (next - cur).normalized();
        Vec3 n1 = Vec3{0, 1, 0}.cross(d1), n2 = Vec3{0, 1, 0}.cross(d2);
        if (n1.dot(mitte - cur) < 0) { n1 = -n1; n2 = -n2; }
        Vec3 bis = (n1 + n2).normalized();
        double cosHalf = bis.dot(n1);
        innen.push_back(cur + bis * (breite / std::max(cosHalf, 0.2)));
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        for (double y : {-t, t})
            b.flaeche({umriss[i] + Vec3{0, y, 0}, umriss[j] + Vec3{0, y, 0}, innen[j] + Vec3{0, y, 0},
                       innen[i] + Vec3{0, y, 0}},
                      *rahmen, tex);
        b.flaeche({umriss[i] + Vec3{0, -t, 0}, umriss[i] + Vec3{0, t, 0}, umriss[j] + Vec3{0, t, 0},
                   umriss[j] + Vec3{0, -t, 0}},
                  *rahmen, tex);
        b.flaeche({innen[i] + Vec3{0, t, 0}, innen[i] + Vec3{0, -t, 0}, innen[j] + Vec3{0, -t, 0},
                   innen[j] + Vec3{0, t, 0}},
                  *rahmen, tex);
    }
    auto glas = material(k, rgb(225, 238, 245), 16, 0.6f, true);
    b.flaeche(innen, *glas, "");
    b.fertig(name);
}

void fenster100x100(O2cAreaConstructor& k, std::int32_t farbe, const std::string& name)
{
    fensterMitRahmen(k, {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {0.5, 0, 0.5}, {-0.5, 0, 0.5}}, farbe, name);
}

// Hinge: a barrel upright along Z through the origin and a leaf to each side (±X) lying 2 to
// 5 mm behind it (−Y). The window parts set the origin 5 mm off the frame's face and 5 mm beyond
// the sash's edge, turned half about the vertical for inward-opening sashes; either way the
// barrel touches frame and sash and the leaves lie on the face, one on the frame, one on the
// sash, also when the hinge is laid along the top or bottom edge.
void scharnier(O2cAreaConstructor& k)
{
    Koerper b(k);
    auto m = material(k, rgb(200, 200, 205), 0);
    b.zylinder({0, 0, -0.04}, {0, 0, 0.04}, 0.005, 12, *m);
    for (double seite : {-1.0, 1.0})
        b.quader({std::min(seite * 0.004, seite * 0.03), -0.005, -0.035},
                 {std::max(seite * 0.004, seite * 0.03), -0.002, 0.035}, *m);
    b.fertig("Scharnier");
}

// A sphere 0.2 m across in one colour (node markers, clone point).
void kugel(O2cAreaConstructor& k, std::int32_t farbe)
{
    Koerper b(k);
    auto m = material(k, farbe, 4);
    m->SetSecondColor(farbe);
    m->SetFactor3(0.5f);
    b.kugel(0.1, 12, 20, *m);
    b.fertig("Kugel");
}

// Bounding box: the twelve edges of the unit cube about the origin, drawn self-lit in orange.
void boundingBox(O2cAreaConstructor& k)
{
    Koerper b(k);
    auto m = material(k, rgb(255, 140, 0), 2);
    const double h = 0.5, d = 0.006;
    for (double u : {-h, h})
        for (double v : {-h, h}) {
            b.quader({-h, u - d, v - d}, {h, u + d, v + d}, *m);
            b.quader({u - d, -h, v - d}, {u + d, h, v + d}, *m);
            b.quader({u - d, v - d, -h}, {u + d, v + d, h}, *m);
        }
    b.fertig("BoundingBox");
}

// A top-hung roof flap for a field of 1 × 1 m in its X–Y plane (X up the slope towards the house
// wall, Y along the eaves; the program sizes it to the field along both): a fixed frame round the
// field and a glazed sash lying on it, hinged along its upper edge, its lower edge lifted by the
// opening angle. The frame's mid plane lies hub below the origin: the program lifts the placed
// object by that much along its own Z, which brings the frame onto the roof. The sash swings
// inside the frame's outline, so the object's extent along X and Y is the frame's.
// Texture slots in order of first use: 0 inner wood (undersides), 1 glass, 2 outer wood.
void dachklappe(O2cAreaConstructor& k, double oeffnung, double hub)
{
    Koerper b(k);
    auto holz = material(k, rgb(255, 255, 255), 17);
    auto glas = material(k, rgb(255, 255, 255), 17, 0.6f, true);
    const double rahmenBreite = 0.06, rahmenDicke = 0.05;
    const double fluegelRand = 0.03, fluegelBreite = 0.08, fluegelDicke = 0.04;
    const double rahmenOben = -hub + rahmenDicke / 2;
    const double c = std::cos(oeffnung * Pi / 180), s = std::sin(oeffnung * Pi / 180);
    const double scharnierX = 0.5 - fluegelRand;
    // The sash turns about its upper edge: the hinge line along Y on the frame's top face.
    auto offen = [&](Vec3 p) {
        const double u = p.x - scharnierX, w = p.z - rahmenOben;
        return Vec3{scharnierX + u * c + w * s, p.y, rahmenOben - u * s + w * c};
    };
    auto gerade = [](Vec3 p) { return p; };

    // The four bars of a rectangle a … e (corners in X–Y) of the given bar width, between z0 and z1.
    using Stab = std::pair<Vec3, Vec3>;
    auto staebe = [](double a, double breite, double z0, double z1) {
        const double e = -a;
        return std::vector<Stab>{{{a, a, z0}, {e, a + breite, z1}},
                                 {{a, e - breite, z0}, {e, e, z1}},
                                 {{a, a + breite, z0}, {a + breite, e - breite, z1}},
                                 {{e - breite, a + breite, z0}, {e, e - breite, z1}}};
    };
    const auto rahmen = staebe(-0.5, rahmenBreite, -hub - rahmenDicke / 2, rahmenOben);
    const auto fluegel = staebe(-0.5 + fluegelRand, fluegelBreite, rahmenOben, rahmenOben + fluegelDicke);

    auto unterseite = [&](const Stab& st, auto lage) {
        const auto& [a, e] = st;
        std::vector<Vec3> p{{a.x, a.y, a.z}, {a.x, e.y, a.z}, {e.x, e.y, a.z}, {e.x, a.y, a.z}};
        for (auto& q : p) q = lage(q);
        b.flaeche(p, *holz, texturbilder::HolzInnen);
    };
    auto aussen = [&](const Stab& st, auto lage) {
        const auto& [a, e] = st;
        const std::vector<std::vector<Vec3>> seiten{
            {{a.x, a.y, e.z}, {e.x, a.y, e.z}, {e.x, e.y, e.z}, {a.x, e.y, e.z}},
            {{a.x, a.y, a.z}, {e.x, a.y, a.z}, {e.x, a.y, e.z}, {a.x, a.y, e.z}},
            {{e.x, e.y, a.z}, {a.x, e.y, a.z}, {a.x, e.y, e.z}, {e.x, e.y, e.z}},
            {{a.x, e.y, a.z}, {a.x, a.y, a.z}, {a.x, a.y, e.z}, {a.x, e.y, e.z}},
            {{e.x, a.y, a.z}, {e.x, e.y, a.z}, {e.x, e.y, e.z}, {e.x, a.y, e.z}}};
        for (auto p : seiten) {
            for (auto& q : p) q = lage(q);
            b.flaeche(p, *holz, texturbilder::HolzAussen);
        }
    };
    for (const auto& st : rahmen) unterseite(st, gerade);
    for (const auto& st : fluegel) unterseite(st, offen);
    const double g = 0.5 - fluegelRand - fluegelBreite, zGlas = rahmenOben + fluegelDicke / 2;
    std::vector<Vec3> scheibe{{-g, -g, zGlas}, {g, -g, zGlas}, {g, g, zGlas}, {-g, g, zGlas}};
    for (auto& q : scheibe) q = offen(q);
    b.flaeche(scheibe, *glas, texturbilder::Glas);
    for (const auto& st : rahmen) aussen(st, gerade);
    for (const auto& st : fluegel) aussen(st, offen);
    b.fertig("Dachlueftungsklappe");
}

// A plate closing a roof field: 1 × 1 m, 4 cm thick. Slots: 0 underside, 1 edges, 2 top.
void dachplatte(O2cAreaConstructor& k)
{
    Koerper b(k);
    auto m = material(k, rgb(255, 255, 255), 17);
    b.quader({-0.5, -0.5, -0.02}, {0.5, 0.5, 0.02}, *m, texturbilder::HolzInnen, texturbilder::HolzAussen,
             texturbilder::Dichtung);
    b.fertig("Dachplatte");
}

// A roller ventilator hung under the roof glass along the field's upper edge: a housing 0.3 m
// across (X) and 1 m long (Y, sized to the field by the program), flat on top at z = +0.04 (the
// program lowers it by that much, so its top meets the roof plane) and rounded below, with the
// roller showing beneath it.
void dachluefter(O2cAreaConstructor& k)
{
    Koerper b(k);
    auto alu = material(k, rgb(255, 255, 255), 17);
    auto walze = material(k, rgb(70, 70, 75), 0);
    const double oben = 0.04, tiefe = 0.12, halb = 0.15;
    const int n = 12;
    std::vector<Vec3> profil;
    for (int i = 0; i <= n; ++i) {
        double a = Pi * i / n;
        profil.push_back({halb * std::cos(a), 0, oben - tiefe * std::sin(a)});
    }
    for (std::size_t i = 0; i < profil.size(); ++i) {
        const Vec3& p = profil[i];
        const Vec3& q = profil[(i + 1) % profil.size()];
        b.flaeche({p + Vec3{0, 0.5, 0}, q + Vec3{0, 0.5, 0}, q + Vec3{0, -0.5, 0}, p + Vec3{0, -0.5, 0}}, *alu,
                  texturbilder::Alu);
    }
    std::vector<Vec3> vorn, hinten;
    for (const auto& p : profil) {
        hinten.push_back(p + Vec3{0, 0.5, 0});
        vorn.insert(vorn.begin(), p + Vec3{0, -0.5, 0});
    }
    b.flaeche(vorn, *alu, texturbilder::Alu);
    b.flaeche(hinten, *alu, texturbilder::Alu);
    b.zylinder({0, -0.48, oben - tiefe}, {0, 0.48, oben - tiefe}, 0.035, 16, *walze);
    b.fertig("Dachluefter");
}

// Fits the scene's stored camera to the object, seen from the front left and above.
void kameraEinpassen(O2CPlayer& p)
{
    o2c::Box box = p.SceneBox(true);
    Vec3 c = box.centre();
    double r = std::max(0.2, box.size().length());
    p.SetCamera(float(c.x), float(c.y), float(c.z), float(c.x - r * 1.2), float(c.y - r * 1.6), float(c.z + r * 0.9),
                0.4f, false);
}

} // namespace

const std::vector<Objektdatei>& alleObjekte()
{
    static const std::vector<Objektdatei> liste = [] {
        std::vector<Objektdatei> l;
        auto add = [&](std::string name, std::string zweck, std::function<void(O2cAreaConstructor&)> f) {
            l.push_back({std::move(name), std::move(zweck), [f](O2cAreaConstructor& k, O2CPlayer&) { f(k); }});
        };
        l.push_back({"dummy.aco", "leere Szene", leer});
        for (int cm : {100, 200, 300, 400, 500})
            add("Rahmen_Holz_10x10x" + std::to_string(cm) + ".aco", "Holzrahmen",
                [cm](O2cAreaConstructor& k) { rahmenHolz(k, cm / 100.0); });
        add("Rolladen.aco", "Rollladenpanzer 1 m", [](O2cAreaConstructor& k) { rolladen(k, 1.0); });
        add("Rolladen0,5.aco", "Rollladenpanzer 0,5 m", [](O2cAreaConstructor& k) { rolladen(k, 0.5); });
        add("Griff r.aco", "Fenstergriff rechts", [](O2cAreaConstructor& k) { griff(k, 1); });
        add("Griff l.aco", "Fenstergriff links", [](O2cAreaConstructor& k) { griff(k, -1); });
        add("Gardine2.aco", "Gardine", gardine);
        add("FensterDreieck.aco", "Dreieckfenster", [](O2cAreaConstructor& k) {
            fensterMitRahmen(k, {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {-0.5, 0, 0.5}}, rgb(255, 255, 255), "FensterDreieck");
        });
        add("FensterDreieckSym.aco", "Dreieckfenster symmetrisch", [](O2cAreaConstructor& k) {
            fensterMitRahmen(k, {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {0, 0, 0.5}}, rgb(255, 255, 255), "FensterDreieckSym");
        });
        add("Fenster100x100.aco", "Fenster 1 × 1 m",
            [](O2cAreaConstructor& k) { fenster100x100(k, rgb(255, 255, 255), "Fenster100x100"); });
        add("Fenster100x100_rot.aco", "Fenster 1 × 1 m, rot",
            [](O2cAreaConstructor& k) { fenster100x100(k, rgb(190, 30, 30), "Fenster100x100_rot"); });
        add("scharnier.aco", "Scharnier", scharnier);
        add("kugel_blau_20.aco", "Knotenkugel blau", [](O2cAreaConstructor& k) { kugel(k, rgb(0, 0, 255)); });
        add("kugel_gruen_20.aco", "Klonpunkt grün", [](O2cAreaConstructor& k) { kugel(k, rgb(0, 200, 0)); });
        add("BoundingBox.aco", "Auswahlrahmen", boundingBox);
        add("talv-dachlüftung.aco", "Walzenlüfter", dachluefter);
        // Opening angle and the lift the program gives the flap of that kind.
        add("Dachlüftungsklappe_offen.aco", "Lüftungsklappe offen",
            [](O2cAreaConstructor& k) { dachklappe(k, 30, 0.19); });
        add("Dachlüftungsklappe_halboffen.aco", "Lüftungsklappe halboffen",
            [](O2cAreaConstructor& k) { dachklappe(k, 15, 0.1); });
        add("Dachlüftungsklappe_geschlossen.aco", "Lüftungsklappe geschlossen",
            [](O2cAreaConstructor& k) { dachklappe(k, 0, 0); });
        add("Dachplatte.aco", "Platte im Dachfeld", dachplatte);
        return l;
    }();
    return liste;
}

bool schreibeSzene(O2CPlayer& player, const std::string& datei, const std::string& name, std::string& fehler,
                   bool kameraSetzen)
{
    // Written over the old file through a temporary file: a build that stops half-way keeps
    // the objects it had.
    std::vector<const o2c::SceneObject*> objekte;
    const bool leer = player.SceneBox(true).empty();
    if (!leer && kameraSetzen) kameraEinpassen(player);
    for (const auto& [id, obj] : player.objects())
        if (leer || obj->visible) objekte.push_back(obj.get());
    // The empty scene carries no camera: loading it empties the view and leaves the viewer's
    // camera where it is.
    auto r = o2c::writeGlb(datei, objekte, leer ? nullptr : &player.camera(), name);
    if (!r.ok) fehler = r.error;
    return r.ok;
}

bool schreibeAlle(const std::string& folder, std::string& fehler)
{
    const auto bilder = texturbilder::anlegen();
    QDir().mkpath(QString::fromStdString(folder));
    for (const auto& o : alleObjekte()) {
        O2CPlayer player;
        O2cAreaConstructor k;
        k.SetPlayer(player);
        o.bauen(k, player);
        if (!schreibeSzene(player, folder + "/" + o.name, o.name, fehler)) return false;
    }
    return true;
}

const std::vector<Texturdatei>& alleTexturen()
{
    static const std::vector<Texturdatei> liste{
        {"schwarz.bmp", "Öffnungssymbol der Lüftungsklappe", rgb(0, 0, 0)},
    };
    return liste;
}

bool schreibeTexturen(const std::string& folder, std::string& fehler)
{
    QDir().mkpath(QString::fromStdString(folder));
    for (const auto& t : alleTexturen()) {
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(QColor(t.farbe & 0xFF, (t.farbe >> 8) & 0xFF, (t.farbe >> 16) & 0xFF));
        const QString datei = QString::fromStdString(folder + "/" + t.name);
        QSaveFile aus(datei);
        if (!(aus.open(QIODevice::WriteOnly) && bild.save(&aus, "BMP") && aus.commit())) {
            fehler = "Die Texturdatei \"" + datei.toStdString() + "\" kann nicht geschrieben werden.";
            return false;
        }
    }
    return true;
}

} // namespace objekte
