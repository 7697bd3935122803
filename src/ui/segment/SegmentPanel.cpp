#include "ui/segment/SegmentPanel.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/Eingabefeld.h"
#include "model/ModellUmgebung.h"
#include "platform/common/TalvError.h"
#include "scene/FunktionenBemassung.h"
#include "ui/common/StringoperationenDialoge.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace SP = SegmentParameter;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string tr_(const std::string& s) { return Funktionen::Uebersetze(s); }

CWintergarten* modell() { return TALVDeklarationen::Wintergarten.get(); }

SegmentZeiger markiertesSegment()
{
    CWintergarten* w = modell();
    return w ? SegmentHandle::Sperren(w->MarkiertesSegment) : nullptr;
}

bool hatSegmente()
{
    CWintergarten* w = modell();
    return w && w->Segmente.Count() > 0;
}

void fett(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

QFrame* trennlinie(QWidget* eltern)
{
    auto* l = new QFrame(eltern);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QPushButton* knopf(const char* name, const std::string& text, QWidget* eltern)
{
    auto* b = new QPushButton(q(text), eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Dimension lines go before a segment is deleted and come back for the views that show them.
void bemassungEntfernen() { Funktionen::BemassungAktualisieren(false, false, false, false, false); }
void bemassungZeichnen()
{
    const auto& w = modell()->Szenenwerte;
    Funktionen::BemassungAktualisieren(true, w.MasseVonVorne != 0, w.MasseVonOben != 0, w.MasseVonLinks != 0,
                                       w.MasseVonRechts != 0);
}

bool beginntMit(const std::string& text, const char* anfang) { return text.rfind(anfang, 0) == 0; }

// The camera the user looks through stays where it was while a dialog of the panel is open.
template <class F>
void mitKamera(F&& f)
{
    if (CWintergarten* w = modell()) w->BlickwinkelSpeichern();
    f();
    if (CWintergarten* w = modell()) w->BlickwinkelLaden();
}

} // namespace

SegmentPanel::SegmentPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName("SegmentPanel");
    Neuaufbau = [](const SegmentZeiger& segment, bool ganz) {
        if (ganz && modell()) modell()->Aktualisieren();
        else if (segment) segment->Aktualisieren();
    };
    aufbauen();
}

// --- construction ----------------------------------------------------------------------------------

int SegmentPanel::knopfbreite() const { return fontMetrics().horizontalAdvance(QStringLiteral("...")) + 8; }

void SegmentPanel::zeileAnlegen(const SP::Zeile& zeile, QGridLayout* raster, int reihe)
{
    const int n = zeile.nummer;
    if (zeile.art == SP::Art::Schalter) {
        Check1 = new QCheckBox(q(tr_(zeile.beschriftung)), this);
        Check1->setObjectName("Check1");
        Check1->setLayoutDirection(Qt::RightToLeft); // the text stands left of the box
        connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
        raster->addWidget(Check1, reihe, 0, 1, 2, Qt::AlignAbsolute | Qt::AlignLeft);
        return;
    }
    auto* label = new QLabel(q(tr_(zeile.beschriftung)), this);
    auto* feld = new QLineEdit(this);
    feld->setObjectName(QStringLiteral("Text%1").arg(n));
    feld->setAlignment(Qt::AlignRight);
    feld->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("100000")) + 8);
    beschriftungen_[n] = label;
    boxen_[n].feld = feld;
    raster->addWidget(label, reihe, 0);
    raster->addWidget(feld, reihe, 1);
    if (zeile.art == SP::Art::Neigung) {
        feld->setReadOnly(true);
        feld->setStyleSheet(QStringLiteral("QLineEdit { background: #E0E0E0; }"));
        return;
    }
    feld->installEventFilter(this);
    connect(feld, &QLineEdit::textEdited, this, [this, n] {
        boxen_[n].bearbeitet = true;
        Text_Change(n);
    });
    const bool teilung = *zeile.teilungWo != '\0', uebernahme = *zeile.uebernahme != '\0';
    if (teilung || uebernahme) {
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setAutoDefault(false);
        b->setFixedSize(knopfbreite(), feld->sizeHint().height());
        knoepfe_[n] = b;
        raster->addWidget(b, reihe, 2);
        // The dialog uses the row's value, and the others': it waits as every command does.
        befehlsknopf(b, [this, n, teilung] { teilung ? Teilung_Click(n) : Uebernahme_Click(n); }, label);
    }
}

