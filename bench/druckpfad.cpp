// A driver loaded into the real program (LD_PRELOAD) that measures it as a user meets it, through
// nothing but Qt's public interface, so the same driver measures this tree and older builds:
//
//   TALV_DRUCKPFAD=druck     the offer print from the menu, as often as TALV_DRUCKPFAD_DRUCKE says
//                            (3): "Angebot anzeigen/drucken", the layout chosen in its dialog (the
//                            first one offered, or TALV_DRUCKPFAD_LAYOUT), the preview shown, "Als
//                            PDF speichern..." half a second after it was first painted, the file
//                            named in its dialog, until the PDF is written and the preview is in
//                            front again; then the preview is closed, and a second later the next
//                            print follows. Per print one line of JSON (written a second after the
//                            close): processor time of the program (all its threads, Mesa's
//                            included) and of its children (the setting program) from the menu to
//                            the PDF written, the same for the part up to the preview shown and for
//                            the close and the second after it, the wall times, the monotonic
//                            clock's times of the menu, the PDF written and the span's end (for a
//                            ping from outside, bench/fensterping.c), the frames the main 3D view
//                            drew (its paints that took over 60 ms: a paint of the kept frame takes
//                            a few) up to the PDF and at the close, and the longest time the
//                            window's thread did not answer (a probe thread posts to it every 5 ms)
//                            with when that was; holds over 50 ms are named on stderr with the steps.
//                            With TALV_DRUCKPFAD_STAPEL=1 the window's thread writes its call
//                            stack to stderr every 100 ms of a hold (addresses within the program,
//                            for addr2line -f -C -e talvenor).
//                            With TALV_DRUCKPFAD_GROESSE=1 the main window is made smaller and
//                            maximised again three times while each print runs. With
//                            TALV_DRUCKPFAD_ANSICHTEN=<folder> what the screen shows of the main
//                            view after each frame it drew during a print is saved there as PNG.
//   TALV_DRUCKPFAD=leerlauf  the window left alone with the text cursor in the segment's
//                            "Gesamtbreite" box: one line of JSON with the processor time over
//                            TALV_DRUCKPFAD_SEKUNDEN (30) and the paints the window's thread made
//                            (with TALV_DRUCKPFAD_MALEN=1 each named on stderr).
//
// Message boxes that come up are named on stderr and closed. The program ends with the driver
// (exit code 0 when everything was measured). bench/programmdruck.sh builds it and runs it with
// this tree's program and older ones. Not part of ./test.
#include "Rechenzeit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPaintEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <csignal>
#include <ctime>
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The monotonic clock in ms, as bench/fensterping.c reads it.
double monotonMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double jetztMs()
{
    static QElapsedTimer uhr = [] {
        QElapsedTimer u;
        u.start();
        return u;
    }();
    return double(uhr.nsecsElapsed()) / 1e6;
}

// The call stack of the thread the signal reaches, to stderr.
void stapelSchreiben(int)
{
    void* adressen[48];
    const int n = backtrace(adressen, 48);
    static const char kopf[] = "druckpfad: Stapel des Fenster-Threads\n";
    [[maybe_unused]] const auto geschrieben = write(2, kopf, sizeof kopf - 1);
    backtrace_symbols_fd(adressen, n, 2);
}

