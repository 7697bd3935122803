#include "platform/common/PrivaterOrdner.h"
#include "platform/common/ReplaceFile.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"
#include "platform/reportview/Berichtsfenster.h"
#include "platform/reportview/Druckvorschau.h"
#include "platform/reportview/Layoutbearbeitung.h"
#include "platform/reportview/Satzfortschritt.h"

#include "platform/report/ListenAnbieter.h"
#include "support/Dialogstart.h"
#include "support/Druckdialog.h"
#include "support/Fenstersystemeingabe.h"
#include "support/GetippteNamen.h"
#include "support/Kindprozess.h"
#include "support/ModalerDialog.h"
#include "support/PdfWoerter.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QApplication>
#include <QPointer>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QScreen>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform::report;
using namespace platform::reportview;

namespace {

// The most of the main thread's own work (ms of CPU) between two ticks of its event loop while a
// document is set, drawn or awaited. It is about 25 ms (a page scaled into sight); ten times that
// leaves room for a machine busy with other tests and still catches a page set or drawn, or a
// wait, on the window's thread.
constexpr int eigeneArbeitHoechstens = 250 * testsupport::Grenzfaktor;

const QStringList variablennamen = {
    "Kun_Anrede", "Kun_Firma", "Kun_Land", "Kun_Nachname", "Kun_Kundennummer", "Kun_Ort", "Kun_StrasseNr",
    "Kun_Vorname", "Dok_Angebotsnummer", "Dok_Datum", "Anw_Firma_1", "Anw_Firma_2", "Anw_Name", "Anw_Vorname",
    "Anw_Strasse", "Anw_Ort", "Anw_Telefon", "Anw_FAX", "Anw_E_Mail", "Anw_Internet", "Anw_Logopfad",
    "Anw_Sitz_der_Gesellschaft", "Anw_Nr._Handelsregister", "Anw_Bankverbindung_Name", "Anw_Bankverbindung_Konto",
    "Anw_Bankverbindung_BLZ", "Anw_USt_IdNr.", "Anw_Steuernummer", "Anw_Telefon_Mobil"};

// A provider with the offer's variables and, for a print, a salutation, a view and a report.
ListenAnbieter angebotsAnbieter(const testsupport::TempDir& ordner) {
  ListenAnbieter a;
  for (const QString& n : variablennamen)
    a.variablen.emplace_back(n, n.startsWith("Anw_Logopfad") ? QString() : n.mid(4).replace('_', ' '));
  QImage ansicht(800, 638, QImage::Format_RGB32);
  ansicht.fill(QColor(120, 170, 220));
  std::filesystem::create_directories(ordner / "temp");
  ansicht.save(QString::fromStdString((ordner / "temp/tempVorne.bmp").string()));
  a.saetze = {{{"Bezeichnung", ""}, {"Bilddatei", ""}, {"Text", "Sehr geehrter Herr Muster,"}},
              {{"Bezeichnung", "Ansicht von vorne"}, {"Bilddatei", "temp\\tempVorne.bmp"}, {"Text", ""}, {"TextRTF", ""}},
              {{"Bezeichnung", "Unser Preisangebot:"}, {"Bilddatei", ""}, {"Text", ""},
               {"TextRTF", "{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0 Pos. 1  Anbau  1000,00 \\u8364?\\par}"}}};
  return a;
}

// The demo offer layout; nothing (and a failure) when it cannot be read.
std::optional<Layout> demoLayout() {
  QString fehler;
  auto layout = layoutLesen(QString::fromStdString(testsupport::sourcePath("data/Layouts/Angebot.tlay").string()), fehler);
  EXPECT_TRUE(layout) << fehler.toStdString();
  return layout;
}

// The demo offer layout filled with the offer records of angebotsAnbieter, its program folder
// ordner; nothing (and a failure) when the layout cannot be read.
std::unique_ptr<Berichtsdokument> demoDokument(const testsupport::TempDir& ordner) {
  const auto layout = demoLayout();
  if (!layout)
    return nullptr;
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  return std::make_unique<Berichtsdokument>(*layout, datenAbholen(anbieter), QString::fromStdString(ordner.str()));
}

// Answers the next modal message box with OK and keeps its text. The command may handle events
// before its box shows (the wait of a print), so the box is looked for until it is there.
void naechsteMeldungSchliessen(QString& text) {
  testsupport::imModalenDialog<QMessageBox>([&text](QMessageBox& box) {
    text = box.text();
    box.accept();
  });
}

} // namespace

TEST(Layoutbearbeitung, TheDemoLayoutKnowsEveryNameAndTypingShowsRemarksByLine) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Layouts");
  std::filesystem::copy_file(testsupport::sourcePath("data/Layouts/Angebot.tlay"), ordner / "Layouts/Angebot.tlay");
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  const QString pfad = QString::fromStdString((ordner / "Layouts/Angebot.tlay").string());
  QString fehler;
  const auto inhalt = layoutDateiLesen(pfad, fehler);
  ASSERT_TRUE(inhalt) << fehler.toStdString();
  Layoutbearbeitung designer(pfad, QString::fromUtf8(*inhalt), entwurfsdatenAbholen(anbieter));
  EXPECT_EQ(designer.namen()->count(), 33);
  EXPECT_EQ(designer.hinweise()->count(), 0) << designer.hinweise()->item(0)->text().toStdString();
  EXPECT_FALSE(designer.vorschau()->pixmap().isNull());
  designer.show();
  designer.grab().save(testsupport::ablage("bericht_layoutbearbeitung.png"));

  QTextCursor c = designer.quelltext()->textCursor();
  c.movePosition(QTextCursor::Start);
  designer.quelltext()->setTextCursor(c);
  designer.einfuegen("Kun_Firma");
  designer.quelltext()->insertPlainText("{{#Kun_Ort}}{{Kunde_Ort}}\n");
  designer.aktualisieren();
  QStringList hinweise;
  for (int i = 0; i < designer.hinweise()->count(); ++i)
    hinweise << designer.hinweise()->item(i)->text();
  EXPECT_EQ(hinweise, QStringList({"Zeile 1: Unbekannter Name „Kunde_Ort“.", "Zeile 1: Der Abschnitt {{#Kun_Ort}} wird nicht geschlossen."}));

  // A read-only folder: the save is refused with a message and the file stays as it was.
  const std::string vorher = testsupport::readFile(ordner / "Layouts/Angebot.tlay");
  testsupport::alsGewoehnlicherBenutzer({ordner.path()}, [&] {
    std::filesystem::permissions(ordner / "Layouts", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    QString meldung;
    naechsteMeldungSchliessen(meldung);
    EXPECT_FALSE(designer.speichern());
    EXPECT_TRUE(meldung.contains("Angebot.tlay")) << meldung.toStdString();
    std::filesystem::permissions(ordner / "Layouts", std::filesystem::perms::owner_all);
  });
  EXPECT_EQ(testsupport::readFile(ordner / "Layouts/Angebot.tlay"), vorher);
  EXPECT_TRUE(designer.speichern());
  EXPECT_NE(testsupport::readFile(ordner / "Layouts/Angebot.tlay"), vorher);
}

// "Schließen", Escape and the close box ask before unsaved edits go: "Abbrechen" keeps the
// designer open with the text, "Verwerfen" closes it with the file as it was, "Speichern" writes
// the text and closes. Without edits they close at once.
TEST(Layoutbearbeitung, ClosingWithEditsAsksFirst) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Layouts");
  const std::string vorher = "<p>{{Kun_Firma}}</p>\n";
  testsupport::writeFile(ordner / "Layouts/Kurz.tlay", vorher);
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  const QString pfad = QString::fromStdString((ordner / "Layouts/Kurz.tlay").string());
  const std::pair<const char*, std::function<void(Layoutbearbeitung&)>> wege[] = {
      {"Schließen", [](Layoutbearbeitung& d) { QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close), Qt::LeftButton); }},
      {"Escape", [](Layoutbearbeitung& d) { QTest::keyClick(d.quelltext(), Qt::Key_Escape); }},
      {"close box", [](Layoutbearbeitung& d) { d.close(); }},
  };
  for (const auto& [weg, schliessen] : wege) {
    SCOPED_TRACE(weg);
    testsupport::writeFile(ordner / "Layouts/Kurz.tlay", vorher);
    Layoutbearbeitung designer(pfad, QString::fromStdString(vorher), entwurfsdatenAbholen(anbieter));
    const auto antworten = [&](QMessageBox::StandardButton antwort) {
      QStringList knoepfe;
      designer.show();
      testsupport::imModalenDialog<QMessageBox>([&knoepfe, antwort](QMessageBox& frage) {
        for (QAbstractButton* k : frage.buttons())
          knoepfe << k->text();
        frage.button(antwort)->click();
      });
      schliessen(designer);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !knoepfe.isEmpty(); }, testsupport::Wartefrist));
      knoepfe.sort();
      EXPECT_EQ(knoepfe, QStringList({"&Abbrechen", "&Speichern", "&Verwerfen"}));
    };
    designer.quelltext()->moveCursor(QTextCursor::End);
    designer.quelltext()->insertPlainText(QStringLiteral("<p>geändert</p>"));
    antworten(QMessageBox::Cancel);
    EXPECT_TRUE(designer.isVisible());
    EXPECT_TRUE(designer.quelltext()->toPlainText().endsWith(QStringLiteral("<p>geändert</p>")));
    antworten(QMessageBox::Discard);
    EXPECT_FALSE(designer.isVisible());
    EXPECT_EQ(testsupport::readFile(ordner / "Layouts/Kurz.tlay"), vorher);
    antworten(QMessageBox::Save);
    EXPECT_FALSE(designer.isVisible());
    EXPECT_EQ(testsupport::readFile(ordner / "Layouts/Kurz.tlay"), vorher + "<p>geändert</p>");
    designer.show();
    testsupport::KeineMeldung keineFrage;
    schliessen(designer);
    EXPECT_FALSE(designer.isVisible());
  }
}

// A layout over the size bound or not in UTF-8 is not opened in the designer (it opened as an
// empty or altered text, and saving wiped the file): a message names it and the file stays.
TEST(Layoutbearbeitung, ALayoutItCannotReadWholeIsRefusedWithAMessage) {
  testsupport::TempDir ordner;
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  const struct {
    const char* datei;
    std::string inhalt;
    const char* erwartet;
  } faelle[] = {
      {"Gross.tlay", std::string(maxLayoutBytes + 1, 'a'), "größer als 256 KB"},
      {"Latin1.tlay", "<p>Gr\xf6\xdf" "e</p><!--Datensatz--><!--/Datensatz-->", "keine Textdatei in UTF-8"},
  };
  for (const auto& f : faelle) {
    testsupport::writeFile(ordner / f.datei, f.inhalt);
    QString meldung;
    bool designerOffen = false;
    QTimer::singleShot(0, [&] {
      QWidget* fenster = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(fenster)) {
        meldung = box->text();
        box->accept();
      } else if (auto* dialog = qobject_cast<QDialog*>(fenster)) {
        designerOffen = true;
        dialog->reject();
      }
    });
    OpenDesigner(nullptr, "Layoutbearbeitung", QString::fromStdString((ordner / f.datei).string()), anbieter);
    EXPECT_FALSE(designerOffen) << f.datei;
    EXPECT_TRUE(meldung.contains(f.datei) && meldung.contains(QString::fromUtf8(f.erwartet))) << meldung.toStdString();
    EXPECT_EQ(testsupport::readFile(ordner / f.datei), f.inhalt) << f.datei;
  }
}