void SegmentPanel::aufbauen()
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->setSpacing(3);

    auto* label1 = new QLabel(q(tr_("Segment-Auswahl")), this);
    label1->setObjectName("Label1");
    fett(label1);
    spalte->addWidget(label1);
    auto* pfeile = new QHBoxLayout;
    Command15 = knopf("Command15", "<--", this);
    Command14 = knopf("Command14", "-->", this);
    for (QPushButton* b : {Command15, Command14}) {
        fett(b);
        b->setToolTip(q(tr_("Markierung bewegen")));
        pfeile->addWidget(b);
    }
    spalte->addLayout(pfeile);
    Command36 = knopf("Command36", tr_("mark. Segment löschen"), this);
    spalte->addWidget(Command36);

    auto* label13 = new QLabel(q(tr_("Eigenschaften:")), this);
    label13->setObjectName("Label13");
    fett(label13);
    spalte->addWidget(label13);
    auto* modellZeile = new QHBoxLayout;
    modellZeile->addWidget(new QLabel(q(tr_("Modell:")), this));
    Label10 = new QLabel(q(tr_("1. Grundmodell")), this);
    Label10->setObjectName("Label10");
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fett(Label10);
    modellZeile->addWidget(Label10, 1);
    spalte->addLayout(modellZeile);

    // Every grid of rows has the same columns: the label, the box, and room for a "..." button,
    // so that the boxes of the column line up whether a row has a button or not.
    const auto neuesRaster = [knopfbreite = knopfbreite()](QWidget* eltern) {
        auto* r = new QGridLayout(eltern);
        r->setContentsMargins(0, 0, 0, 0);
        r->setHorizontalSpacing(2);
        r->setVerticalSpacing(2);
        r->setColumnStretch(0, 1);
        r->setColumnMinimumWidth(2, knopfbreite);
        return r;
    };
    auto* oben = new QWidget(this);
    QGridLayout* raster = neuesRaster(oben);
    // The kinked-roof frame takes the place of the rows it shares the column with: the models that
    // show it do not use those rows, and a name no model rule knows shows the frame on top.
    Zeilenplatz = new QStackedWidget(this);
    auto* geteilt = new QWidget(Zeilenplatz);
    QGridLayout* geteiltRaster = neuesRaster(geteilt);
    Frame2 = new QGroupBox(q(tr_("Solarknick-Parameter")), Zeilenplatz);
    Frame2->setObjectName("Frame2");
    Frame2->setFlat(true);
    QGridLayout* knick = neuesRaster(Frame2);
    knick->setContentsMargins(0, fontMetrics().height() + 2, 0, 0);
    knick->setColumnMinimumWidth(2, 0); // no buttons here: the labels get the room
    Zeilenplatz->addWidget(geteilt);
    Zeilenplatz->addWidget(Frame2);
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName("SSTab2");
    std::map<SP::Ort, QGridLayout*> reiter;
    for (const auto& [ort, name] : {std::pair{SP::Ort::Links, "links"}, {SP::Ort::Mitte, "mitte"}, {SP::Ort::Rechts, "rechts"}}) {
        auto* seite = new QWidget(SSTab2);
        reiter[ort] = neuesRaster(seite);
        reiter[ort]->setContentsMargins(2, 3, 2, 3);
        SSTab2->addTab(seite, q(tr_(name)));
    }
    for (const auto& zeile : SP::Zeilen()) {
        QGridLayout* ziel = zeile.ort == SP::Ort::Knick   ? knick
                            : zeile.ort != SP::Ort::Spalte ? reiter[zeile.ort]
                            : zeile.nummer == 8 || zeile.nummer == 9 || zeile.nummer == 10 || zeile.nummer == 11 ? raster
                                                                                                                : geteiltRaster;
        zeileAnlegen(zeile, ziel, ziel->rowCount());
    }
    for (QGridLayout* r : {geteiltRaster, knick, reiter[SP::Ort::Links], reiter[SP::Ort::Mitte], reiter[SP::Ort::Rechts]})
        r->setRowStretch(r->rowCount(), 1);
    Zeilenplatz->setCurrentWidget(geteilt);
    SSTab2->setCurrentIndex(1);
    SSTab2->tabBar()->installEventFilter(this); // another side's tab waits for a refused value
    spalte->addWidget(oben);
    spalte->addWidget(Zeilenplatz);
    spalte->addWidget(SSTab2);

    spalte->addWidget(trennlinie(this));
    Command35 = knopf("Command35", tr_("Funktionen"), this);
    fett(Command35);
    spalte->addWidget(Command35);
    spalte->addWidget(trennlinie(this));
    Command18 = knopf("Command18", tr_("Neues Segment"), this);
    fett(Command18);
    Command18->setStyleSheet(QStringLiteral("QPushButton { background: #FFFFC0; }"));
    spalte->addWidget(Command18);
    spalte->addStretch(1);

    const auto alsBefehl = [this](QPushButton* knopf, void (SegmentPanel::*befehl)()) {
        befehlsknopf(knopf, [this, befehl] { (this->*befehl)(); });
    };
    alsBefehl(Command15, &SegmentPanel::Command15_Click);
    alsBefehl(Command14, &SegmentPanel::Command14_Click);
    alsBefehl(Command36, &SegmentPanel::Command36_Click);
    alsBefehl(Command35, &SegmentPanel::Command35_Click);
    alsBefehl(Command18, &SegmentPanel::Command18_Click);
}

