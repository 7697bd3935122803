#include "ui/templates/frmTalvOnline.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "templates/OnlineGenerator.h"
#include "ui/common/frmGemeinsam.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Most models with a message from their rebuild that the closing message names one by one.
constexpr std::size_t MeisteGenannteWarnungen = 20;

// Check boxes named name(0), name(1), … with the given captions, in a grid of spalten columns
// filled row by row.
std::vector<QCheckBox*> kaestchen(QWidget* eltern, QGridLayout* raster, const char* name,
                                  const std::vector<std::string>& texte, int spalten, int ersteSpalte = 0)
{
    std::vector<QCheckBox*> boxen;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        auto* box = new QCheckBox(QString::fromStdString(texte[i]), eltern);
        box->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        raster->addWidget(box, static_cast<int>(i) / spalten, ersteSpalte + static_cast<int>(i) % spalten);
        boxen.push_back(box);
    }
    return boxen;
}

std::vector<std::string> beschriftungen(const std::vector<OnlineGenerator::Modell>& modelle)
{
    std::vector<std::string> texte;
    for (const auto& m : modelle) texte.push_back(m.Beschriftung);
    return texte;
}

// The table entries whose boxes are ticked, in box order: the run goes by the generator's own
// texts, never by the translated captions.
std::vector<std::string> angekreuzt(const std::vector<QCheckBox*>& boxen, const std::vector<std::string>& tabelle)
{
    std::vector<std::string> werte;
    for (std::size_t i = 0; i < boxen.size(); ++i)
        if (boxen[i]->isChecked()) werte.push_back(tabelle[i]);
    return werte;
}

QGroupBox* gruppe(QWidget* eltern, const char* name, const char* titel, QGridLayout*& raster)
{
    auto* g = new QGroupBox(QString::fromUtf8(titel), eltern);
    g->setObjectName(QLatin1String(name));
    raster = new QGridLayout(g);
    return g;
}

} // namespace

// What the run reports goes into the window's controls; the window repaints after each model.
class frmTalvOnline::Rueckmeldung : public OnlineGenerator::Rueckmeldung {
public:
    explicit Rueckmeldung(frmTalvOnline& f) : f_(f) {}
    std::vector<std::string> warnungen;