// The designer edits the layout file chosen, "\\" in its name and all, never the file the
// resolver for stored names would take for it ("\\" read as a folder): it shows that file's text
// (which it saves back there), and a chosen name no file has yet opens empty.
TEST(Layoutbearbeitung, TheLayoutChosenIsTheFileReadBesideANameTheResolverWouldTake) {
  testsupport::TempDir ordner;
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  std::filesystem::create_directories(ordner / "Layouts");
  testsupport::writeFile(ordner / "Layouts\\Angebot.tlay", "<p>gewählt</p><!--Datensatz--><!--/Datensatz-->");
  testsupport::writeFile(ordner / "Layouts" / "Angebot.tlay", "<p>Nachbar</p><!--Datensatz--><!--/Datensatz-->");
  testsupport::writeFile(ordner / "Layouts" / "Neu.tlay", std::string(maxLayoutBytes + 1, 'a'));
  const struct {
    const char* datei;
    const char* text;
  } faelle[] = {{"Layouts\\Angebot.tlay", "<p>gewählt</p>"}, {"Layouts\\Neu.tlay", ""}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    QString fehler;
    const auto inhalt = layoutDateiLesen(QString::fromStdString((ordner / f.datei).string()), fehler);
    EXPECT_EQ(inhalt.has_value(), *f.text != 0);
    if (inhalt) {
      EXPECT_TRUE(inhalt->startsWith(f.text)) << inhalt->toStdString();
    }
    QString text = QStringLiteral("<nicht geöffnet>"), meldung;
    // The designer reads its preview before it shows: the answer waits for the window.
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] {
      QWidget* fenster = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(fenster)) {
        meldung = box->text();
        box->accept();
      } else if (auto* designer = qobject_cast<Layoutbearbeitung*>(fenster)) {
        text = designer->quelltext()->toPlainText();
        designer->reject();
      }
    });
    takt.start(20);
    OpenDesigner(nullptr, "Layoutbearbeitung", QString::fromStdString((ordner / f.datei).string()), anbieter);
    EXPECT_TRUE(meldung.isEmpty()) << meldung.toStdString();
    EXPECT_EQ(text.section(QStringLiteral("<!--"), 0, 0).toStdString(), f.text);
  }
}

TEST(Druckvorschau, PreviewPdfAndPrintShowOneDocumentAndABadLayoutIsNamed) {
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  const Berichtsdokument& dok = *dokument;
  EXPECT_TRUE(dok.warnungen().isEmpty()) << dok.warnungen().join('\n').toStdString();
  Druckvorschau vorschau(dok, "Angebotsausgabe");
  EXPECT_EQ(vorschau.windowTitle(), "Angebotsausgabe");
  EXPECT_EQ(vorschau.druckenKnopf()->text(), "Drucken...");
  EXPECT_EQ(vorschau.pdfKnopf()->text(), "Als PDF speichern...");
  vorschau.show();
  vorschau.grab().save(testsupport::ablage("bericht_angebotsausgabe.png"));
  // Pos1 and Ende go to the first and the last page, wherever the focus is in the preview.
  vorschau.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&vorschau));
  QScrollBar* leiste = vorschau.findChild<QScrollArea*>()->verticalScrollBar();
  ASSERT_GT(leiste->maximum(), 0) << "pages to scroll through";
  vorschau.druckenKnopf()->setFocus();
  // The end is where the scroll bar ends when the key is pressed: the window's size (and so the
  // scroll bar's range) may still settle after it showed.
  for (const auto& [taste, modifikator, anfang] : {std::tuple{Qt::Key_End, Qt::NoModifier, false}, std::tuple{Qt::Key_Home, Qt::NoModifier, true},
                                                   std::tuple{Qt::Key_End, Qt::ControlModifier, false},
                                                   std::tuple{Qt::Key_Home, Qt::ControlModifier, true}}) {
    // A key goes to the preview while it is the active window: a page that waits long shows its
    // progress in a dialog over it until it arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &vorschau && QApplication::focusWidget(); },
                                testsupport::Wartefrist));
    QTest::keyClick(QApplication::focusWidget(), taste, modifikator);
    auto ziel = [&, anfang = anfang] { return anfang ? leiste->minimum() : leiste->maximum(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return leiste->value() == ziel(); }, testsupport::Wartefrist))
        << taste << " " << modifikator << ": " << leiste->value() << " instead of " << ziel();
  }
  EXPECT_TRUE(vorschau.pdfSpeichern(QString::fromStdString((ordner / "Angebot.pdf").string())));
  EXPECT_EQ(testsupport::readFile(ordner / "Angebot.pdf").rfind("%PDF", 0), 0u);
  // printed to a file, as the printer dialog offers: a link at the name is replaced, not followed
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setOutputFormat(QPrinter::PdfFormat);
  const auto gedruckt = ordner / "Gedruckt.pdf";
  drucker.setOutputFileName(QString::fromStdString(gedruckt.string()));
  {
    const testsupport::Linkfalle falle({gedruckt});
    EXPECT_TRUE(vorschau.druckenAuf(drucker));
    EXPECT_TRUE(falle.unberuehrt());
  }
  EXPECT_EQ(testsupport::readFile(gedruckt).rfind("%PDF", 0), 0u);

  testsupport::writeFile(ordner / "Layouts/Leer.tlay", "");
  QString meldung;
  naechsteMeldungSchliessen(meldung);
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  EXPECT_NE(PrintDocument(nullptr, "Angebotsausgabe", QString::fromStdString((ordner / "Layouts/Leer.tlay").string()), anbieter), 0);
  EXPECT_TRUE(meldung.contains("Leer.tlay") && meldung.contains("leer")) << meldung.toStdString();
}

// Pages are drawn when they are first shown: where the setting program cannot draw one any more,
// the preview shows why on that page, and saving says why and writes nothing.
TEST(Druckvorschau, APageThatCannotBeDrawnSaysWhy) {
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  const Berichtsdokument& dok = *dokument;
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  satzprogrammPfadSetzen(QString::fromStdString((ordner / "fehlt-satz").string()));
  Druckvorschau vorschau(dok, "Angebotsausgabe");
  vorschau.show();
  QElapsedTimer uhr;
  uhr.start();
  while (dok.seitenfehler(0).isEmpty() && uhr.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(dok.seitenfehler(0).toStdString(), "Das Satzprogramm „fehlt-satz“ lässt sich nicht starten: Die Datei oder der Ordner ist nicht "
                                               "vorhanden. Es wurde nichts gedruckt.");
  vorschau.grab().save(testsupport::ablage("bericht_seite_fehlt.png"));
  QString meldung;
  naechsteMeldungSchliessen(meldung);
  EXPECT_FALSE(vorschau.pdfSpeichern(QString::fromStdString((ordner / "Angebot.pdf").string())));
  EXPECT_TRUE(meldung.contains("lässt sich nicht starten")) << meldung.toStdString();
  EXPECT_FALSE(std::filesystem::exists(ordner / "Angebot.pdf"));
}

TEST(ChooseLayout, CancelKeepsThePathAndAChoiceReturnsTheFile) {
  testsupport::TempDir ordner;
  testsupport::writeFile(ordner / "Layouts/Angebot.tlay", "x");
  const QString start = QString::fromStdString(ordner.str()) + "layouts\\";
  for (const bool waehlen : {false, true}) {
    QString pfad = start;
    QTimer::singleShot(0, [waehlen, &ordner] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->directory().absolutePath(), QString::fromStdString((ordner / "Layouts").string()));
      if (!waehlen)
        return d->reject();
      d->selectFile(QString::fromStdString((ordner / "Layouts/Angebot.tlay").string()));
      QMetaObject::invokeMethod(d, "accept");
    });
    const int ergebnis = ChooseLayout(nullptr, "Mit welchem Layout soll die Ausgabe formatiert werden?", pfad);
    EXPECT_EQ(ergebnis == 0, waehlen);
    EXPECT_EQ(pfad, waehlen ? QString::fromStdString((ordner / "Layouts/Angebot.tlay").string()) : start);
  }
}

// A layout's name typed with quotes around it, with Enter or "Öffnen", chooses the layout of
// exactly that name, quotes and all: never the one Qt reads between the quotes, which is there too.
TEST(ChooseLayout, AQuotedNameTypedChoosesTheLayoutOfExactlyThatName) {
  testsupport::TempDir ordner;
  const std::filesystem::path layouts = ordner / "Layouts";
  testsupport::writeFile(layouts / "\"Angebot kurz.tlay\"", "mit");
  testsupport::writeFile(layouts / "Angebot kurz.tlay", "ohne");
  for (const bool mitEnter : {true, false}) {
    SCOPED_TRACE(mitEnter ? "Enter" : "Öffnen");
    QString pfad = QString::fromStdString(layouts.string());
    testsupport::imModalenDialog<QFileDialog>([mitEnter](QFileDialog& d) {
      auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(feld);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d, testsupport::Wartefrist));
      testsupport::eintippen(feld, QStringLiteral("\"Angebot kurz.tlay\""));
      if (mitEnter) {
        QTest::keyClick(feld, Qt::Key_Return);
        if (d.isVisible())
          QTest::keyClick(feld, Qt::Key_Return); // the first one closed the name's list
      } else {
        d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open)->click();
      }
      if (d.isVisible()) {
        ADD_FAILURE() << "the dialog took no layout";
        d.reject();
      }
    });
    EXPECT_EQ(ChooseLayout(nullptr, "Mit welchem Layout soll die Ausgabe formatiert werden?", pfad), 0);
    EXPECT_EQ(pfad.toStdString(), (layouts / "\"Angebot kurz.tlay\"").string());
  }
}

// The main thread's answer while a print runs: a timer ticks every 10 ms, and each tick notes
// the processor time the thread itself spent since the last one (work the program did in one
// go, which no other process on the machine lengthens) and the wall-clock gap (only a guard
// against a hang), and counts the ticks answered. Work of the test's own (a screenshot) is left
// out by starting anew after it.
class Taktmessung {
public:
  Taktmessung() {
    m_uhr.start();
    neuBeginnen();
    QObject::connect(&m_takt, &QTimer::timeout, [this] {
      m_groessteCpuNs = std::max(m_groessteCpuNs, cpuNs() - m_letzteCpuNs);
      m_groessteWandMs = std::max(m_groessteWandMs, m_uhr.elapsed() - m_letzteWandMs);
      ++m_takte;
      neuBeginnen();
    });
    m_takt.start(10);
  }
  void neuBeginnen() {
    m_letzteCpuNs = cpuNs();
    m_letzteWandMs = m_uhr.elapsed();
  }
  void anhalten() { m_takt.stop(); }
  qint64 groessteCpuMs() const { return m_groessteCpuNs / 1'000'000; }
  qint64 groessteWandMs() const { return m_groessteWandMs; }
  qint64 vergangenMs() const { return m_uhr.elapsed(); }
  int takte() const { return m_takte; }

private:
  static qint64 cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  }
  QTimer m_takt;
  QElapsedTimer m_uhr;
  qint64 m_letzteCpuNs = 0, m_letzteWandMs = 0, m_groessteCpuNs = 0, m_groessteWandMs = 0;
  int m_takte = 0;
};

// Pages of a PDF as Qt writes them (one page object each).
int pdfSeitenzahl(const std::string& pdf) {
  int n = 0;
  for (size_t i = pdf.find("/Type /Page"); i != std::string::npos; i = pdf.find("/Type /Page", i + 1))
    n += pdf.compare(i, 12, "/Type /Pages") != 0;
  return n;
}