// A button that acts on the conservatory is a command like those of the menus and the toolbar:
// a click takes no focus from the box being typed in (as a toolbar button takes none), so its
// value is taken, or named as refused, once, by the command itself, which waits for a refused one.
void SegmentPanel::befehlsknopf(QPushButton* knopf, std::function<void()> befehl, const QLabel* zeile)
{
    knopf->setFocusPolicy(Qt::TabFocus);
    connect(knopf, &QPushButton::clicked, this, [this, knopf, zeile, befehl = std::move(befehl)] {
        const QString name = zeile ? zeile->text() + QStringLiteral(" ") + knopf->text() : knopf->text();
        if (Befehl) Befehl(name.toStdString(), befehl);
        else if (EingabeUebernehmen()) befehl();
    });
}

// --- controls ----------------------------------------------------------------------------------------

QLineEdit* SegmentPanel::Text(int nummer) const
{
    const auto it = boxen_.find(nummer);
    return it == boxen_.end() ? nullptr : it->second.feld;
}

QLabel* SegmentPanel::Beschriftung(int nummer) const
{
    const auto it = beschriftungen_.find(nummer);
    return it == beschriftungen_.end() ? nullptr : it->second;
}

QPushButton* SegmentPanel::Knopf(int nummer) const
{
    const auto it = knoepfe_.find(nummer);
    return it == knoepfe_.end() ? nullptr : it->second;
}

SegmentPanel::Pruefung SegmentPanel::PruefungVon(int nummer) const
{
    const auto it = boxen_.find(nummer);
    return it == boxen_.end() ? Pruefung::Keine : it->second.pruefung;
}

int SegmentPanel::boxVon(QObject* objekt) const
{
    for (const auto& [n, box] : boxen_)
        if (box.feld == objekt) return n;
    return 0;
}