    bool ModellVerwerfen() override { return !f_.vorDemLauf_ || f_.vorDemLauf_(); }
    void Zeile(const std::string& zeile) override
    {
        f_.ausgabe_ += zeile;
        // The box shows the line without its CR LF; Ausgabe() keeps the lines as written.
        f_.Text2->appendPlainText(QString::fromStdString(zeile.substr(0, zeile.find_last_not_of("\r\n") + 1)));
    }
    void Fortschritt(std::int32_t wert, std::int32_t maximum) override
    {
        f_.ProgressBar1->setMaximum(maximum);
        f_.ProgressBar1->setValue(wert);
        f_.Label1->setText(QStringLiteral("%1 / %2").arg(wert).arg(maximum));
        f_.Label1->repaint();
        f_.ProgressBar1->repaint();
        f_.repaint();
        // Lets the views repaint and a close of the window through; typed and clicked input waits,
        // so nothing changes the conservatory under the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    bool Abgebrochen() override { return f_.abgebrochen_; }
    void Meldung(const std::string& text) override { Meldung::Zeigen(text, "", Meldung::Art::Fehler); }
    void Warnung(const std::string& code, const std::string& text) override { warnungen.push_back(code + ": " + text); }

    // One message at the end for every model whose rebuild had something to say.
    void WarnungenZeigen() const
    {
        if (warnungen.empty()) return;
        std::string text = Funktionen::Uebersetze("Beim Aufbau dieser Modelle gab es Meldungen; sie wurden "
                                                  "so weit gespeichert, wie sie sich aufbauen ließen:");
        for (std::size_t i = 0; i < std::min(warnungen.size(), MeisteGenannteWarnungen); ++i)
            text.append(1, '\n').append(warnungen[i]);
        if (warnungen.size() > MeisteGenannteWarnungen)
            text.append(1, '\n')
                .append(Funktionen::Uebersetze("und weitere:"))
                .append(1, ' ')
                .append(std::to_string(warnungen.size() - MeisteGenannteWarnungen));
        Meldung::Zeigen(text, "", Meldung::Art::Warnung);
    }

private:
    frmTalvOnline& f_;
};

frmTalvOnline::frmTalvOnline(QWidget* parent, std::function<bool()> vorDemLauf)
    : QWidget(parent, Qt::Window), vorDemLauf_(std::move(vorDemLauf))
{
    setObjectName("frmTalvOnline");
    setWindowTitle(QStringLiteral("Segmenterzeugung für talv-online"));
    aufbauen();
    Form_Load();
}

void frmTalvOnline::aufbauen()
{
    using namespace OnlineGenerator;
    auto* haupt = new QVBoxLayout(this);

    // the models: left ones in four columns, a line, right ones in three
    QGridLayout* segmente = nullptr;
    Frame1 = gruppe(this, "Frame1", "Segmente:", segmente);
    Check1 = kaestchen(Frame1, segmente, "Check1", beschriftungen(LinkeModelle()), 4);
    auto* linie = new QFrame(Frame1);
    linie->setObjectName("Line1");
    linie->setFrameShape(QFrame::VLine);
    linie->setFrameShadow(QFrame::Sunken);
    segmente->addWidget(linie, 0, 4, 3, 1);
    Check5 = kaestchen(Frame1, segmente, "Check5", beschriftungen(RechteModelle()), 3, 5);
    haupt->addWidget(Frame1);

    auto* unten = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    QGridLayout* raster = nullptr;
    Frame2 = gruppe(this, "Frame2", "Dachneigung:", raster);
    Check2 = kaestchen(Frame2, raster, "Check2", Dachneigungen(), 4);
    Frame3 = gruppe(this, "Frame3", "Fronthoehe:", raster);
    Check3 = kaestchen(Frame3, raster, "Check3", Fronthoehen(), 4);
    Frame4 = gruppe(this, "Frame4", "Tiefe:", raster);
    Check4 = kaestchen(Frame4, raster, "Check4", Tiefen(), 4);
    for (QWidget* w : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4)})
        links->addWidget(w);

    Label1 = new QLabel(QStringLiteral("Zielpfad:"), this);
    Label1->setObjectName("Label1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Command1 = new QPushButton(QStringLiteral("Und LOS !!"), this);
    Command1->setObjectName("Command1");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Command1),
                       static_cast<QWidget*>(ProgressBar1)})
        links->addWidget(w);
    links->addStretch();
    unten->addLayout(links);

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName("Text2");
    Text2->setReadOnly(true);
    Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
    unten->addWidget(Text2, 1);
    haupt->addLayout(unten, 1);

    connect(Command1, &QPushButton::clicked, this, &frmTalvOnline::Command1_Click);
    resize(1000, 640);
}

void frmTalvOnline::Form_Load()
{
    frmGemeinsam::uebersetzeFenster(this);
    frmGemeinsam::startfensterIcon(this);
    // The program's export folder is where the files go unless the user names another.
    Text1->setText(QString::fromStdString(TALVDeklarationen::ProgrammPfad + "Export/"));
    ProgressBar1->setMaximum(2);
    ProgressBar1->setValue(0);
}

void frmTalvOnline::Command1_Click()
{
    if (laeuft_) return;
    using namespace OnlineGenerator;
    Auswahl auswahl;
    std::vector<std::string> links, rechts;
    for (const auto& m : LinkeModelle()) links.push_back(m.Beschriftung);
    for (const auto& m : RechteModelle()) rechts.push_back(m.Beschriftung);
    auswahl.Links = angekreuzt(Check1, links);
    auswahl.Rechts = angekreuzt(Check5, rechts);
    auswahl.Neigungen = angekreuzt(Check2, Dachneigungen());
    auswahl.Hoehen = angekreuzt(Check3, Fronthoehen());
    auswahl.Tiefen = angekreuzt(Check4, Tiefen());
    auswahl.Ordner = Text1->text().toStdString();

    ausgabe_.clear();
    Text2->clear();
    laeuft_ = true;
    abgebrochen_ = false;
    Command1->setEnabled(false);
    Rueckmeldung rueckmeldung(*this);
    Lauf(auswahl, rueckmeldung);
    laeuft_ = false;
    Command1->setEnabled(true);
    if (!abgebrochen_) rueckmeldung.WarnungenZeigen();
}

void frmTalvOnline::closeEvent(QCloseEvent* e)
{
    // The run ends after the model in hand; what was saved so far stays.
    if (laeuft_) abgebrochen_ = true;
    e->accept();
}