// The prints that are hardest on the window, each through PrintDocument in the demo layout: one
// that takes long in the setting program (a record of "aα" x 60,000, which Qt's line breaker
// takes seconds for) shows its progress with "Abbrechen" (at once: the test sets no delay, so the
// dialog shows whatever the machine's speed), and Abbrechen while the setting program works on
// that record ends it at once, with no preview or message; one of several hundred pages and one
// with a large picture hand their pages to the program's own process, whose preview is scrolled
// to its end and saved as PDF.
// Throughout, the main thread never works long in one go between two ticks of its event loop.
TEST(PrintDocument, TheWindowAnswersThroughoutTheHardestPrints) {
  struct Fall {
    const char* name;
    std::function<void(ListenAnbieter&, const testsupport::TempDir&)> saetze;
    bool abbrechen; // with Abbrechen once the progress shows; else to the preview's end and PDF
    int mindestSeiten;
  };
  const Fall faelle[] = {
      {"lange Zeile",
       [](ListenAnbieter& a, const testsupport::TempDir&) {
         a.saetze.insert(a.saetze.begin() + 1, {{"Bezeichnung", "Lang"}, {"Bilddatei", ""}, {"Text", QStringLiteral("aα").repeated(60000)}});
       },
       true, 0},
      {"hunderte Seiten",
       [](ListenAnbieter& a, const testsupport::TempDir&) {
         const QString absatz = QStringLiteral("Isolierverglasung mit warmer Kante, Rahmen aus Aluminium, pulverbeschichtet. ").repeated(30);
         for (int i = 1; i <= 600; ++i)
           a.saetze.push_back(Wertliste{{"Bezeichnung", QStringLiteral("Position %1").arg(i)}, {"Bilddatei", QString()}, {"Text", absatz}});
       },
       false, 300},
      {"großes Bild",
       [](ListenAnbieter& a, const testsupport::TempDir& ordner) {
         QImage gross(8000, 6000, QImage::Format_RGB32);
         gross.fill(QColor(60, 120, 90));
         QPainter maler(&gross);
         for (int i = 0; i < 40; ++i)
           maler.fillRect(i * 200, i * 150, 200, 150, QColor(200, 5 * i, 40));
         maler.end();
         ASSERT_TRUE(gross.save(QString::fromStdString((ordner / "temp/gross.png").string())));
         a.saetze.insert(a.saetze.begin() + 1, Wertliste{{"Bezeichnung", "Groß"}, {"Bilddatei", QStringLiteral("temp\\gross.png")}, {"Text", QString()}});
       },
       false, 1},
  };
  Satzfortschritt::verzoegerungSetzen(std::chrono::milliseconds(0));
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    testsupport::TempDir ordner;
    std::filesystem::create_directories(ordner / "Layouts");
    std::filesystem::copy_file(testsupport::sourcePath("data/Layouts/Angebot.tlay"), ordner / "Layouts/Angebot.tlay");
    ListenAnbieter anbieter = angebotsAnbieter(ordner);
    fall.saetze(anbieter, ordner);
    const auto pdf = ordner / "Angebot.pdf";
    QWidget fenster;
    fenster.resize(400, 300);
    fenster.show();
    // A save that fails shows its message inside the search below: it fails the test, not hangs it.
    const testsupport::KeineMeldung keineMeldung;
    Taktmessung takt;
    bool dialogGesehen = false, vorschauGesehen = false;
    qint64 abgebrochenBei = -1;
    std::chrono::milliseconds helferBeimAbbrechen{};
    QTimer suche;
    QObject::connect(&suche, &QTimer::timeout, [&] {
      // An Abbrechen or a closed preview may end other windows of the list while it is walked.
      const QWidgetList fenster = QApplication::topLevelWidgets();
      for (const QPointer<QWidget>& zeiger : QList<QPointer<QWidget>>(fenster.begin(), fenster.end())) {
        QWidget* w = zeiger.data();
        if (!w)
          continue;
        // Abbrechen once the setting program works on the long record, which it names.
        if (auto* d = qobject_cast<QProgressDialog*>(w);
            d && d->isVisible() && fall.abbrechen && abgebrochenBei < 0 && d->labelText().contains(QStringLiteral("„Lang“"))) {
          dialogGesehen = true;
          EXPECT_EQ(d->findChild<QPushButton*>()->text(), "Abbrechen");
          d->grab().save(testsupport::ablage("bericht_fortschritt.png"));
          takt.neuBeginnen();
          abgebrochenBei = takt.vergangenMs();
          helferBeimAbbrechen = testsupport::kinderverbrauch().zeit;
          d->cancel();
        }
        auto* v = qobject_cast<Druckvorschau*>(w);
        if (!v || !v->isVisible())
          continue;
        // The preview a step further each time: a jump of ten pages, as a dragged scroll bar
        // makes, until the end; then the PDF, and closed.
        QScrollBar* leiste = v->findChild<QScrollArea*>()->verticalScrollBar();
        if (!vorschauGesehen) {
          vorschauGesehen = true;
          v->grab().save(testsupport::ablage(std::string("bericht_vorschau_") + (fall.mindestSeiten > 1 ? "seiten" : "bild") + ".png"));
          takt.neuBeginnen();
        } else if (leiste->value() < leiste->maximum()) {
          leiste->setValue(leiste->value() + 10 * leiste->pageStep());
        } else {
          EXPECT_TRUE(v->pdfSpeichern(QString::fromStdString(pdf.string())));
          v->close();
        }
      }
    });
    suche.start(20);
    EXPECT_EQ(PrintDocument(&fenster, "Angebotsausgabe", QString::fromStdString((ordner / "Layouts/Angebot.tlay").string()), anbieter), 0);
    const qint64 ende = takt.vergangenMs();
    takt.anhalten();
    suche.stop();
    std::cout << "[ Takt     ] " << fall.name << ": main thread at most " << takt.groessteCpuMs() << " ms of CPU and "
              << takt.groessteWandMs() << " ms of wall-clock time between two ticks, " << ende << " ms in all\n";
    EXPECT_LT(takt.groessteCpuMs(), eigeneArbeitHoechstens) << "ms of the main thread's own work between two ticks";
    EXPECT_LT(takt.groessteWandMs(), testsupport::Wartefrist) << "ms between two ticks: the window hung";
    // An ended setting program is reaped; one that answered stays for the next print.
    if (fall.abbrechen)
      EXPECT_TRUE(waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD) << "the setting program was reaped";
    else
      EXPECT_GT(bereitesSatzprogramm(), 0);
    if (fall.abbrechen) {
      EXPECT_TRUE(dialogGesehen);
      EXPECT_FALSE(vorschauGesehen);
      ASSERT_GE(abgebrochenBei, 0);
      // Ended at the next step of the wait, not left to compute to its bound (the document's is
      // more than the base): the setting program's processor time after Abbrechen, a step's.
      EXPECT_LT(testsupport::kinderverbrauch().zeit - helferBeimAbbrechen, budgetGrund * langsamerBau / 4)
          << "ms of the setting program's processor time after Abbrechen; " << ende - abgebrochenBei << " ms on the wall clock";
      EXPECT_FALSE(std::filesystem::exists(pdf));
    } else {
      EXPECT_TRUE(vorschauGesehen);
      EXPECT_GE(pdfSeitenzahl(testsupport::readFile(pdf)), fall.mindestSeiten);
    }
  }
}

// A printer gets pictures of its resolution: setting one takes the helper some ten times a preview
// page (seven pages passed the document's own budget of 30 ms a page and were refused), and
// decoding and drawing it a fifth of a second and more. They are drawn beside the window's
// thread, which shows the page under way and keeps answering; the setting's Abbrechen goes once
// the pages go out (they go whole), and every page reaches the printer.
TEST(Druckvorschau, APrinterGetsEveryPageWhileTheWindowAnswers) {
  testsupport::TempDir ordner;
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  const QString absatz = QStringLiteral("Rahmen aus Aluminium mit thermisch getrennten Profilen. ").repeated(40);
  for (int i = 1; i <= 12; ++i)
    anbieter.saetze.push_back(Wertliste{{"Bezeichnung", QStringLiteral("Position %1").arg(i)}, {"Bilddatei", QString()}, {"Text", absatz}});
  const auto layout = demoLayout();
  ASSERT_TRUE(layout);
  Satzwunsch wunsch;
  wunsch.bildbreite = 0;
  const Berichtsdokument dok(*layout, datenAbholen(anbieter), QString::fromStdString(ordner.str()), wunsch);
  QWidget fenster;
  fenster.show();
  Satzfortschritt::verzoegerungSetzen(std::chrono::milliseconds(0)); // the dialog whatever the speed
  Satzfortschritt fortschritt(&fenster, "Angebotsausgabe");
  QString fehler;
  const auto seiten = dok.seitenbilderFuer(300, &fortschritt, fehler);
  ASSERT_TRUE(seiten) << fehler.toStdString();
  ASSERT_GE(seiten->size(), 6u);
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setOutputFormat(QPrinter::PdfFormat);
  const auto datei = ordner / "Drucker.pdf";
  drucker.setOutputFileName(QString::fromStdString(datei.string()));
  Taktmessung takt;
  EXPECT_TRUE(seitenbilderDrucken(drucker, dok.seitengroesseMm(), *seiten, fortschritt));
  takt.anhalten();
  std::cout << "[ Takt     ] " << seiten->size() << " pages at 300 dpi to a printer: main thread at most " << takt.groessteCpuMs()
            << " ms of CPU and " << takt.groessteWandMs() << " ms of wall-clock time between two ticks, " << takt.vergangenMs() << " ms in all\n";
  EXPECT_LT(takt.groessteCpuMs(), eigeneArbeitHoechstens) << "ms of the main thread's own work between two ticks";
  EXPECT_LT(takt.groessteWandMs(), testsupport::Wartefrist) << "ms between two ticks: the window hung";
  EXPECT_EQ(pdfSeitenzahl(testsupport::readFile(datei)), int(seiten->size()));
  QProgressDialog* dialog = fortschritt.dialog();
  ASSERT_TRUE(dialog);
  dialog->grab().save(testsupport::ablage("bericht_drucker.png"));
  EXPECT_EQ(dialog->findChild<QPushButton*>(), nullptr) << "no Abbrechen";
  EXPECT_TRUE(dialog->labelText().startsWith(QStringLiteral("Das Dokument geht an den Drucker: Seite "))) << dialog->labelText().toStdString();
}

// A print ended midway writes nothing: the printer's file is not made.
TEST(Druckvorschau, APrintEndedMidwayWritesNothingToThePrintersFile) {
  testsupport::TempDir ordner;
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  const auto layout = demoLayout();
  ASSERT_TRUE(layout);
  struct Abbrecher : Satzwarten {
    void fortschritt(const QString& text, int, int) override { seite |= text.startsWith("Die Seite"); }
    bool abgebrochen() override { return seite; }
    bool seite = false;
  } abbrecher;
  Satzwunsch wunsch;
  wunsch.warten = &abbrecher;
  const Berichtsdokument dok(*layout, datenAbholen(anbieter), QString::fromStdString(ordner.str()), wunsch);
  ASSERT_TRUE(abbrecher.seite);
  ASSERT_TRUE(dok.abgebrochen());
  Druckvorschau vorschau(dok, "Angebotsausgabe");
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setOutputFormat(QPrinter::PdfFormat);
  const auto datei = ordner / "Gedruckt.pdf";
  drucker.setOutputFileName(QString::fromStdString(datei.string()));
  QString meldung;
  naechsteMeldungSchliessen(meldung);
  EXPECT_FALSE(vorschau.druckenAuf(drucker));
  EXPECT_FALSE(std::filesystem::exists(datei));
}

// Showing progress runs no event, whatever the dialog's modality: a timer or a page's arrival
// run inside it could take the very dialog away that is being updated (the preview's page dialog
// did, and the program crashed). Between two updates the events run as while a print waits, so
// the dialog's own timers have fired (after them, a modal QProgressDialog's setValue runs the
// event loop on every change).
TEST(Satzfortschritt, ShowingProgressRunsNoEvent) {
  QWidget fenster;
  fenster.show();
  for (const Qt::WindowModality modalitaet : {Qt::WindowModal, Qt::ApplicationModal}) {
    std::unique_ptr<QProgressDialog> dialog = fortschrittsdialog(&fenster, "Angebotsausgabe", modalitaet);
    dialog->show();
    for (int wert = 0; wert < 5; ++wert) {
      bool gelaufen = false;
      QTimer::singleShot(0, [&] { gelaufen = true; }); // due no later than a timer the update starts
      fortschrittZeigen(*dialog, "Die Seite 2 wird gesetzt", "Absatz", wert, 5);
      EXPECT_FALSE(gelaufen) << "modality " << modalitaet << ", update " << wert;
      for (int runde = 0; !gelaufen && runde < 1000; ++runde) // the timer runs once the loop does
        QApplication::processEvents(QEventLoop::AllEvents, 10);
      EXPECT_TRUE(gelaufen);
    }
    EXPECT_EQ(dialog->value(), 4);
    EXPECT_EQ(dialog->maximum(), 5);
    EXPECT_EQ(dialog->labelText().toStdString(), "Die Seite 2 wird gesetzt: Absatz …");
  }
}