void SegmentPanel::meldung(const std::string& text)
{
    if (Dialoge.Meldung) Dialoge.Meldung(window(), text);
    else QMessageBox::information(window(), q(tr_("Talvenor")), q(text));
}

// --- model state into the panel ----------------------------------------------------------------------

void SegmentPanel::SegmentControlsAktivieren(const std::string& Segmentbezeichnung)
{
    const bool segmente = hatSegmente();
    const SP::PanelZustand z = SP::ZustandFuerModell(Segmentbezeichnung, segmente);
    for (const auto& zeile : SP::Zeilen()) {
        if (zeile.ort == SP::Ort::Knick) continue;
        const bool an = z.Aktiv(zeile.nummer);
        const int n = zeile.nummer;
        if (n == SP::Glasstoss) Check1->setEnabled(an);
        for (QWidget* w : {static_cast<QWidget*>(Text(n)), static_cast<QWidget*>(Beschriftung(n)),
                           static_cast<QWidget*>(Knopf(n))})
            if (w) w->setEnabled(an);
    }
    Zeilenplatz->setCurrentIndex(z.Frame2 ? 1 : 0);
    Command35->setEnabled(z.Funktionen);
    if (!segmente && modell()) modell()->BlickwinkelLaden();
}

void SegmentPanel::PanelText(int nummer, const std::string& text)
{
    // The stored value is shown as it is: nothing to apply, and no verdict from an earlier check.
    if (Text(nummer)) boxen_[nummer].Fuellen(q(text));
}

void SegmentPanel::PanelCheck1(std::int32_t wert)
{
    const QSignalBlocker sperre(Check1);
    Check1->setChecked(wert != 0);
}

QWidget* SegmentPanel::GetParamTextfeld(const std::string& wert)
{
    const SP::Zeile* z = SP::ZeileMitSchluessel(wert);
    if (!z) {
        meldung("Ungültiger Eingangswert in GetParamTextfeld");
        return nullptr;
    }
    if (z->nummer == SP::Glasstoss) return Check1;
    return Text(z->nummer);
}

// --- the boxes ----------------------------------------------------------------------------------------

void SegmentPanel::textSetzen(int nummer, const std::string& text)
{
    QLineEdit* feld = Text(nummer);
    if (!feld) return;
    const QSignalBlocker sperre(feld);
    feld->setText(q(text));
}

void SegmentPanel::neigungenAuffrischen()
{
    const SegmentZeiger s = markiertesSegment();
    if (!s) return;
    for (const auto& z : SP::Zeilen())
        if (z.art == SP::Art::Neigung) textSetzen(z.nummer, SP::DachneigungText(*s, (*s).*(z.neigungstiefe)));
}

void SegmentPanel::Text_Change(int nummer)
{
    QLineEdit* feld = Text(nummer);
    const SegmentZeiger s = markiertesSegment();
    if (!feld || !s || ModellUmgebung::Aktuell().noreact) return;
    const bool gueltig = SP::Feld(nummer, *s).Lesen(feld->text().toStdString()).has_value();
    // The pitches follow the stored heights; a typed height shows in them once it is applied.
    if (gueltig && nummer == 11) neigungenAuffrischen();
    boxen_[nummer].Pruefen(gueltig);
}

void SegmentPanel::Text_Enter(int nummer) { Text_LostFocus(nummer); }

void SegmentPanel::Text_Esc(int nummer)
{
    QLineEdit* feld = Text(nummer);
    const SegmentZeiger s = markiertesSegment();
    if (!feld || !s) return;
    if (boxen_[nummer].Zuruecknehmen(q(SP::WertAlsText(SP::GespeicherterWert(nummer, *s))))) Text_Change(nummer);
}

