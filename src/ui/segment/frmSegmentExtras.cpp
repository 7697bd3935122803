/*
 * A dialog that switches the display extras of one segment and fits ventilation flaps into its
 * roof fields. The switches come from SegmentExtras::Schalterliste and go into three frames; each
 * click writes its 0 or 1 straight into the segment. The flap part picks a roof field with the
 * arrows (aktuellesDachfeld_, 0 for none). DachfeldWaehlen keeps the marking, Check1, the options
 * and the label in step with the field. steuerelementeFreigeben enables controls from segment_ and
 * the field number; a null segment leaves only the close button and disabled arrows. Closing
 * stores the position in twips and takes the field marking back.
 */
#include "ui/segment/frmSegmentExtras.h"
#include "platform/common/Programmzustand.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/DialogKamera.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentExtras.h"
#include "platform/common/TryStep.h"
#include "ui/common/frmGemeinsam.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The remembered place goes with the program's state.
[[maybe_unused]] const bool positionAngemeldet = (Programmzustand::Anmelden([] {
                                                      // The first showing of a run opens at the top-left
                                                      // corner.
                                                      frmSegmentExtras::SegmentExtrasLeft = 0;
                                                      frmSegmentExtras::SegmentExtrasTop = 0;
                                                  }),
                                                  true);

// One caption for each flap option; Option[i] stands for kind i + 1.
constexpr std::array<const char*, 6> Klappentexte{"geschlossen mit Symbol", "geschlossen", "halboffen", "offen",
                                                  "Walzenlüfter", "Platte im Dachfeld"};

// The camera of the main view, kept over a change that rebuilds or adds parts; a view that is
// not there (no window) is skipped.
void kamera(CSegment* s, bool speichern)
{
    // No segment or no conservatory behind it: there is no view to keep.
    if (!s || !s->TALV) return;
    TryStep::run([&] { speichern ? s->TALV->BlickwinkelSpeichern() : s->TALV->BlickwinkelLaden(); });
}

// A change of the model that fails is reported; the dialog stays usable.
void melden(const TalvError& fehler) { Meldung::Zeigen(Fehlertext(fehler, "frmSegmentExtras")); }

} // namespace

void frmSegmentExtras::Zeigen(QWidget* owner, CSegment* segment)
{
    // blick is declared before dialog, so it is destroyed after the dialog, and it spans the whole
    // showing.
    const DialogKamera blick(segment);
    frmSegmentExtras dialog(owner, segment);
    dialog.exec();
}