// The setting's progress takes the user's answer once it has shown, and only then: a key or a
// click given in the moment it appears (a Return typed for the layout's choice just before; the
// dialog takes the focus as it maps, its one button with it) ends nothing, nor one given while it
// has shown for less than the time to read it; then its Abbrechen answers to a click (given
// through the event path, as a user's, and the wait's lock on the input), Escape, Return and Space.
// The rest of the time nothing is given to it: it waits as long as the work.
TEST(Satzfortschritt, AbbrechenAnswersTheUserOnlyOnceTheDialogHasShown) {
  const std::pair<const char*, std::function<void(QProgressDialog&)>> wege[] = {
      {"Klick", [](QProgressDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(), Qt::LeftButton); }},
      {"Escape", [](QProgressDialog& d) { QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape); }},
      {"Return", [](QProgressDialog& d) { QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Return); }},
      {"Leertaste", [](QProgressDialog& d) { QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Space); }},
  };
  QWidget fenster;
  fenster.show();
  Satzfortschritt::verzoegerungSetzen(std::chrono::milliseconds(0)); // the dialog at the first step
  for (const auto& [weg, geben] : wege) {
    SCOPED_TRACE(weg);
    Satzfortschritt::bedenkzeitSetzen(std::chrono::hours(1));
    Satzfortschritt fortschritt(&fenster, "Angebotsausgabe");
    bool abgebrochen = fortschritt.abgebrochen();
    QProgressDialog* d = fortschritt.dialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->isVisible());
    // As it maps: the dialog is up, not yet exposed, and has the keyboard's focus in it.
    geben(*d);
    // Exposed and active: the wait answers until the dialog is on the screen with the focus.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          abgebrochen = abgebrochen || fortschritt.abgebrochen();
          return abgebrochen || (d->windowHandle()->isExposed() && d->isActiveWindow());
        },
        testsupport::Wartefrist));
    geben(*d);
    for (int i = 0; i < 5; ++i)
      abgebrochen = abgebrochen || fortschritt.abgebrochen();
    EXPECT_FALSE(abgebrochen) << "given before the dialog had shown";
    EXPECT_FALSE(fortschritt.nimmtEingabe());

    Satzfortschritt::bedenkzeitSetzen(std::chrono::milliseconds(0));
    EXPECT_FALSE(fortschritt.nimmtEingabe()) << "before an answer of the wait has ended since";
    EXPECT_FALSE(fortschritt.abgebrochen());
    EXPECT_TRUE(fortschritt.nimmtEingabe());
    geben(*d);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fortschritt.abgebrochen(); }, testsupport::Wartefrist)) << "given once it showed";
  }
}

namespace {

// Sees the events an object or the application hands on, before the lock of a wait that was made
// earlier decides on them (a filter installed later runs first), and tells of each that passes
// gesehen.
class Ereignisbeobachter : public QObject {
public:
  Ereignisbeobachter(QObject* beobachtet, std::function<void(QObject*, QEvent*)> gesehen)
      : m_beobachtet(beobachtet), m_gesehen(std::move(gesehen)) {
    beobachtet->installEventFilter(this);
  }
  ~Ereignisbeobachter() override {
    if (m_beobachtet)
      m_beobachtet->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    m_gesehen(objekt, ereignis);
    return false;
  }

private:
  QPointer<QObject> m_beobachtet;
  std::function<void(QObject*, QEvent*)> m_gesehen;
};

const unsigned xReturn = 0xff0d; // the X key symbol of Return

// Whether ereignis is a press of Return (a new one, or one repeated while the key is held).
bool returnGedrueckt(const QEvent* ereignis) {
  const auto* taste = ereignis->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(ereignis) : nullptr;
  return taste && taste->key() == Qt::Key_Return;
}

// The wait of a print whose progress dialog shows at the first step, once it is on the screen with
// the focus (the wait answering meanwhile), and whether it was ended by then.
struct GezeigterFortschritt {
  Satzfortschritt fortschritt;
  QProgressDialog* dialog = nullptr;
  bool abgebrochen = false;

  explicit GezeigterFortschritt(QWidget& fenster) : fortschritt(&fenster, "Angebotsausgabe") {
    abgebrochen = fortschritt.abgebrochen();
    dialog = fortschritt.dialog();
    EXPECT_TRUE(dialog && QTest::qWaitFor(
                              [&] {
                                abgebrochen = abgebrochen || fortschritt.abgebrochen();
                                return abgebrochen || (dialog->windowHandle()->isExposed() && dialog->isActiveWindow());
                              },
                              testsupport::Wartefrist));
  }
  // Answers until bis holds, then five times more (what the user gave meanwhile has its effect);
  // whether the wait was ended.
  bool antwortenBis(const std::function<bool()>& bis) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          abgebrochen = abgebrochen || fortschritt.abgebrochen();
          return bis();
        },
        testsupport::Wartefrist));
    for (int i = 0; i < 5; ++i)
      abgebrochen = abgebrochen || fortschritt.abgebrochen();
    return abgebrochen;
  }
};

} // namespace

// A Return given before the progress dialog could be read ends nothing, however it reaches the
// dialog: handed on late, by a window thread held up by other work until the dialog had shown
// for long enough by the clock (the dialog takes input only from the answer after one that ended
// past that time); repeated by a key held down since the layout's choice; or typed while the
// dialog is shown but not yet on the screen (a slow map: the time to read it counts from its
// exposure). Then a Return the user gives cancels.
TEST(Satzfortschritt, AReturnFromBeforeTheDialogCouldBeReadEndsNothing) {
  QWidget fenster;
  fenster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  Satzfortschritt::verzoegerungSetzen(std::chrono::milliseconds(0)); // the dialog at the first step
  {
    SCOPED_TRACE("handed on late");
    Satzfortschritt::bedenkzeitSetzen(std::chrono::hours(1));
    GezeigterFortschritt warten(fenster);
    ASSERT_TRUE(warten.dialog);
    bool gesehen = false;
    // The Return is typed now; by the time the window's thread hands it on, the time to read the
    // dialog has passed.
    const Ereignisbeobachter beobachter(qApp, [&](QObject*, QEvent* ereignis) {
      if (!returnGedrueckt(ereignis))
        return;
      gesehen = true;
      Satzfortschritt::bedenkzeitSetzen(std::chrono::milliseconds(0));
    });
    ASSERT_TRUE(testsupport::tasteUeberDasFenstersystem(*warten.dialog, xReturn));
    EXPECT_FALSE(warten.antwortenBis([&] { return gesehen; })) << "a Return typed before the dialog could be read";
    EXPECT_TRUE(warten.fortschritt.nimmtEingabe());
    gesehen = false;
    ASSERT_TRUE(testsupport::tasteUeberDasFenstersystem(*warten.dialog, xReturn));
    EXPECT_TRUE(warten.antwortenBis([&] { return gesehen; })) << "a Return given once it could be read";
  }
  {
    SCOPED_TRACE("held down");
    Satzfortschritt::bedenkzeitSetzen(std::chrono::milliseconds(0));
    GezeigterFortschritt warten(fenster);
    ASSERT_TRUE(warten.dialog);
    ASSERT_FALSE(warten.antwortenBis([&] { return warten.fortschritt.nimmtEingabe(); }));
    QWidget* knopf = warten.dialog->focusWidget() ? warten.dialog->focusWidget() : warten.dialog;
    for (int i = 0; i < 3; ++i)
      QTest::simulateEvent(knopf, true, Qt::Key_Return, Qt::NoModifier, "\r", /*repeat*/ true);
    EXPECT_FALSE(warten.antwortenBis([] { return true; })) << "the repeats of a held key";
    QTest::keyClick(knopf, Qt::Key_Return);
    EXPECT_TRUE(warten.antwortenBis([&] { return warten.abgebrochen; })) << "a Return given once it could be read";
  }
  {
    SCOPED_TRACE("on a slow map");
    Satzfortschritt::bedenkzeitSetzen(std::chrono::milliseconds(0));
    testsupport::Abbildungsaufschub aufschub;
    Satzfortschritt fortschritt(&fenster, "Angebotsausgabe");
    bool abgebrochen = fortschritt.abgebrochen();
    QProgressDialog* d = fortschritt.dialog();
    ASSERT_TRUE(d && d->isVisible());
    // Shown, its window mapped, the news of it held back: as long as the time to read it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          abgebrochen = abgebrochen || fortschritt.abgebrochen();
          return aufschub.haelt();
        },
        testsupport::Wartefrist));
    for (int i = 0; i < 5; ++i)
      abgebrochen = abgebrochen || fortschritt.abgebrochen();
    ASSERT_FALSE(d->windowHandle()->isExposed());
    EXPECT_FALSE(fortschritt.nimmtEingabe()) << "not yet on the screen";
    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
    for (int i = 0; i < 5; ++i)
      abgebrochen = abgebrochen || fortschritt.abgebrochen();
    EXPECT_FALSE(abgebrochen) << "a Return typed as it appears";
    aufschub.freigeben();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          abgebrochen = abgebrochen || fortschritt.abgebrochen();
          return fortschritt.nimmtEingabe();
        },
        testsupport::Wartefrist));
    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fortschritt.abgebrochen(); }, testsupport::Wartefrist)) << "a Return given once it could be read";
  }
}

// The window manager's close of the progress dialog (its ✕, Alt+F4), given through the X server,
// is the user's answer as a key is: as the dialog appears it ends nothing and the dialog stays;
// once the dialog has shown long enough it cancels as Abbrechen; past the point of no return (the
// PDF on its way to the disk) it ends nothing, and the dialog stays to say what happens.
TEST(Satzfortschritt, AWindowManagersCloseCancelsOnlyWhereAKeyWould) {
  QWidget fenster;
  fenster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  Satzfortschritt::verzoegerungSetzen(std::chrono::milliseconds(0)); // the dialog at the first step
  const struct {
    const char* fall;
    std::chrono::milliseconds bedenkzeit;
    bool ohneAbbrechen, beendet;
  } faelle[] = {
      {"as it appears", std::chrono::hours(1), false, false},
      {"once it could be read", std::chrono::milliseconds(0), false, true},
      {"past the point of no return", std::chrono::milliseconds(0), true, false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.fall);
    Satzfortschritt::bedenkzeitSetzen(fall.bedenkzeit);
    GezeigterFortschritt warten(fenster);
    ASSERT_TRUE(warten.dialog);
    if (fall.ohneAbbrechen)
      warten.fortschritt.ohneAbbrechen("Das PDF wird gespeichert");
    warten.antwortenBis([] { return true; }); // once more since it showed
    bool geschlossen = false;
    const Ereignisbeobachter beobachter(warten.dialog, [&](QObject*, QEvent* ereignis) {
      geschlossen = geschlossen || (ereignis->type() == QEvent::Close && ereignis->spontaneous());
    });
    ASSERT_TRUE(testsupport::schliessenUeberDasFenstersystem(*warten.dialog));
    EXPECT_EQ(warten.antwortenBis([&] { return geschlossen; }), fall.beendet);
    EXPECT_EQ(warten.dialog->isVisible(), !fall.beendet);
  }
}

// The two report windows take at most the screen they open on.
TEST(Berichtsfenster, TheReportWindowsFitTheScreen) {
  testsupport::TempDir ordner;
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  const auto layout = demoLayout();
  ASSERT_TRUE(layout);
  const Berichtsdokument dok(*layout, datenAbholen(anbieter), QString::fromStdString(ordner.str()));
  QWidget klein;
  klein.setGeometry(0, 0, 300, 200);
  const QSize frei = QApplication::primaryScreen()->availableGeometry().size();
  // A wish larger than the screen is cut to it (the display tests' screen holds both windows whole).
  EXPECT_LE(bildschirmgerecht(&klein, QSize(5000, 5000)).height(), frei.height());
  EXPECT_LE(bildschirmgerecht(&klein, QSize(5000, 5000)).width(), frei.width());
  Druckvorschau vorschau(dok, "Angebotsausgabe", &klein);
  vorschau.show();
  EXPECT_LE(vorschau.frameGeometry().height(), frei.height());
  EXPECT_LE(vorschau.frameGeometry().width(), frei.width());
  Layoutbearbeitung designer(QString::fromStdString((ordner / "Layouts/Angebot.tlay").string()), "", entwurfsdatenAbholen(anbieter), &klein);
  designer.show();
  EXPECT_LE(designer.frameGeometry().height(), frei.height());
  EXPECT_LE(designer.frameGeometry().width(), frei.width());
}