void SegmentPanel::Text_LostFocus(int nummer)
{
    Pruefbox& box = boxen_[nummer];
    const SegmentZeiger s = markiertesSegment();
    if (!box.feld || !s) return;
    // A typed text its check refused is applied never; the message names the box and its range
    // once, until the user types again. Only text the user typed since the last fill, and only
    // when it passed its check, is applied.
    const Pruefbox::Abschluss abschluss = box.Abschliessen();
    if (abschluss == Pruefbox::Abschluss::Melden) meldung(SP::Feld(nummer, *s).Meldung());
    if (abschluss != Pruefbox::Abschluss::Anwenden) return;
    // Checked against the same range while typing, but a partner may have changed meanwhile: the
    // box refuses it with the same message as while typing, in the box's unit.
    const Eingabefeld feld = SP::Feld(nummer, *s);
    std::optional<double> gelesen = feld.Lesen(box.feld->text().toStdString());
    SP::Neuaufbau umbau = SP::Neuaufbau::Keiner;
    try {
        if (gelesen) umbau = SP::Anwenden(nummer, *gelesen, *s);
    } catch (const TalvError&) {
        gelesen.reset();
    }
    if (!gelesen) {
        box.Zeigen(Pruefung::Ungueltig);
        meldung(feld.Meldung());
        return;
    }
    const double v = *gelesen;
    if (umbau == SP::Neuaufbau::Keiner) {
        // A fraction typed over a count that it rounds to again: the box shows the count.
        const double gespeichert = SP::GespeicherterWert(nummer, *s);
        if (v != gespeichert) textSetzen(nummer, SP::WertAlsText(gespeichert));
        return;
    }
    // The pitch over a side's depth follows that depth at once.
    const SP::Zeile* zeile = SP::ZeileVon(nummer);
    for (const auto& z : SP::Zeilen())
        if (z.art == SP::Art::Neigung && zeile->laenge && z.neigungstiefe == zeile->laenge)
            textSetzen(z.nummer, SP::DachneigungText(*s, (*s).*(z.neigungstiefe)));
    // The other side's overhang was cleared with this one.
    if (nummer == 41 || nummer == 42) {
        const int andere = nummer == 41 ? 42 : 41;
        if (Text(andere)->text() != QStringLiteral("0")) {
            textSetzen(andere, "0");
            Text_Change(andere);
        }
    }
    if (Neuaufbau) Neuaufbau(s, umbau == SP::Neuaufbau::Ganz);
}

bool SegmentPanel::EingabeUebernehmen()
{
    for (auto& [n, box] : boxen_) {
        if (!box.feld->isEnabled()) continue; // a row the marked model does not use
        // A refused text was named once already; the command that waits says why again.
        const bool weiter = box.VorBefehl([this, n = n] { Text_LostFocus(n); }, [this, n = n] {
            if (const SegmentZeiger s = markiertesSegment()) meldung(SP::Feld(n, *s).Meldung());
        });
        if (!weiter) return false;
    }
    return true;
}

bool SegmentPanel::EingabeOffen() const
{
    for (const auto& [n, box] : boxen_)
        if (box.feld->isEnabled() && (box.bearbeitet || box.pruefung == Pruefung::Ungueltig)) return true;
    return false;
}

bool SegmentPanel::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == SSTab2->tabBar())
        return Pruefbox::ZeigtAnderenReiter(SSTab2->tabBar(), ereignis) && !EingabeUebernehmen();
    const int n = boxVon(objekt);
    if (n == 0) return QWidget::eventFilter(objekt, ereignis);
    if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Text_Enter(n);
            return true;
        }
        if (taste == Qt::Key_Escape) {
            Text_Esc(n);
            return true;
        }
    }
    boxen_[n].NachVerlassen(ereignis, [this, n] { Text_LostFocus(n); });
    return QWidget::eventFilter(objekt, ereignis);
}

// --- buttons -----------------------------------------------------------------------------------------

void SegmentPanel::Command15_Click()
{
    if (CWintergarten* w = modell()) w->MarkierungNachLinks();
}