// A thread that posts to the window's thread every 5 ms (one at a time) and keeps how long each
// post waited to be delivered: the time the window did not answer.
class Antwortsonde {
public:
    explicit Antwortsonde(QObject* ziel) : m_ziel(ziel), m_fensterFaden(pthread_self())
    {
        m_stapel = qEnvironmentVariableIntValue("TALV_DRUCKPFAD_STAPEL") != 0;
        if (m_stapel) {
            void* vorab[4];
            backtrace(vorab, 4); // loads what backtrace needs before a signal handler uses it
            std::signal(SIGRTMIN + 3, stapelSchreiben);
        }
        m_faden = std::thread([this] { laufen(); });
    }
    ~Antwortsonde()
    {
        m_ende = true;
        m_faden.join();
    }
    // From here on the longest wait counts anew.
    void zuruecksetzen(double beginnMs)
    {
        const std::lock_guard<std::mutex> g(m_sperre);
        m_beginn = beginnMs;
        m_laengste = 0;
        m_wann = 0;
        m_lange.clear();
    }
    struct Stand {
        double laengsteMs, wannMs;
        std::vector<std::pair<double, double>> lange; // (when, how long) over 50 ms
    };
    Stand stand()
    {
        const std::lock_guard<std::mutex> g(m_sperre);
        return {m_laengste, m_wann, m_lange};
    }

private:
    void laufen()
    {
        while (!m_ende) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (m_unterwegs) {
                // Still waiting: every 100 ms of it, where asked, the stack of what holds it.
                const double jetzt = jetztMs();
                if (m_stapel && jetzt - m_gesendet >= m_naechsterStapel) {
                    m_naechsterStapel += 100;
                    pthread_kill(m_fensterFaden, SIGRTMIN + 3);
                }
                continue;
            }
            m_unterwegs = true;
            const double gesendet = m_gesendet = jetztMs();
            m_naechsterStapel = 100;
            QMetaObject::invokeMethod(m_ziel, [this, gesendet] {
                const double warte = jetztMs() - gesendet;
                {
                    const std::lock_guard<std::mutex> g(m_sperre);
                    if (warte > m_laengste) {
                        m_laengste = warte;
                        m_wann = gesendet - m_beginn;
                    }
                    if (warte > 50) m_lange.push_back({gesendet - m_beginn, warte});
                }
                m_unterwegs = false;
            }, Qt::QueuedConnection);
        }
    }

    QObject* m_ziel;
    pthread_t m_fensterFaden;
    bool m_stapel = false;
    double m_gesendet = 0, m_naechsterStapel = 100;
    std::thread m_faden;
    std::atomic<bool> m_ende{false}, m_unterwegs{false};
    std::mutex m_sperre;
    double m_beginn = 0, m_laengste = 0, m_wann = 0;
    std::vector<std::pair<double, double>> m_lange;
};

QMainWindow* hauptfenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<QMainWindow*>(w); f && f->isVisible()) return f;
    return nullptr;
}

QAbstractButton* knopf(QWidget* in, const QString& text)
{
    for (QAbstractButton* b : in->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() == text) return b;
    return nullptr;
}