namespace {

// The processes this one started that are still there (or not yet reaped).
int kinderzahl() {
  int n = 0;
  for (const auto& eintrag : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(eintrag.path() / "stat");
    std::string zeile;
    if (!std::getline(stat, zeile) || zeile.rfind(')') == std::string::npos)
      continue;
    // After the name in parentheses: the state, then the parent.
    std::istringstream rest(zeile.substr(zeile.rfind(')') + 2));
    char zustand = 0;
    pid_t eltern = 0;
    n += (rest >> zustand >> eltern) && eltern == getpid();
  }
  return n;
}

// Runs the window's events until bedingung holds; false after a minute (a guard against a hang).
bool warteBis(const std::function<bool()>& bedingung) {
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung()) {
    if (uhr.elapsed() > 60000 * testsupport::Grenzfaktor)
      return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The kept setting program, stopped as the system stops a process (it takes no processor time and
// answers nothing until it goes on); 0 where none is kept.
pid_t bereitesAnhalten() {
  const pid_t pid = bereitesSatzprogramm();
  if (pid > 0)
    ::kill(pid, SIGSTOP);
  return pid;
}

// A record of an offer's position with the text given.
Wertliste position(const QString& text) { return {{"Bezeichnung", QStringLiteral("Position")}, {"Bilddatei", QString()}, {"Text", text}}; }

// Whether the process is gone and reaped.
bool beendet(pid_t pid) { return ::kill(pid, 0) == -1 && errno == ESRCH; }

} // namespace

// The setting program stops answering (stopped from outside) under an open preview: the window
// answers throughout while the preview is scrolled, the PDF saved and the document printed. A
// page in sight shows that it is being set until the request's watchdog ends the helper, then
// that the setting program stopped answering; the next page starts a new one. Abbrechen ends a
// PDF and a printer's pages that wait on a stopped helper, and nothing is written. A page asked
// for while the PDF waits is drawn after it by the same one helper: there is never a second.
TEST(Druckvorschau, TheWindowAnswersWhileTheSettingProgramIsStopped) {
  // Every wait shows its progress at once, whatever the machine's speed: a page that arrives
  // while its dialog shows must take the dialog with it before the next page is asked for.
  Satzfortschritt::verzoegerungSetzen(std::chrono::milliseconds(0));
  testsupport::TempDir ordner;
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  anbieter.saetze.insert(anbieter.saetze.end(), 24, position(QStringLiteral("Isolierverglasung mit warmer Kante. ").repeated(60)));
  const auto layout = demoLayout();
  ASSERT_TRUE(layout);
  const Berichtsdokument dok(*layout, datenAbholen(anbieter), QString::fromStdString(ordner.str()));
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  ASSERT_GE(dok.seitenzahl(), 10);
  const testsupport::KeineMeldung keineMeldung;
  Druckvorschau vorschau(dok, "Angebotsausgabe");
  vorschau.resize(760, 520); // a page and no more in sight
  vorschau.show();
  QScrollBar* leiste = vorschau.findChild<QScrollArea*>()->verticalScrollBar();
  const int seitenschritt = (leiste->maximum() + leiste->pageStep()) / dok.seitenzahl();
  auto zurSeite = [&](int seite) { leiste->setValue(seite * seitenschritt + seitenschritt / 4); };
  ASSERT_TRUE(warteBis([&] { return dok.seiteGezeichnet(0); })) << dok.seitenfehler(0).toStdString();

  QPrinter drucker(QPrinter::HighResolution); // the system's printer, or none (made before the ticks: it asks the print system)
  Taktmessung takt;
  int meisteKinder = 0;
  QTimer kinder;
  QObject::connect(&kinder, &QTimer::timeout, [&] { meisteKinder = std::max(meisteKinder, kinderzahl()); });
  kinder.start(20);

  // Scrolled while the helper is stopped: the page says it is being set, then why it is not.
  auto seiteAbwarten = [&](int seite) {
    return warteBis([&] { return dok.seiteGezeichnet(seite) || !dok.seitenfehler(seite).isEmpty(); });
  };
  const pid_t erster = bereitesAnhalten();
  ASSERT_GT(erster, 0);
  const int takteVorher = takt.takte();
  zurSeite(2);
  // The window answers while the helper stands still: an event posted once the page is asked for
  // is handled before the page's error comes. The old wait on the helper held the window's thread
  // until the helper's watchdog ended it, and the page had its error before any event was handled.
  ASSERT_TRUE(warteBis([&] { return dok.seitenstand() || dok.seiteGezeichnet(2) || !dok.seitenfehler(2).isEmpty(); }));
  bool beantwortet = false, seiteOffen = false;
  QTimer::singleShot(0, &vorschau, [&] {
    beantwortet = true;
    seiteOffen = !dok.seiteGezeichnet(2) && dok.seitenfehler(2).isEmpty();
  });
  ASSERT_TRUE(seiteAbwarten(2));
  EXPECT_TRUE(beantwortet && seiteOffen) << "an event posted while the setting program stood still waited for the page's error";
  const int takteAngehalten = takt.takte() - takteVorher;
  const QString wache = QString::number(double((2 * budgetJeAnfrage + wacheZugabe).count() * langsamerBau) / 1000).replace('.', ',');
  EXPECT_EQ(dok.seitenfehler(2), QStringLiteral("Das Satzprogramm antwortet nicht mehr: Es hat %1 s lang weder gerechnet noch Seiten geliefert "
                                                "und wurde beendet. Es wurde nichts gedruckt.")
                                     .arg(wache));
  EXPECT_TRUE(beendet(erster));
  vorschau.grab().save(testsupport::ablage("bericht_satzprogramm_antwortet_nicht.png"));
  takt.neuBeginnen();
  // The next page takes a new helper.
  zurSeite(4);
  ASSERT_TRUE(seiteAbwarten(4));
  EXPECT_TRUE(dok.seiteGezeichnet(4)) << dok.seitenfehler(4).toStdString();

  // A page that waits half a second shows its progress with Abbrechen, which ends it.
  const pid_t zweiter = bereitesAnhalten();
  ASSERT_GT(zweiter, 0);
  zurSeite(5);
  QProgressDialog* seitendialog = nullptr;
  ASSERT_TRUE(warteBis([&] { return (seitendialog = vorschau.findChild<QProgressDialog*>()) && seitendialog->isVisible(); }));
  EXPECT_TRUE(seitendialog->labelText().startsWith(QStringLiteral("Die Seite 6 wird gesetzt: "))) << seitendialog->labelText().toStdString();
  seitendialog->findChild<QPushButton*>()->click(); // as the user does
  ASSERT_TRUE(seiteAbwarten(5));
  EXPECT_EQ(dok.seitenfehler(5).toStdString(), "Das Zeichnen der Seite 6 wurde abgebrochen.");
  EXPECT_TRUE(warteBis([&] { return beendet(zweiter); }));
  zurSeite(6);
  ASSERT_TRUE(seiteAbwarten(6));
  EXPECT_TRUE(dok.seiteGezeichnet(6)) << dok.seitenfehler(6).toStdString();

  // The PDF and a printer's pages wait on a stopped helper: the progress shows after half a
  // second with Abbrechen, which ends it. Meanwhile the preview is scrolled to a page not drawn,
  // which is drawn once the PDF or the printer's pages ended; that page's wait, longer than the
  // page dialog's delay and the preview's look at it, opens no dialog over the document's.
  auto abbrechenWennSichtbar = [&](int seite) {
    auto* suche = new QTimer(&vorschau);
    QObject::connect(suche, &QTimer::timeout, [&, suche, seite, gescrollt = false]() mutable {
      auto* d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible())
        return;
      if (!gescrollt) {
        zurSeite(seite);
        gescrollt = true;
        return;
      }
      const auto stand = dok.seitenstand();
      if (!stand || stand->seit < std::chrono::milliseconds(250))
        return;
      EXPECT_EQ(d->windowModality(), Qt::ApplicationModal) << "a page's dialog opened over the document's";
      d->cancel();
      suche->deleteLater();
    });
    suche->start(20);
  };
  const pid_t dritter = bereitesAnhalten();
  ASSERT_GT(dritter, 0);
  abbrechenWennSichtbar(7);
  const auto pdf = ordner / "Angebot.pdf";
  EXPECT_FALSE(vorschau.pdfSpeichern(QString::fromStdString(pdf.string())));
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_TRUE(beendet(dritter));
  ASSERT_TRUE(seiteAbwarten(7));
  EXPECT_TRUE(dok.seiteGezeichnet(7)) << dok.seitenfehler(7).toStdString();

  const pid_t vierter = bereitesAnhalten();
  ASSERT_GT(vierter, 0);
  abbrechenWennSichtbar(8);
  EXPECT_FALSE(vorschau.druckenAuf(drucker));
  EXPECT_TRUE(beendet(vierter));
  ASSERT_TRUE(seiteAbwarten(8));
  EXPECT_TRUE(dok.seiteGezeichnet(8)) << dok.seitenfehler(8).toStdString();

  takt.anhalten();
  kinder.stop();
  std::cout << "[ Takt     ] stopped setting program: " << takteAngehalten << " ticks answered while it stood still; main thread at most "
            << takt.groessteCpuMs() << " ms of CPU and " << takt.groessteWandMs() << " ms of wall-clock time between two ticks, "
            << takt.vergangenMs() << " ms in all\n";
  EXPECT_LT(takt.groessteCpuMs(), eigeneArbeitHoechstens) << "ms of the main thread's own work between two ticks";
  EXPECT_LT(takt.groessteWandMs(), testsupport::Wartefrist) << "ms between two ticks: the window hung";
  EXPECT_LE(meisteKinder, 1) << "a second setting program ran beside the first";
}

// A page that arrives is painted at once: the preview asks for the pages in sight and paints each
// as it comes, with nothing else to make it paint (no page dialog comes and goes over it). Once
// no page is pending the preview runs no timer: open, it costs no processor time while nothing
// happens.
TEST(Druckvorschau, APageThatArrivesIsPaintedAndAnIdlePreviewRunsNoTimer) {
  Satzfortschritt::verzoegerungSetzen(std::chrono::hours(1));
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  const Berichtsdokument& dok = *dokument;
  ASSERT_TRUE(dok.abbruch().isEmpty()) << dok.abbruch().toStdString();
  ASSERT_FALSE(dok.seiteGezeichnet(0));
  Druckvorschau vorschau(dok, "Angebotsausgabe");
  QWidget* seiten = vorschau.findChild<QScrollArea*>()->widget();
  ASSERT_TRUE(seiten);
  // Whether the pages were painted after the first one arrived.
  class Malwache : public QObject {
  public:
    explicit Malwache(const Berichtsdokument& d) : m_dok(d) {}
    bool gemalt = false;

  protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
      gemalt = gemalt || (ereignis->type() == QEvent::Paint && m_dok.seiteGezeichnet(0));
      return false;
    }

  private:
    const Berichtsdokument& m_dok;
  } malwache(dok);
  seiten->installEventFilter(&malwache);
  vorschau.show();
  EXPECT_TRUE(warteBis([&] { return malwache.gemalt; })) << "page 1 arrived (" << dok.seiteGezeichnet(0) << ") and was not painted";

  auto laufendeTimer = [&] {
    QStringList timer;
    QList<QObject*> objekte = vorschau.findChildren<QObject*>();
    objekte << &vorschau;
    for (QObject* o : objekte)
      if (!QAbstractEventDispatcher::instance()->registeredTimers(o).isEmpty())
        timer << QString::fromLatin1(o->metaObject()->className());
    return timer;
  };
  ASSERT_TRUE(warteBis([&] { return !dok.seitenstand(); }));
  EXPECT_TRUE(warteBis([&] { return laufendeTimer().isEmpty(); })) << laufendeTimer().join(", ").toStdString();
}