frmSegmentExtras::frmSegmentExtras(QWidget* owner, CSegment* segment) : QDialog(owner), segment_(segment)
{
    setObjectName(QStringLiteral("frmSegmentExtras"));
    setWindowTitle(QStringLiteral("Segment-Funktionen"));
    // Only a title and a close button; the size is fixed, together with the layout's SetFixedSize
    // below.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* spalte = new QVBoxLayout(this);
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    Frame1 = rahmen("Frame1", "Stützen darstellen:");
    Frame2 = rahmen("Frame2", "Sparren darstellen:");
    Frame4 = rahmen("Frame4", "Sonstiges:");
    const auto& liste = SegmentExtras::Schalterliste;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        // The list's order decides the frame: entries 0 to 2 are posts, 3 to 5 are rafters, and
        // the rest go to "Sonstiges". Example: i = 4 is the rafters' middle switch and is
        // indented.
        QGroupBox* frame = i < 3 ? Frame1 : i < 6 ? Frame2 : Frame4;
        auto* box = new QCheckBox(QString::fromUtf8(liste[i].text), frame);
        // The list's control name becomes the object name; Schalter finds boxes by it.
        box->setObjectName(QString::fromLatin1(liste[i].steuerelement));
        // The middle switch of the posts and of the rafters belongs to both ends: indented.
        if (i == 1 || i == 4) box->setContentsMargins(frmGemeinsam::px(240), 0, 0, 0);
        frame->layout()->addWidget(box);
        Anzeige[i] = box;
        connect(box, &QCheckBox::clicked, this, [this, i] { anzeigeClick(i); });
        // setChecked does not emit clicked, so showing the stored state writes nothing back.
        if (segment_) box->setChecked(SegmentExtras::Lesen(*segment_, liste[i]) != 0);
    }
    Frame3 = rahmen("Frame3", "Lüftungsklappen:");
    klappenteilBauen();
    for (auto* f : {Frame1, Frame2, Frame4, Frame3}) spalte->addWidget(f);

    Command1 = new QPushButton(QStringLiteral("Schliessen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    spalte->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, &frmSegmentExtras::Command1_Click);

    frmGemeinsam::uebersetzeFenster(this);
    // The stored position is in twips; px turns it into pixels, and done turns it back with
    // TwipsJePixel.
    frmGemeinsam::anGemerkteStelle(this, {frmGemeinsam::px(SegmentExtrasLeft), frmGemeinsam::px(SegmentExtrasTop)});
    // A highlight left by an earlier showing was deleted with it; the id is taken over by this one.
    ModellUmgebung::Aktuell().ID_Dachfeldmarkierung = 0;
    steuerelementeFreigeben();
}

QGroupBox* frmSegmentExtras::rahmen(const char* name, const char* titel)
{
    auto* box = new QGroupBox(QString::fromUtf8(titel), this);
    box->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(box);
    l->setSpacing(2);
    return box;
}

void frmSegmentExtras::klappenteilBauen()
{
    // rahmen gave every frame a QVBoxLayout, so this cast holds.
    auto* l = static_cast<QVBoxLayout*>(Frame3->layout());
    auto* zeile = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("<-"), Frame3);
    Command2->setObjectName(QStringLiteral("Command2"));
    Label1 = new QLabel(QStringLiteral("Dachfeld wählen"), Frame3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Command3 = new QPushButton(QStringLiteral("->"), Frame3);
    Command3->setObjectName(QStringLiteral("Command3"));
    for (auto* k : {Command2, Command3}) {
        k->setAutoDefault(false);
        k->setFixedWidth(frmGemeinsam::px(450));
    }
    zeile->addWidget(Command2);
    zeile->addWidget(Label1, 1);
    zeile->addWidget(Command3);
    l->addLayout(zeile);

    Check1 = new QCheckBox(QStringLiteral("darstellen"), Frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    l->addWidget(Check1);
    for (std::size_t i = 0; i < Option.size(); ++i) {
        Option[i] = new QRadioButton(QString::fromUtf8(Klappentexte[i]), Frame3);
        // The names count from 1, matching the kind numbers that gewaehlteArt returns.
        Option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        connect(Option[i], &QRadioButton::clicked, this, &frmSegmentExtras::Option_Click);
    }
    // Without a field, the first option is the one shown.
    Option[0]->setChecked(true);
    l->addWidget(Option[0]);
    l->addWidget(Option[1]);
    auto* paar = new QHBoxLayout;
    // Options 3 and 4 share one row; option 6 stands alone below a line.
    paar->addWidget(Option[2]);
    paar->addWidget(Option[3]);
    l->addLayout(paar);
    l->addWidget(Option[4]);
    auto* Line1 = new QFrame(Frame3);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    l->addWidget(Line1);
    l->addWidget(Option[5]);

    connect(Command2, &QPushButton::clicked, this, &frmSegmentExtras::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmSegmentExtras::Command3_Click);
    connect(Check1, &QCheckBox::clicked, this, &frmSegmentExtras::Check1_Click);
}

QCheckBox* frmSegmentExtras::Schalter(const char* name) const
{
    // Searches the list by control name; an unknown name gives nullptr.
    for (std::size_t i = 0; i < Anzeige.size(); ++i)
        if (std::strcmp(SegmentExtras::Schalterliste[i].steuerelement, name) == 0) return Anzeige[i];
    return nullptr;
}

// Without a segment there are no fields, which also disables the arrows.
std::int32_t frmSegmentExtras::feldanzahl() const { return segment_ ? segment_->DachFeldPolys.Count() : 0; }

// The flap controls act on the chosen field only: with none chosen they would act on no field.
void frmSegmentExtras::steuerelementeFreigeben()
{
    for (auto* f : {Frame1, Frame2, Frame4}) f->setEnabled(segment_ != nullptr);
    Command2->setEnabled(feldanzahl() > 0);
    Command3->setEnabled(feldanzahl() > 0);
    // Check1 and the options need a segment and a chosen field (a number above 0).
    const bool feld = segment_ && aktuellesDachfeld_ > 0;
    Check1->setEnabled(feld);
    for (auto* o : Option) o->setEnabled(feld);
}

void frmSegmentExtras::anzeigeClick(std::size_t i)
{
    // Without a segment the frames are disabled, so no click reaches here.
    if (!segment_) return;
    const bool an = Anzeige[i]->isChecked();
    // Writes 1 or 0 to the segment; a failure is reported through melden, and the box keeps its
    // new state.
    TryStep::run([&] { SegmentExtras::Setzen(*segment_, SegmentExtras::Schalterliste[i], an ? 1 : 0); }, melden);
    // The rebuild made the roof fields anew; a field beyond their number is no longer there.
    if (aktuellesDachfeld_ > feldanzahl()) DachfeldWaehlen(0);
    steuerelementeFreigeben();
}

void frmSegmentExtras::Command2_Click()
{
    // A result of 0 means no move, and the field stays as it is.
    if (const std::int32_t n = SegmentExtras::FeldZurueck(aktuellesDachfeld_, feldanzahl())) DachfeldWaehlen(n);
}

void frmSegmentExtras::Command3_Click()
{
    if (const std::int32_t n = SegmentExtras::FeldVor(aktuellesDachfeld_, feldanzahl())) DachfeldWaehlen(n);
}

void frmSegmentExtras::DachfeldWaehlen(std::int32_t n)
{
    // A field outside 1..feldanzahl() without a segment, or a negative one, falls back to 0, i.e.
    // no field.
    if (!segment_ || n < 0 || n > feldanzahl()) n = 0;
    if (segment_) SegmentExtras::FeldMarkieren(*segment_, n);
    aktuellesDachfeld_ = n;
    const std::int32_t art = segment_ ? SegmentExtras::Klappenart(*segment_, n) : 0;
    {
        // Check1 is only brought in line with the field here; no handler runs for the fill.
        const QSignalBlocker b(Check1);
        Check1->setChecked(art > 0);
    }
    // Kinds 2 to 6 have their own option; the frame with symbol (1) and none (0) show Option1.
    Option[static_cast<std::size_t>(art >= 2 ? art - 1 : 0)]->setChecked(true);
    Label1->setText(n > 0 ? frmGemeinsam::uebersetzt("Dachfeld") + QStringLiteral(" %1").arg(n)
                          : frmGemeinsam::uebersetzt("Dachfeld wählen"));
    steuerelementeFreigeben();
}

std::int32_t frmSegmentExtras::gewaehlteArt() const
{
    // The first checked option wins; Option[2] gives kind 3, which DachfeldWaehlen maps back to
    // Option[2].
    for (std::size_t i = 0; i < Option.size(); ++i)
        if (Option[i]->isChecked()) return static_cast<std::int32_t>(i + 1);
    return 1;
}

// Unchecking passes kind 0 for the chosen field.
void frmSegmentExtras::Check1_Click() { klappeEinbauen(Check1->isChecked() ? gewaehlteArt() : 0); }

void frmSegmentExtras::Option_Click()
{
    // While Check1 is off, a new option changes nothing; it is used at the next check.
    if (Check1->isChecked()) klappeEinbauen(gewaehlteArt());
}

void frmSegmentExtras::klappeEinbauen(std::int32_t art)
{
    // Without a field, LueftungsklappeEinbauen would be called for field 0.
    if (!segment_ || aktuellesDachfeld_ < 1) return;
    kamera(segment_, true);
    // The flap list is completed before the old kind is read, so that field has an entry to
    // compare.
    SegmentExtras::KlappenlisteErgaenzen(*segment_);
    const std::int32_t vorher = SegmentExtras::Klappenart(*segment_, aktuellesDachfeld_);
    TryStep::run([&] { segment_->LueftungsklappeEinbauen(aktuellesDachfeld_, art); }, melden);
    // The save prompt is re-armed only when the field's kind really changed, not for a failed or
    // repeated choice.
    if (SegmentExtras::Klappenart(*segment_, aktuellesDachfeld_) != vorher)
        ModellUmgebung::Aktuell().SpeichernNichtNachfragen = false;
    kamera(segment_, false);
}

void frmSegmentExtras::Command1_Click() { close(); }

void frmSegmentExtras::done(int r)
{
    // Stored in twips, as the constructor reads it through px.
    SegmentExtrasLeft = x() * frmGemeinsam::TwipsJePixel;
    SegmentExtrasTop = y() * frmGemeinsam::TwipsJePixel;
    // Field 0 takes the marking off the roof before the dialog closes.
    DachfeldWaehlen(0);
    QDialog::done(r);
}