void SegmentPanel::Command14_Click()
{
    if (CWintergarten* w = modell()) w->MarkierungNachRechts();
}

void SegmentPanel::Command18_Click()
{
    if (StandardModus) StandardModus();
    ModellUmgebung::Aktuell().SegmenteTabZeigen();
    if (Dialoge.Segmentwahl) Dialoge.Segmentwahl(window());
}

void SegmentPanel::Teilung_Click(int nummer)
{
    const SP::Zeile* z = SP::ZeileVon(nummer);
    const SegmentZeiger s = markiertesSegment();
    if (!z || !z->anzahl || !s || (*s).*(z->anzahl) <= 1) return;
    const double gesamt = (*s).*(z->bezugsmass);
    mitKamera([&] {
        if (Dialoge.Feldaufteilung) Dialoge.Feldaufteilung(window(), z->teilungBreite, z->teilungWo, gesamt);
    });
}

void SegmentPanel::Uebernahme_Click(int nummer)
{
    const SP::Zeile* z = SP::ZeileVon(nummer);
    if (!z || !Text(nummer) || !Dialoge.Uebernahme) return;
    mitKamera([&] {
        if (const auto text = Dialoge.Uebernahme(window(), z->uebernahme, Knopf(nummer))) {
            textSetzen(nummer, *text);
            boxen_[nummer].bearbeitet = true;
            Text_Change(nummer);
        }
        Text_LostFocus(nummer);
    });
}

void SegmentPanel::Command35_Click()
{
    mitKamera([&] {
        if (Dialoge.SegmentExtras) Dialoge.SegmentExtras(window(), markiertesSegment());
    });
}

void SegmentPanel::Check1_Click()
{
    const SegmentZeiger s = markiertesSegment();
    if (!s || ModellUmgebung::Aktuell().noreact) return;
    s->Glasstoss = Check1->isChecked() ? 1 : 0;
    if (Neuaufbau) Neuaufbau(s, false);
}

// --- deleting ------------------------------------------------------------------------------------------

void SegmentPanel::LoescheFreieFassade()
{
    if (CWintergarten* w = modell()) w->SegmentLoeschen("aktuell");
}

void SegmentPanel::loeschenAmEnde(const SegmentZeiger& markiert, bool links)
{
    CWintergarten& w = *modell();
    // What stands on the segment goes with it, after one question per kind.
    if (!Funktionen::AbhaengigeNachRueckfrageLoeschen(*markiert, !links)) return;
    bemassungEntfernen();
    if (SegmentHandle::Ist(links ? w.LinksAussen : w.RechtsAussen, markiert.get())) {
        if (StandardModus) StandardModus();
        ModellUmgebung::Aktuell().SegmenteTabZeigen();
        w.SegmentLoeschen(links ? "links" : "rechts");
    } else {
        w.SegmentLoeschen("aktuell");
    }
    // A deletion is a change of the model, whichever road it took.
    ModellUmgebung::Aktuell().SpeichernNichtNachfragen = false;
    bemassungZeichnen();
}

void SegmentPanel::Command36_Click()
{
    CWintergarten* w = modell();
    const SegmentZeiger s = markiertesSegment();
    if (!w || !s) return;
    if (SegmentHandle::Ist(w->LinksAussen, s.get()) || Funktionen::IstLinksAussen(*s)) {
        loeschenAmEnde(s, true);
    } else if (SegmentHandle::Ist(w->RechtsAussen, s.get()) || Funktionen::IstRechtsAussen(*s)) {
        loeschenAmEnde(s, false);
    } else if (s->Bezeichnung == "FreieFassade") {
        LoescheFreieFassade();
    } else if (beginntMit(s->Bezeichnung, "FreiesBauteil")) {
        bemassungEntfernen();
        LoescheFreieFassade();
        bemassungZeichnen();
    } else {
        meldung("Nur Endsegmente dürfen gelöscht werden.");
    }
}