// The progress of a PDF or a printer's pages is gone before the message of its failure shows:
// the message never shows under it.
TEST(Druckvorschau, TheProgressIsGoneBeforeAnErrorShows) {
  Satzfortschritt::verzoegerungSetzen(std::chrono::milliseconds(0)); // the progress whatever the machine's speed
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  Druckvorschau vorschau(*dokument, "Angebotsausgabe");
  vorschau.show();
  satzprogrammPfadSetzen(QString::fromStdString((ordner / "fehlt-satz").string()));
  const QString pdf = QString::fromStdString((ordner / "Angebot.pdf").string());
  const struct {
    const char* name;
    std::function<bool()> auftrag;
  } faelle[] = {
      {"Als PDF speichern", [&] { return vorschau.pdfSpeichern(pdf); }},
      {"in eine Datei drucken",
       [&] {
         QPrinter drucker(QPrinter::HighResolution);
         drucker.setOutputFormat(QPrinter::PdfFormat);
         drucker.setOutputFileName(pdf);
         return vorschau.druckenAuf(drucker);
       }},
      {"auf einem Drucker drucken", // no file: the pages are set at the printer's resolution
       [&] {
         QPrinter drucker(QPrinter::HighResolution);
         drucker.setOutputFormat(QPrinter::PdfFormat);
         return vorschau.druckenAuf(drucker);
       }},
  };
  for (const auto& fall : faelle) {
    QString meldung;
    QStringList fortschrittSichtbar;
    testsupport::imModalenDialog<QMessageBox>([&](QMessageBox& box) {
      meldung = box.text();
      for (QProgressDialog* d : vorschau.findChildren<QProgressDialog*>())
        if (d->isVisible())
          fortschrittSichtbar << d->labelText();
      box.accept();
    });
    EXPECT_FALSE(fall.auftrag()) << fall.name;
    EXPECT_TRUE(meldung.contains("lässt sich nicht starten")) << fall.name << ": " << meldung.toStdString();
    EXPECT_TRUE(fortschrittSichtbar.isEmpty()) << fall.name << ": " << fortschrittSichtbar.join(", ").toStdString();
  }
}

namespace {

// The demo offer with a dozen long positions: six pages and more.
std::unique_ptr<Berichtsdokument> langesDokument(const testsupport::TempDir& ordner) {
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  const QString absatz = QStringLiteral("Rahmen aus Aluminium mit thermisch getrennten Profilen. ").repeated(40);
  for (int i = 1; i <= 12; ++i)
    anbieter.saetze.push_back(Wertliste{{"Bezeichnung", QStringLiteral("Position %1").arg(i)}, {"Bilddatei", QString()}, {"Text", absatz}});
  const auto layout = demoLayout();
  if (!layout)
    return nullptr;
  return std::make_unique<Berichtsdokument>(*layout, datenAbholen(anbieter), QString::fromStdString(ordner.str()));
}

// Each page of a PDF file as poppler reads it: its words joined.
QStringList pdfSeitentexte(const std::filesystem::path& datei) {
  QStringList texte;
  for (const auto& seite : testsupport::pdfWoerter(QString::fromStdString(datei.string()))) {
    QStringList woerter;
    for (const auto& w : seite.woerter)
      woerter << w.text;
    texte << woerter.join(' ');
  }
  return texte;
}

} // namespace

// "Drucken..." into a PDF file prints what its dialog offers: the pages "von … bis …" (no page
// beyond the document's last is offered), the copies and "Umgekehrt", each page the document's own
// (read back by poppler, the text and all), into a file whose name ends in ".pdf".
TEST(Druckvorschau, APrintToAFileHasThePagesCopiesAndOrderOfItsDialog) {
  testsupport::TempDir ordner;
  const auto dokument = langesDokument(ordner);
  ASSERT_TRUE(dokument);
  const int seitenzahl = dokument->seitenzahl();
  ASSERT_GE(seitenzahl, 4);
  Druckvorschau vorschau(*dokument, "Angebotsausgabe");
  vorschau.show();
  ASSERT_TRUE(vorschau.pdfSpeichern(QString::fromStdString((ordner / "ganz.pdf").string())));
  const QStringList ganz = pdfSeitentexte(ordner / "ganz.pdf");
  ASSERT_EQ(ganz.size(), seitenzahl);
  const struct {
    testsupport::Druckwahl wahl; // the file's name typed: "gedruckt" (the PDF is "gedruckt.pdf")
    std::vector<int> seiten;     // counted from 1
  } faelle[] = {
      {{"gedruckt", 2, 3}, {2, 3}},
      {{"gedruckt.pdf", 0, 0, 1, true}, {}}, // every page, last first: filled in below
      {{"gedruckt.pdf", 3, 4, 2, false}, {3, 4, 3, 4}},
      {{"gedruckt.pdf", 2, 3, 2, true}, {3, 2, 3, 2}},
  };
  for (const auto& fall : faelle) {
    testsupport::Druckwahl wahl = fall.wahl;
    wahl.datei = QString::fromStdString(ordner.str()) + wahl.datei;
    std::filesystem::remove(ordner / "gedruckt.pdf");
    std::vector<int> erwartet = fall.seiten;
    if (erwartet.empty())
      for (int s = seitenzahl; s >= 1; --s)
        erwartet.push_back(s);
    SCOPED_TRACE(testing::PrintToString(erwartet));
    int hoechsteSeite = 0;
    testsupport::imModalenDialog<QPrintDialog>([&](QPrintDialog& dialog) {
      hoechsteSeite = dialog.findChild<QSpinBox*>(QStringLiteral("to"))->maximum();
      testsupport::druckdialogAusfuellen(dialog, wahl);
    });
    const testsupport::KeineMeldung keineMeldung;
    vorschau.druckenKnopf()->click();
    EXPECT_EQ(hoechsteSeite, seitenzahl);
    QStringList erwarteteTexte;
    for (const int s : erwartet)
      erwarteteTexte << ganz[s - 1];
    EXPECT_EQ(pdfSeitentexte(ordner / "gedruckt.pdf"), erwarteteTexte);
    EXPECT_FALSE(std::filesystem::exists(ordner / "gedruckt")) << "a PDF without its ending";
  }
}

// A printer's pages go out in the order the dialog chose, a page as often as it is named.
TEST(Druckvorschau, APrintersPicturesFollowTheChosenOrder) {
  testsupport::TempDir ordner;
  const auto dokument = langesDokument(ordner);
  ASSERT_TRUE(dokument);
  QWidget fenster;
  Satzfortschritt fortschritt(&fenster, "Angebotsausgabe");
  QString fehler;
  const auto seiten = dokument->seitenbilderFuer(72, &fortschritt, fehler);
  ASSERT_TRUE(seiten && seiten->size() >= 2) << fehler.toStdString();
  QPrinter drucker(QPrinter::HighResolution);
  drucker.setOutputFormat(QPrinter::PdfFormat);
  const auto datei = ordner / "Drucker.pdf";
  drucker.setOutputFileName(QString::fromStdString(datei.string()));
  ASSERT_TRUE(seitenbilderDrucken(drucker, dokument->seitengroesseMm(), *seiten, fortschritt, {1, 0, 1}));
  EXPECT_EQ(pdfSeitenzahl(testsupport::readFile(datei)), 3);
  // Each page of the print is the picture of the page named: the first and the last alike, the
  // middle one another.
  const QString bilder = QString::fromStdString((ordner / "seite").string());
  QProcess pdfimages;
  // As plain pixel maps (PPM, or PGM for a gray page), which cost no compression; the bound only
  // guards against a hang.
  pdfimages.start("pdfimages", {QString::fromStdString(datei.string()), bilder});
  ASSERT_TRUE(pdfimages.waitForFinished(testsupport::Werkzeugfrist)) << "pdfimages hangs";
  ASSERT_EQ(pdfimages.exitCode(), 0) << pdfimages.readAllStandardError().toStdString();
  auto bild = [&](int n) {
    const QStringList namen = QDir(QString::fromStdString(ordner.str())).entryList({QStringLiteral("seite-%1.*").arg(n, 3, 10, QChar(u'0'))});
    return namen.size() == 1 ? QImage(QString::fromStdString((ordner / namen[0].toStdString()).string())) : QImage();
  };
  const QImage erste = bild(0), zweite = bild(1), dritte = bild(2);
  ASSERT_FALSE(erste.isNull() || zweite.isNull() || dritte.isNull());
  EXPECT_EQ(erste, dritte);
  EXPECT_NE(erste, zweite);
}

// "Drucken..." into a PDF file whose name is chosen with the "…" beside "Ausgabedatei": a name with
// quotes typed there (with Enter or "Speichern") is the name the printer dialog shows and the
// print writes, with ".pdf"; the files named by the part between the quotes stay as they were and
// no question names them.
TEST(Druckvorschau, APrintFilesNameChosenWithTheDialogsButtonIsTheNameTyped) {
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  Druckvorschau vorschau(*dokument, "Angebotsausgabe");
  vorschau.show();
  for (const auto& fremd : {ordner / "Zur Post", ordner / "Zur Post.pdf"})
    testsupport::writeFile(fremd, "fremd");
  const auto datei = ordner / "Gasthof \"Zur Post\".pdf";
  for (const bool mitEnter : {true, false}) {
    SCOPED_TRACE(mitEnter ? "Enter" : "Speichern");
    std::filesystem::remove(datei);
    QString gezeigt;
    const testsupport::KeineMeldung keineMeldung;
    testsupport::inPdfUeberKnopfDrucken(QString::fromStdString(ordner.str() + "Druck.pdf"), "Gasthof \"Zur Post\"", mitEnter, gezeigt);
    vorschau.druckenKnopf()->click();
    EXPECT_EQ(gezeigt.toStdString(), datei.string());
    EXPECT_EQ(testsupport::readFile(datei).rfind("%PDF", 0), 0u);
    EXPECT_EQ(testsupport::readFile(ordner / "Zur Post"), "fremd");
    EXPECT_EQ(testsupport::readFile(ordner / "Zur Post.pdf"), "fremd");
  }
}

// A PDF's name typed with blanks at its end, with and without ".pdf", is the name without them:
// "Als PDF speichern...", the "…" beside the printer dialog's "Ausgabedatei" (with Enter or
// "Speichern") and the name typed beside "Ausgabedatei" write "Hinten Leer.pdf", never "Hinten
// Leer.pdf .pdf" or "Hinten Leer .pdf", and no other file.
TEST(Druckvorschau, APdfNameTypedWithBlanksAtItsEndIsWrittenWithoutThem) {
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  Druckvorschau vorschau(*dokument, "Angebotsausgabe", nullptr, {QString::fromStdString(ordner.str()), QString(), {}});
  vorschau.show();
  const auto vorher = testsupport::dateienUnter(ordner.path());
  // Only "Hinten Leer.pdf" was written; each save then starts again from the files there before
  // (a file written under another name would be asked about when written again).
  const auto nurDieDatei = [&] {
    auto nachher = testsupport::dateienUnter(ordner.path());
    EXPECT_EQ(nachher["Hinten Leer.pdf"].rfind("%PDF", 0), 0u) << "no PDF \"Hinten Leer.pdf\"";
    nachher.erase("Hinten Leer.pdf");
    EXPECT_EQ(testsupport::geaendert(vorher, nachher), std::vector<std::string>{});
    for (const auto& [name, bytes] : testsupport::dateienUnter(ordner.path()))
      if (!vorher.contains(name))
        std::filesystem::remove(ordner / name);
  };
  for (const QString& getippt : {QStringLiteral("Hinten Leer.pdf "), QStringLiteral("Hinten Leer  ")})
    for (const bool mitEnter : {true, false}) {
      SCOPED_TRACE("\"" + getippt.toStdString() + (mitEnter ? "\", Enter" : "\", Speichern"));
      {
        const testsupport::KeineMeldung keineMeldung;
        testsupport::imDateidialogTippen(ordner.path(), getippt, mitEnter);
        vorschau.pdfKnopf()->click();
      }
      nurDieDatei();
      QString gezeigt;
      {
        const testsupport::KeineMeldung keineMeldung;
        testsupport::inPdfUeberKnopfDrucken(QString::fromStdString(ordner.str() + "Druck.pdf"), getippt, mitEnter, gezeigt);
        vorschau.druckenKnopf()->click();
      }
      EXPECT_EQ(gezeigt.toStdString(), (ordner / "Hinten Leer.pdf").string());
      nurDieDatei();
    }
  for (const QString& getippt : {QStringLiteral("Hinten Leer.pdf "), QStringLiteral("Hinten Leer  ")}) {
    SCOPED_TRACE("\"" + getippt.toStdString() + "\" beside \"Ausgabedatei\"");
    testsupport::imModalenDialog<QPrintDialog>(
        [&](QPrintDialog& dialog) { testsupport::druckdialogAusfuellen(dialog, {QString::fromStdString(ordner.str()) + getippt}); });
    const testsupport::KeineMeldung keineMeldung;
    vorschau.druckenKnopf()->click();
    nurDieDatei();
  }
}