class Fahrer : public QObject {
public:
    Fahrer()
    {
        m_art = qEnvironmentVariable("TALV_DRUCKPFAD");
        // The probe wakes the window 200 times a second: for the prints only, never the idle window.
        if (m_art != QLatin1String("leerlauf")) m_sonde = std::make_unique<Antwortsonde>(this);
        m_drucke = qEnvironmentVariableIntValue("TALV_DRUCKPFAD_DRUCKE");
        if (m_drucke <= 0) m_drucke = 3;
        m_malenNennen = qEnvironmentVariableIntValue("TALV_DRUCKPFAD_MALEN") != 0;
        m_sekunden = qEnvironmentVariableIntValue("TALV_DRUCKPFAD_SEKUNDEN");
        if (m_sekunden <= 0) m_sekunden = 30;
        m_ablage = QDir::temp().filePath(QStringLiteral("druckpfad-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(m_ablage);
        connect(&m_takt, &QTimer::timeout, this, [this] { schritt(); });
        m_takt.start(20);
        QCoreApplication::instance()->installEventFilter(this);
    }

private:
    enum class Zustand { Start, Bereit, Layout, Vorschau, VorschauGemalt, PdfDialog, Pdf, Schliessen, Pause, Leerlauf, Ende };

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The main view's paints, timed: one that draws a frame takes far longer than one that
        // shows the frame kept. The paint is delivered here, inside the timing.
        if (e->type() == QEvent::Paint && !m_inAnsicht && o->inherits("O2CPlayerView")) {
            auto* w = static_cast<QWidget*>(o);
            if (m_haupt && w->window() == m_haupt) {
                ++m_malereignisse;
                ++m_hauptfensterGemalt;
                ++m_ansichtGemalt;
                m_inAnsicht = true;
                const double beginn = jetztMs();
                static_cast<QObject*>(w)->event(e); // public as QObject::event
                m_inAnsicht = false;
                if (jetztMs() - beginn > 60) {
                    ++m_ansichtBilder;
                    ansichtAufnehmen(w);
                }
                return true;
            }
        }
        if (e->type() == QEvent::Paint) {
            ++m_malereignisse;
            if (m_malenNennen && m_zustand == Zustand::Leerlauf)
                std::fprintf(stderr, "druckpfad: gemalt %s „%s“ %d×%d\n", o->metaObject()->className(), qPrintable(o->objectName()),
                             static_cast<QPaintEvent*>(e)->rect().width(), static_cast<QPaintEvent*>(e)->rect().height());
            if (auto* w = qobject_cast<QWidget*>(o); w && m_haupt && w->window() == m_haupt) {
                ++m_hauptfensterGemalt;
                m_ansichtGemalt += w->inherits("O2CPlayerView");
            }
            if (m_vorschau && (o == m_vorschau || m_vorschau->isAncestorOf(qobject_cast<QWidget*>(o))) && m_vorschauGemaltMs < 0)
                m_vorschauGemaltMs = jetztMs();
        }
        return false;
    }

    // With TALV_DRUCKPFAD_ANSICHTEN=<folder>, what the screen shows of the main view after each of
    // its frames during a print (as the user sees it, read back from the screen), as
    // <folder>/ansicht-<process>-<print>-<ms since the menu>.png.
    void ansichtAufnehmen(QWidget* ansicht)
    {
        const QString ordner = qEnvironmentVariable("TALV_DRUCKPFAD_ANSICHTEN");
        if (ordner.isEmpty() || m_druckBeginnMs <= 0 || m_zustand == Zustand::Pause) return;
        const QString name = QStringLiteral("%1/ansicht-%2-%3-%4.png")
                                 .arg(ordner)
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(m_nummer)
                                 .arg(qRound(jetztMs() - m_druckBeginnMs));
        QTimer::singleShot(0, this, [ansicht = QPointer<QWidget>(ansicht), name] {
            if (!ansicht) return;
            const QPoint oben = ansicht->mapToGlobal(QPoint(0, 0));
            ansicht->screen()->grabWindow(0, oben.x(), oben.y(), ansicht->width(), ansicht->height()).save(name);
        });
    }

    void melden(const char* was) { std::fprintf(stderr, "druckpfad %8.1f ms: %s\n", jetztMs() - m_druckBeginnMs, was); }

    void ende(int code)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }

    // Message boxes are named and closed wherever they come.
    bool meldungSchliessen(QWidget* modal)
    {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        std::fprintf(stderr, "druckpfad: Meldung „%s“\n", qPrintable(box->text()));
        ++m_meldungen;
        QAbstractButton* b = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : box->escapeButton();
        if (b) b->click();
        else box->reject();
        return true;
    }