// The printer dialog proposes its output file where the preview's PDF goes (the folder the
// offer's PDF was last written in), else in the user's documents folder, never in Qt's choice
// of the home or working folder, and its "…" opens there. A print into a file is told as a PDF
// written (its folder kept for the next offer), and the preview's next PDF, printed or saved,
// starts in that folder.
TEST(Druckvorschau, ThePrintersOutputFileStartsWhereThePreviewsPdfGoes) {
  testsupport::TempDir ordner;
  const testsupport::Benutzerordner benutzer(ordner / "heim", ordner / "konfig", ordner / "heim" / "programm");
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  // What the printer dialog proposes and the folder its "…" shows, which then takes datei.
  const auto drucken = [](Druckvorschau& vorschau, const std::filesystem::path& datei) {
    std::pair<std::string, std::string> gesehen;
    testsupport::druckdialogOrdner(gesehen, datei);
    vorschau.druckenKnopf()->click();
    return gesehen;
  };
  const std::string dokumente = benutzer.dokumente.string();
  {
    Druckvorschau ohneOrdner(*dokument, "Angebotsausgabe");
    ohneOrdner.show();
    EXPECT_EQ(drucken(ohneOrdner, {}), std::make_pair(dokumente, dokumente));
  }
  const auto angebote = ordner / "heim" / "Angebote", gedruckt = ordner / "heim" / "Gedruckt";
  std::filesystem::create_directories(angebote);
  std::filesystem::create_directories(gedruckt);
  std::vector<std::string> gespeichert;
  Druckvorschau vorschau(*dokument, "Angebotsausgabe", nullptr,
                         {QString::fromStdString(angebote.string()), QStringLiteral("Angebot 17"),
                          [&gespeichert](const QString& datei) { gespeichert.push_back(datei.toStdString()); }});
  vorschau.show();
  EXPECT_EQ(drucken(vorschau, gedruckt / "Angebot.pdf"), std::make_pair(angebote.string(), angebote.string()));
  EXPECT_EQ(testsupport::readFile(gedruckt / "Angebot.pdf").rfind("%PDF", 0), 0u);
  EXPECT_EQ(gespeichert, std::vector<std::string>{(gedruckt / "Angebot.pdf").string()});
  EXPECT_EQ(drucken(vorschau, {}), std::make_pair(gedruckt.string(), gedruckt.string())) << "printed again";
  QString gezeigt;
  testsupport::dateidialogOrdner(gezeigt);
  vorschau.pdfKnopf()->click();
  EXPECT_EQ(gezeigt.toStdString(), gedruckt.string()) << "saved as PDF";
}

// The printer dialog's output file is refused as every save dialog refuses a name that is no name
// (blank, a pattern, too long: 300 letters too, for which Qt's file dialog greys "Speichern" out, a
// folder's), whether chosen with the "…" beside "Ausgabedatei" (the field keeps its name) or typed
// there (the printer dialog stays open); nothing is written and nothing asked.
TEST(Druckvorschau, ThePrintersOutputFileRefusesNamesThatAreNoNames) {
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  Druckvorschau vorschau(*dokument, "Angebotsausgabe");
  vorschau.show();
  std::filesystem::create_directory(ordner / "Mappe.pdf");
  std::vector<testsupport::GetippterName> faelle;
  for (const auto& fall : testsupport::getippteNamen(".pdf"))
    if (!fall.grund.empty())
      faelle.push_back(fall);
  faelle.push_back({QStringLiteral("Mappe"), "", "", "„Mappe.pdf“ ist ein Ordner."});
  const auto vorher = testsupport::dateienUnter(ordner.path());
  const QString bisher = QString::fromStdString(ordner.str() + "Druck.pdf");
  testsupport::imModalenDialog<QPrintDialog>([&](QPrintDialog& dialog) {
    auto* drucker = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* knoepfe = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(drucker && feld && knoepfe);
    drucker->setCurrentIndex(drucker->count() - 1);
    for (const auto& fall : faelle) {
      SCOPED_TRACE(fall.getippt.toStdString());
      QString meldung;
      const auto merken = [&meldung](QMessageBox& box) {
        meldung = box.text();
        box.accept();
      };
      testsupport::eintippen(feld, bisher);
      testsupport::imDateidialogTippen(ordner.path(), fall.getippt, false);
      testsupport::imModalenDialog<QMessageBox>(merken);
      dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))->click();
      EXPECT_TRUE(meldung.startsWith(QString::fromStdString(fall.grund))) << "…: " << meldung.toStdString();
      EXPECT_EQ(feld->text().toStdString(), bisher.toStdString());

      meldung.clear();
      testsupport::tippen(feld, QString::fromStdString(ordner.str()) + fall.getippt);
      testsupport::imModalenDialog<QMessageBox>(merken);
      knoepfe->button(QDialogButtonBox::Ok)->click();
      EXPECT_TRUE(meldung.startsWith(QString::fromStdString(fall.grund))) << "typed: " << meldung.toStdString();
      EXPECT_TRUE(dialog.isVisible());
    }
    dialog.reject();
  });
  vorschau.druckenKnopf()->click();
  EXPECT_EQ(testsupport::geaendert(vorher, testsupport::dateienUnter(ordner.path())), std::vector<std::string>{});
}

namespace {

using testsupport::inotifyWachen;

// The names the dialog lists in the folder it shows.
QStringList gezeigteNamen(QFileDialog& dialog) {
  QStringList namen;
  if (auto* modell = dialog.findChild<QFileSystemModel*>()) {
    const QModelIndex ordner = modell->index(modell->rootPath());
    for (int i = 0; i < modell->rowCount(ordner); ++i)
      namen << modell->index(i, 0, ordner).data().toString();
  }
  return namen;
}

} // namespace

// The process ended by exit() once the layout's choice was shown (Qt ends it so when its display
// goes away, the application never destroyed): it ends with exit's code, and the print's private
// folder goes with it. Shown in a child that makes the folder as a print does, shows the choice
// once and calls exit.
TEST(ChooseLayout, AnExitAfterTheChoiceWasShownEndsWithItsCodeAndLeavesNoFolder) {
  if (std::getenv(testsupport::KindVariable)) {
    const QString ordner = QString::fromStdString(platform::privaterOrdner());
    testsupport::imModalenDialog<QFileDialog>([](QFileDialog& d) { d.reject(); });
    QString pfad = ordner;
    ChooseLayout(nullptr, "Mit welchem Layout soll die Ausgabe formatiert werden?", pfad);
    std::exit(ordner.isEmpty() ? 4 : 3);
  }
  testsupport::TempDir tmp;
  EXPECT_TRUE(testsupport::endeteMit(testsupport::kindZuEndeLaufen("exit", tmp.path()), 3));
  for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
    EXPECT_NE(e.path().filename().string().rfind("talvenor-", 0), 0u) << "the private folder was left: " << e.path();
}

// The print's file dialogs, handed back, work no more while the program idles: they watch no
// folder, neither the ones they showed nor their parents, so nothing changed there makes them
// list it again. Lent again, a dialog watches and lists its folder as any file dialog does: a
// layout made meanwhile is there, and "Zurück" leads to a folder it showed.
TEST(ChooseLayout, TheHandedBackDialogsWatchNoFolderAndShowTheFolderAsItIsWhenLentAgain) {
  testsupport::TempDir ordner;
  testsupport::writeFile(ordner / "Layouts/Angebot.tlay", "x");
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  Druckvorschau vorschau(*dokument, "Angebotsausgabe", nullptr, {QString::fromStdString(ordner.str()), QString(), {}});
  vorschau.show();
  const int vorher = inotifyWachen();
  for (const bool nochmals : {false, true}) {
    SCOPED_TRACE(nochmals ? "lent again" : "lent first");
    int layoutwahl = 0, pdfname = 0; // the watches while each was shown
    QStringList gezeigt;
    QString zurueck = "-"; // where "Zurück" leads, once there is a way back
    testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& d) {
      (void)QTest::qWaitFor([&] { return (layoutwahl = inotifyWachen()) > vorher; }, testsupport::Wartefrist);
      (void)QTest::qWaitFor([&] { return (gezeigt = gezeigteNamen(d)).contains("Neu.tlay") || !nochmals; }, testsupport::Wartefrist);
      auto* knopf = d.findChild<QAbstractButton*>(QStringLiteral("backButton"));
      if (knopf && knopf->isEnabled()) {
        knopf->click();
        zurueck = d.findChild<QFileSystemModel*>()->rootPath();
      }
      d.reject();
    });
    QString pfad = QString::fromStdString((ordner / "Layouts").string());
    EXPECT_EQ(ChooseLayout(&vorschau, "Mit welchem Layout soll die Ausgabe formatiert werden?", pfad), 1);
    testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& d) {
      (void)QTest::qWaitFor([&] { return (pdfname = inotifyWachen()) > vorher; }, testsupport::Wartefrist);
      d.reject();
    });
    vorschau.pdfKnopf()->click();
    EXPECT_GT(layoutwahl, vorher) << "the layout's choice watched its folder while shown";
    EXPECT_GT(pdfname, vorher) << "the PDF's dialog watched its folder while shown";
    EXPECT_EQ(inotifyWachen(), vorher) << "a dialog handed back still watches";
    EXPECT_FALSE(zurueck.isEmpty()) << "the way back leads to a folder shown before, not to the list of drives";
    if (nochmals) {
      EXPECT_TRUE(gezeigt.contains("Neu.tlay")) << gezeigt.join(' ').toStdString();
    }
    testsupport::writeFile(ordner / "Layouts/Neu.tlay", "x");
  }
}

// A PDF saved under a path typed into another folder: the name's completion lists that folder and
// its parent as the user types, and its listing may end after the dialog closed, when its list
// pops up over nothing else. Lent again there, the PDF's dialog shows that folder as it is now (a
// file made since is there, one deleted is gone), and so its parent reached with "Hoch".
TEST(Druckvorschau, APdfDialogLentAgainShowsTheFoldersATypedPathLedIntoAsTheyAreNow) {
  namespace fs = std::filesystem;
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  const fs::path oben = ordner / "Kunden", unten = oben / "Sommer";
  testsupport::writeFile(unten / "Alt.pdf", "x");
  testsupport::writeFile(oben / "AltOben.pdf", "x");
  QPointer<QCompleter> ergaenzer;
  bool untenGelesen = false;
  {
    Druckvorschau vorschau(*dokument, "Angebotsausgabe", nullptr, {QString::fromStdString(ordner.str()), QString(), {}});
    vorschau.show();
    testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& d) {
      auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(name && name->completer());
      ergaenzer = name->completer();
      QObject::connect(d.findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded, &d,
                       [&](const QString& gelesen) { untenGelesen |= fs::path(gelesen.toStdString()) == unten; });
      testsupport::eintippen(name, QString::fromStdString((unten / "A").string()));
      QTest::keyClick(name, Qt::Key_Return);
      if (d.isVisible())
        QTest::keyClick(name, Qt::Key_Return); // the first one closed the name's list
    });
    vorschau.pdfKnopf()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return untenGelesen; }, testsupport::Wartefrist));
    ASSERT_TRUE(ergaenzer);
    EXPECT_FALSE(ergaenzer->popup()->isVisible()) << "the name's completion popped up after the dialog closed";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ergaenzer->popup()->hide();
  }
  ASSERT_TRUE(fs::exists(unten / "A.pdf"));

  fs::remove(unten / "Alt.pdf");
  testsupport::writeFile(unten / "Neu.pdf", "x");
  fs::remove(oben / "AltOben.pdf");
  testsupport::writeFile(oben / "NeuOben.pdf", "x");
  const auto aktuell = [](QFileDialog& d, const char* neu, const char* alt) {
    QStringList namen;
    (void)QTest::qWaitFor([&] { return (namen = gezeigteNamen(d)).contains(neu) && !namen.contains(alt); }, testsupport::Wartefrist);
    namen.sort();
    return namen.join(' ').toStdString();
  };
  std::string untenGezeigt, obenGezeigt;
  Druckvorschau vorschau(*dokument, "Angebotsausgabe", nullptr, {QString::fromStdString(unten.string()), QString(), {}});
  vorschau.show();
  testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& d) {
    untenGezeigt = aktuell(d, "Neu.pdf", "Alt.pdf");
    if (auto* hoch = d.findChild<QAbstractButton*>(QStringLiteral("toParentButton")))
      hoch->click();
    obenGezeigt = aktuell(d, "NeuOben.pdf", "AltOben.pdf");
    d.reject();
  });
  vorschau.pdfKnopf()->click();
  EXPECT_EQ(untenGezeigt, "A.pdf Neu.pdf");
  EXPECT_EQ(obenGezeigt, "NeuOben.pdf Sommer");
}

// "Als PDF speichern..." writes a PDF under a name ending in ".pdf" whatever was typed, a name with
// dots keeping them, and asks before it replaces a file under the name it writes: "Nein" goes back
// to the dialog and leaves the file as it was, "Ja" replaces it. A name with quotes is the name
// typed, in a folder whose name has them too: the file named by the part between the quotes stays.
TEST(Druckvorschau, SavingAsPdfAsksBeforeItReplacesTheFileItWrites) {
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  QStringList gespeichert;
  Druckvorschau vorschau(*dokument, "Angebotsausgabe", nullptr,
                         {QString::fromStdString(ordner.str()), QString(), [&](const QString& d) { gespeichert << d; }});
  vorschau.show();
  const struct {
    const char* getippt;
    const char* datei;
  } faelle[] = {{"Angebot", "Angebot.pdf"},
                 {"Angebot.Mueller", "Angebot.Mueller.pdf"},
                 {"Angebot.PDF", "Angebot.PDF"},
                 {"Gasthof \"Zur Post\" Neu", "Gasthof \"Zur Post\" Neu.pdf"},
                 {"Angebot ", "Angebot.pdf"}, // the blank at the end, which nobody sees, is dropped
                 {"Jürgen „Größe“ Öl", "Jürgen „Größe“ Öl.pdf"},
                 {"Meyer \"Haus am See\" 'Nord' & Co/Gasthof \"Zur Post\"", "Meyer \"Haus am See\" 'Nord' & Co/Gasthof \"Zur Post\".pdf"}};
  const auto fremd = ordner / "Zur Post.pdf";
  testsupport::writeFile(fremd, "fremd");
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.getippt);
    const auto datei = ordner / std::filesystem::u8path(fall.datei);
    testsupport::writeFile(datei, "alt");
    const auto waehlen = [&] {
      testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        testsupport::tippen(name, QString::fromUtf8(fall.getippt));
        QTest::keyClick(name, Qt::Key_Return);
      });
    };
    // Nein: back in the dialog, which is left with Abbrechen.
    QString frage;
    bool zurueckImDialog = false;
    waehlen();
    testsupport::imModalenDialog<QMessageBox>([&](QMessageBox& box) {
      frage = box.text();
      box.button(QMessageBox::No)->click();
      testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
        zurueckImDialog = true;
        dialog.reject();
      });
    });
    vorschau.pdfKnopf()->click();
    EXPECT_TRUE(frage.contains(QString::fromUtf8(fall.datei))) << frage.toStdString();
    EXPECT_TRUE(zurueckImDialog);
    EXPECT_EQ(testsupport::readFile(datei), "alt");
    // Ja: replaced.
    waehlen();
    testsupport::imModalenDialog<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    vorschau.pdfKnopf()->click();
    EXPECT_EQ(testsupport::readFile(datei).rfind("%PDF", 0), 0u);
    ASSERT_FALSE(gespeichert.isEmpty());
    EXPECT_EQ(gespeichert.back().toStdString(), datei.string());
  }
  EXPECT_EQ(gespeichert.size(), std::size(faelle));
  EXPECT_EQ(testsupport::readFile(fremd), "fremd");
}

// A blank name, a pattern and a name too long are refused with the sentences every save dialog of
// the program gives, and nothing is written.
TEST(Druckvorschau, SavingAsPdfRefusesNamesThatAreNoNames) {
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  Druckvorschau vorschau(*dokument, "Angebotsausgabe", nullptr, {QString::fromStdString(ordner.str()), QString(), {}});
  vorschau.show();
  const auto vorher = testsupport::dateienUnter(ordner.path());
  for (const auto& fall : testsupport::getippteNamen(".pdf"))
    for (const bool mitEnter : {true, false}) {
      if (fall.grund.empty())
        continue;
      SCOPED_TRACE(fall.getippt.toStdString());
      QString meldung;
      testsupport::imDateidialogTippen(ordner.path(), fall.getippt, mitEnter);
      testsupport::imModalenDialog<QMessageBox>([&](QMessageBox& box) {
        meldung = box.text();
        box.accept();
      });
      vorschau.pdfKnopf()->click();
      ASSERT_EQ(testsupport::geaendert(vorher, testsupport::dateienUnter(ordner.path())), std::vector<std::string>{});
      ASSERT_TRUE(meldung.startsWith(QString::fromStdString(fall.grund))) << meldung.toStdString();
    }
}

// A PDF save, once begun, runs to its end: its progress says "Das PDF wird gespeichert" and
// offers no Abbrechen, and neither Escape nor a click on it ends the save or takes its progress
// away. (The disk's confirmation is held here until they were given.)
TEST(Druckvorschau, ThePdfBeingSavedOffersNoAbbrechen) {
  Satzfortschritt::verzoegerungSetzen(std::chrono::milliseconds(0)); // the progress at once
  Satzfortschritt::bedenkzeitSetzen(std::chrono::milliseconds(0));
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  const auto pdf = ordner / "Angebot.pdf";
  Druckvorschau vorschau(*dokument, "Angebotsausgabe");
  vorschau.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&vorschau));

  struct {
    QString text;
    bool knopf = true, sichtbar = false;
  } imSpeichern;
  std::atomic<bool> gehalten{false}, gegeben{false};
  int takteDanach = 0;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (!gehalten || !d)
      return;
    if (!gegeben) {
      imSpeichern.text = d->labelText();
      imSpeichern.knopf = d->findChild<QPushButton*>() != nullptr;
      d->grab().save(testsupport::ablage("bericht_pdf_speichern.png"));
      QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
      QTest::mouseClick(d, Qt::LeftButton);
      gegeben = true;
    } else if (++takteDanach == 10) {
      imSpeichern.sichtbar = d->isVisible();
    }
  });
  takt.start(5);
  platform::setSyncHold([&](const std::filesystem::path&) {
    gehalten = true;
    QDeadlineTimer frist(testsupport::Wartefrist);
    while (!(gegeben && takteDanach >= 10) && !frist.hasExpired())
      QThread::msleep(1);
  });
  EXPECT_TRUE(vorschau.pdfSpeichern(QString::fromStdString(pdf.string())));
  platform::setSyncHold({});
  takt.stop();
  ASSERT_TRUE(gegeben) << "the progress showed while the PDF went to the disk";
  EXPECT_TRUE(imSpeichern.text.startsWith(QStringLiteral("Das PDF wird gespeichert: Angebot.pdf"))) << imSpeichern.text.toStdString();
  EXPECT_FALSE(imSpeichern.knopf) << "no Abbrechen";
  EXPECT_TRUE(imSpeichern.sichtbar) << "the progress stayed until the save's end";
  EXPECT_EQ(testsupport::readFile(pdf), dokument->pdf().toStdString());
}

// Saving as PDF brings the file to the disk beside the window's thread: while the disk takes its
// time to confirm the bytes (held here where the save syncs them), the window's timer runs again
// and again, and a click on "Als PDF speichern..." given meanwhile starts no second save, neither
// then nor afterwards. The file the user chose is replaced only after that, whole, and nothing is
// left beside it. A rename that fails there (a folder put at the file's name meanwhile) is named
// in German and leaves the folder and nothing beside it.
TEST(Druckvorschau, TheWindowAnswersWhileThePdfGoesToTheDisk) {
  Satzfortschritt::verzoegerungSetzen(std::chrono::hours(1)); // no progress dialog: the preview answers itself
  testsupport::TempDir ordner;
  const auto dokument = demoDokument(ordner);
  ASSERT_TRUE(dokument);
  const Berichtsdokument& dok = *dokument;
  const auto pdf = ordner / "Angebot.pdf";
  testsupport::writeFile(pdf, "alt");
  Druckvorschau vorschau(dok, "Angebotsausgabe");
  vorschau.show();
  vorschau.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&vorschau));

  std::atomic<int> takte{0};
  std::atomic<bool> gehalten{false}, geklickt{false};
  int dateidialoge = 0;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] {
    ++takte;
    if (gehalten && !geklickt) {
      geklickt = true;
      QTest::mouseClick(vorschau.pdfKnopf(), Qt::LeftButton);
    }
  });
  takt.start(5);
  QTimer dialogwache; // a timer of its own: one opened from the click above runs inside it
  QObject::connect(&dialogwache, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      ++dateidialoge;
      d->reject();
    }
  });
  dialogwache.start(5);
  struct {
    int takte = 0;
    std::string ziel;
    std::uintmax_t groesse = 0;
  } imHalt;
  // Held until the click is given and the window has answered many times since.
  std::function<void()> imHaltAuchNoch;
  platform::setSyncHold([&](const std::filesystem::path& temporaer) {
    gehalten = true;
    const int vorher = takte;
    QDeadlineTimer frist(testsupport::Wartefrist);
    while (!(geklickt && takte >= vorher + 20) && !frist.hasExpired())
      QThread::msleep(1);
    imHalt.takte = takte - vorher;
    imHalt.ziel = testsupport::readFile(pdf);
    imHalt.groesse = std::filesystem::file_size(temporaer);
    if (imHaltAuchNoch)
      imHaltAuchNoch();
    gehalten = false;
  });
  const auto nebenDerDatei = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(ordner.path()))
      n += e.path().filename().string().rfind(platform::kTempPrefix, 0) == 0;
    return n;
  };

  EXPECT_TRUE(vorschau.pdfSpeichern(QString::fromStdString(pdf.string())));
  // A click held back for later would open the second save now.
  for (int i = 0; i < 20; ++i)
    QApplication::processEvents();
  EXPECT_GE(imHalt.takte, 20) << "ticks of the window while the PDF went to the disk";
  EXPECT_TRUE(geklickt);
  EXPECT_EQ(dateidialoge, 0) << "a second save began";
  EXPECT_EQ(imHalt.ziel, "alt") << "the user's file is replaced only once the bytes are on the disk";
  EXPECT_EQ(imHalt.groesse, std::uintmax_t(dok.pdf().size()));
  EXPECT_EQ(testsupport::readFile(pdf), dok.pdf().toStdString());
  EXPECT_EQ(nebenDerDatei(), 0);

  imHaltAuchNoch = [&] {
    std::filesystem::remove(pdf);
    std::filesystem::create_directory(pdf);
  };
  geklickt = false;
  QString meldung;
  naechsteMeldungSchliessen(meldung);
  EXPECT_FALSE(vorschau.pdfSpeichern(QString::fromStdString(pdf.string())));
  platform::setSyncHold({});
  EXPECT_GE(imHalt.takte, 20);
  EXPECT_TRUE(meldung.startsWith(QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: ").arg(QString::fromStdString(pdf.string()))))
      << meldung.toStdString();
  EXPECT_TRUE(std::filesystem::is_directory(pdf));
  EXPECT_EQ(nebenDerDatei(), 0);
}