    void schritt()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && meldungSchliessen(modal)) return;
        switch (m_zustand) {
        case Zustand::Start:
            if (hauptfenster() && !modal) {
                m_haupt = hauptfenster();
                m_zustand = Zustand::Bereit;
                m_seit = jetztMs();
            }
            break;
        case Zustand::Bereit:
            // The start's own work (the first frame, the setting program started ahead) is over.
            if (jetztMs() - m_seit < 3000) break;
            if (m_art == QLatin1String("leerlauf")) leerlaufBeginnen();
            else druckBeginnen();
            break;
        case Zustand::Layout:
            if (auto* d = qobject_cast<QFileDialog*>(modal)) layoutWaehlen(d);
            break;
        case Zustand::Vorschau:
            // A file dialog whose folder was still being read can let an accept pass: once more.
            if (auto* d = qobject_cast<QFileDialog*>(modal); d && jetztMs() - m_layoutAngenommenMs > 2000) {
                melden("Layoutdialog noch offen");
                layoutWaehlen(d);
            }
            if (modal && knopf(modal, QStringLiteral("Als PDF speichern..."))) {
                m_vorschau = modal;
                m_vorschauMs = jetztMs();
                m_vorschauCpu = {m_messer.eigenMs(), m_messer.kinderMs()};
                melden("Vorschau gezeigt");
                m_zustand = Zustand::VorschauGemalt;
            }
            break;
        case Zustand::VorschauGemalt:
            if (m_vorschauGemaltMs >= 0 && jetztMs() - m_vorschauGemaltMs >= 500 && modal == m_vorschau) {
                // The screen with the preview in front, where asked (TALV_DRUCKPFAD_BILD: a PNG file per print).
                if (const QString bild = qEnvironmentVariable("TALV_DRUCKPFAD_BILD"); !bild.isEmpty())
                    modal->screen()->grabWindow(0).save(QString(bild).replace(QStringLiteral(".png"), QStringLiteral("%1.png").arg(m_nummer)));
                melden("Als PDF speichern");
                m_zustand = Zustand::PdfDialog;
                QTimer::singleShot(0, knopf(modal, QStringLiteral("Als PDF speichern...")), &QAbstractButton::click);
            }
            break;
        case Zustand::PdfDialog:
            if (auto* d = qobject_cast<QFileDialog*>(modal)) {
                m_pdf = QDir(m_ablage).filePath(QStringLiteral("Angebot%1.pdf").arg(m_nummer));
                d->selectFile(m_pdf);
                // A shown dialog whose name box has the focus keeps the box's text on selectFile
                // (it would write the offer's proposed name): the name goes into the box itself.
                if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(m_pdf);
                melden("PDF benannt");
                m_zustand = Zustand::Pdf;
                QTimer::singleShot(0, d, &QDialog::accept);
            }
            break;
        case Zustand::Pdf:
            if (modal == m_vorschau && QFileInfo(m_pdf).size() > 0) druckFertig();
            break;
        case Zustand::Schliessen:
            if (!modal) {
                m_zustand = Zustand::Pause;
                m_seit = jetztMs();
            }
            break;
        case Zustand::Pause:
            if (jetztMs() - m_seit < 1000) break;
            schliessenMelden();
            if (m_nummer >= m_drucke) ende(m_meldungen ? 1 : 0);
            druckBeginnen();
            break;
        case Zustand::Leerlauf:
        case Zustand::Ende:
            break;
        }
    }

    void druckBeginnen()
    {
        QMainWindow* fenster = hauptfenster();
        auto* befehl = fenster ? fenster->findChild<QAction*>(QStringLiteral("mnu_Angebotdrucken")) : nullptr;
        if (!befehl) {
            std::fprintf(stderr, "druckpfad: kein Befehl mnu_Angebotdrucken\n");
            ende(2);
        }
        ++m_nummer;
        if (const QString bild = qEnvironmentVariable("TALV_DRUCKPFAD_BILD"); !bild.isEmpty())
            fenster->screen()->grabWindow(0).save(QString(bild).replace(QStringLiteral(".png"), QStringLiteral("%1-vorher.png").arg(m_nummer)));
        m_vorschau = nullptr;
        m_vorschauGemaltMs = -1;
        m_druckBeginnMs = jetztMs();
        m_beginnMono = monotonMs();
        m_messer = benchzeit::Rechenzeitmesser{};
        m_sonde->zuruecksetzen(m_druckBeginnMs);
        m_hauptfensterGemalt = m_ansichtGemalt = m_ansichtBilder = 0;
        m_zustand = Zustand::Layout;
        melden("Menü");
        QTimer::singleShot(0, befehl, &QAction::trigger);
    }

    void layoutWaehlen(QFileDialog* d)
    {
        QString layout = qEnvironmentVariable("TALV_DRUCKPFAD_LAYOUT");
        if (layout.isEmpty()) {
            const QStringList dateien = d->directory().entryList({QStringLiteral("*.tlay")}, QDir::Files, QDir::Name);
            if (dateien.isEmpty()) {
                std::fprintf(stderr, "druckpfad: kein Layout in %s\n", qPrintable(d->directory().path()));
                ende(2);
            }
            layout = d->directory().filePath(dateien.first());
        }
        d->selectFile(layout);
        // A shown dialog whose name box has the focus keeps the box's text on selectFile.
        if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(QFileInfo(layout).fileName());
        m_zustand = Zustand::Vorschau;
        m_layoutAngenommenMs = jetztMs();
        m_layoutCpu = m_messer.eigenMs() + m_messer.kinderMs();
        melden("Layout gewählt");
        // The main view's size as the print begins, the layout chosen (the largest 3D view).
        m_ansichtBeiWahl = {};
        if (QMainWindow* fenster = hauptfenster())
            for (auto* w : fenster->findChildren<QWidget*>())
                if (w->inherits("O2CPlayerView") && w->width() * w->height() > m_ansichtBeiWahl.width() * m_ansichtBeiWahl.height())
                    m_ansichtBeiWahl = w->size();
        QTimer::singleShot(0, d, &QDialog::accept);
        if (qEnvironmentVariableIntValue("TALV_DRUCKPFAD_GROESSE") != 0) groesseAendern();
    }

    // While the print's work runs, up to its preview, the main window is made smaller and
    // maximised again, three times (timers, which the print lets run between its steps; the window
    // manager answers as to a user).
    void groesseAendern()
    {
        for (int i = 0; i < 6; ++i)
            QTimer::singleShot(40 + 90 * i, this, [this, i] {
                QMainWindow* fenster = hauptfenster();
                if (!fenster || m_zustand != Zustand::Vorschau) return;
                if (i % 2 == 0) {
                    fenster->showNormal();
                    fenster->resize(1500 - 100 * i, 900);
                } else {
                    fenster->showMaximized();
                }
            });
    }

    void druckFertig()
    {
        const double eigen = m_messer.eigenMs(), kinder = m_messer.kinderMs();
        const double wand = jetztMs() - m_druckBeginnMs;
        const Antwortsonde::Stand s = m_sonde->stand();
        melden("PDF geschrieben");
        for (const auto& [wann, wie] : s.lange) std::fprintf(stderr, "druckpfad %8.1f ms: Fenster %.0f ms ohne Antwort\n", wann, wie);
        char zeile[1024];
        std::snprintf(zeile, sizeof zeile,
                      "{\"Druck\": %d, \"CPU_ms\": %.1f, \"Eigen_ms\": %.1f, \"Kinder_ms\": %.1f, \"Wand_ms\": %.1f, "
                      "\"Bis_Vorschau_CPU_ms\": %.1f, \"Layout_bis_Vorschau_CPU_ms\": %.1f, \"Bis_Vorschau_Wand_ms\": %.1f, \"Laengste_Pause_ms\": %.1f, "
                      "\"Pause_bei_ms\": %.1f, \"PDF_Bytes\": %lld, \"Hauptfenster_gemalt\": %d, \"Ansicht_gemalt\": %d, "
                      "\"Ansicht_Bilder\": %d, \"Beginn_mono_ms\": %.1f, \"PDF_mono_ms\": %.1f, \"Ansicht_bei_Wahl\": \"%d×%d\"",
                      m_nummer, eigen + kinder, eigen, kinder, wand, m_vorschauCpu.first + m_vorschauCpu.second,
                      m_vorschauCpu.first + m_vorschauCpu.second - m_layoutCpu, m_vorschauMs - m_druckBeginnMs, s.laengsteMs, s.wannMs, QFileInfo(m_pdf).size(), m_hauptfensterGemalt,
                      m_ansichtGemalt, m_ansichtBilder, m_beginnMono, monotonMs(), m_ansichtBeiWahl.width(), m_ansichtBeiWahl.height());
        m_zeile = zeile;
        // The close is measured on its own, to a second after it.
        m_messer = benchzeit::Rechenzeitmesser{};
        m_sonde->zuruecksetzen(jetztMs());
        m_ansichtBilder = 0;
        m_zustand = Zustand::Schliessen;
        QTimer::singleShot(0, m_vorschau, [d = QPointer<QWidget>(m_vorschau)] {
            if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
        });
    }

    // The print's line, with the close and the second after it.
    void schliessenMelden()
    {
        std::printf("%s, \"Schliessen_CPU_ms\": %.1f, \"Schliessen_Bilder\": %d, \"Schliessen_Pause_ms\": %.1f, "
                    "\"Ende_mono_ms\": %.1f}\n",
                    m_zeile.c_str(), m_messer.eigenMs() + m_messer.kinderMs(), m_ansichtBilder, m_sonde->stand().laengsteMs,
                    monotonMs());
        std::fflush(stdout);
    }

    // The text box beside the label "Gesamtbreite" in the main window.
    QWidget* gesamtbreite()
    {
        QMainWindow* fenster = hauptfenster();
        if (!fenster) return nullptr;
        for (QLabel* l : fenster->findChildren<QLabel*>()) {
            if (!l->isVisible() || !l->text().startsWith(QStringLiteral("Gesamtbreite"))) continue;
            const QPoint mitte = l->mapTo(fenster, l->rect().center());
            QWidget* beste = nullptr;
            int abstand = 1 << 30;
            for (QLineEdit* e : fenster->findChildren<QLineEdit*>()) {
                if (!e->isVisible()) continue;
                const QPoint m = e->mapTo(fenster, e->rect().center());
                const int d = std::abs(m.y() - mitte.y()) * 4 + std::abs(m.x() - mitte.x());
                if (m.x() > mitte.x() && d < abstand) abstand = d, beste = e;
            }
            if (beste) return beste;
        }
        return nullptr;
    }

    void leerlaufBeginnen()
    {
        QWidget* feld = gesamtbreite();
        if (!feld) {
            std::fprintf(stderr, "druckpfad: kein Feld Gesamtbreite\n");
            ende(2);
        }
        feld->window()->activateWindow();
        feld->setFocus(Qt::OtherFocusReason);
        m_zustand = Zustand::Leerlauf;
        m_takt.stop();
        // The focus settles before the span begins.
        QTimer::singleShot(2000, this, [this, feld] {
            if (!feld->hasFocus()) std::fprintf(stderr, "druckpfad: das Feld hat den Fokus nicht\n");
            m_messer = benchzeit::Rechenzeitmesser{};
            m_malereignisse = 0;
            const double beginn = jetztMs();
            QTimer::singleShot(m_sekunden * 1000, this, [this, beginn, feld] {
                const double eigen = m_messer.eigenMs(), kinder = m_messer.kinderMs();
                const double s = (jetztMs() - beginn) / 1000;
                std::printf("{\"CPU_Prozent\": %.2f, \"Eigen_ms\": %.1f, \"Kinder_ms\": %.1f, \"Sekunden\": %.1f, "
                            "\"Malereignisse\": %d, \"Fokus\": %d}\n",
                            (eigen + kinder) / (s * 10), eigen, kinder, s, m_malereignisse, feld->hasFocus() ? 1 : 0);
                ende(0);
            });
        });
    }

    std::unique_ptr<Antwortsonde> m_sonde;
    QTimer m_takt;
    QString m_art, m_ablage, m_pdf;
    int m_drucke = 3, m_sekunden = 30, m_nummer = 0, m_meldungen = 0, m_malereignisse = 0;
    bool m_malenNennen = false;
    int m_hauptfensterGemalt = 0, m_ansichtGemalt = 0; // paints in the main window during a print
    QSize m_ansichtBeiWahl;  // the main view's as the layout was chosen
    int m_ansichtBilder = 0;                            // the main view's frames drawn
    bool m_inAnsicht = false;                           // the view's paint is being delivered
    double m_beginnMono = 0;
    std::string m_zeile;                                // the print's line up to the PDF
    Zustand m_zustand = Zustand::Start;
    double m_seit = 0, m_druckBeginnMs = 0, m_layoutAngenommenMs = 0, m_vorschauMs = 0, m_vorschauGemaltMs = -1;
    std::pair<double, double> m_vorschauCpu{0, 0};
    double m_layoutCpu = 0; // program and setting program when the layout was chosen
    QPointer<QWidget> m_vorschau;
    QPointer<QWidget> m_haupt;
    benchzeit::Rechenzeitmesser m_messer;
};

void fahrerStarten()
{
    if (qEnvironmentVariableIsEmpty("TALV_DRUCKPFAD")) return;
    // The setting program the program starts is measured from outside, not driven.
    qunsetenv("LD_PRELOAD");
    // Made once the application's events run; it lives until the driver ends the program.
    QTimer::singleShot(0, [] {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) new Fahrer;
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(fahrerStarten)
