#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"
#include "platform/reportview/Berichtsfenster.h"
#include "platform/reportview/Druckvorschau.h"
#include "platform/reportview/Layoutbearbeitung.h"
#include "platform/reportview/Satzfortschritt.h"

#include "platform/report/ListenAnbieter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QScreen>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>

#include <sys/wait.h>

using namespace platform::report;
using namespace platform::reportview;

namespace {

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

// Answers the next modal message box with OK and keeps its text.
void naechsteMeldungSchliessen(QString& text) {
  QTimer::singleShot(0, [&text] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      box->accept();
    }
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

TEST(Druckvorschau, PreviewPdfAndPrintShowOneDocumentAndABadLayoutIsNamed) {
  testsupport::TempDir ordner;
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  const auto layout = demoLayout();
  ASSERT_TRUE(layout);
  const Berichtsdokument dok(*layout, datenAbholen(anbieter), QString::fromStdString(ordner.str()));
  EXPECT_TRUE(dok.warnungen().isEmpty()) << dok.warnungen().join('\n').toStdString();
  Druckvorschau vorschau(dok, "Angebotsausgabe");
  EXPECT_EQ(vorschau.windowTitle(), "Angebotsausgabe");
  EXPECT_EQ(vorschau.druckenKnopf()->text(), "Drucken...");
  EXPECT_EQ(vorschau.pdfKnopf()->text(), "Als PDF speichern...");
  vorschau.show();
  vorschau.grab().save(testsupport::ablage("bericht_angebotsausgabe.png"));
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
  EXPECT_NE(PrintDocument(nullptr, "Angebotsausgabe", QString::fromStdString((ordner / "Layouts/Leer.tlay").string()), anbieter), 0);
  EXPECT_TRUE(meldung.contains("Leer.tlay") && meldung.contains("leer")) << meldung.toStdString();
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

// A print that takes long (the demo layout with a record of "aα" x 60,000, which Qt's line breaker
// takes seconds for) shows its progress with "Abbrechen" after half a second while the window
// keeps answering; Abbrechen ends it, and no preview or message follows.
TEST(PrintDocument, ALongPrintShowsProgressKeepsTheWindowAnsweringAndCanBeEnded) {
  testsupport::TempDir ordner;
  std::filesystem::create_directories(ordner / "Layouts");
  std::filesystem::copy_file(testsupport::sourcePath("data/Layouts/Angebot.tlay"), ordner / "Layouts/Angebot.tlay");
  ListenAnbieter anbieter = angebotsAnbieter(ordner);
  anbieter.saetze.insert(anbieter.saetze.begin() + 1, {{"Bezeichnung", "Lang"}, {"Bilddatei", ""}, {"Text", QStringLiteral("aα").repeated(60000)}});
  QWidget fenster;
  fenster.resize(400, 300);
  fenster.show();
  // The event loop's ticks: the longest gap between two.
  QElapsedTimer uhr;
  uhr.start();
  qint64 letzter = 0, groessteLuecke = 0;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] {
    groessteLuecke = std::max(groessteLuecke, uhr.elapsed() - letzter);
    letzter = uhr.elapsed();
  });
  takt.start(10);
  bool dialogGesehen = false, vorschauGesehen = false;
  qint64 abgebrochenBei = -1;
  QTimer suche;
  QObject::connect(&suche, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible() && abgebrochenBei < 0) {
        dialogGesehen = true;
        EXPECT_EQ(d->findChild<QPushButton*>()->text(), "Abbrechen");
        d->grab().save(testsupport::ablage("bericht_fortschritt.png"));
        abgebrochenBei = uhr.elapsed();
        d->cancel();
      }
      vorschauGesehen |= qobject_cast<Druckvorschau*>(w) != nullptr && w->isVisible();
    }
  });
  suche.start(20);
  EXPECT_EQ(PrintDocument(&fenster, "Angebotsausgabe", QString::fromStdString((ordner / "Layouts/Angebot.tlay").string()), anbieter), 0);
  const qint64 ende = uhr.elapsed();
  takt.stop();
  suche.stop();
  EXPECT_TRUE(dialogGesehen);
  EXPECT_FALSE(vorschauGesehen);
  EXPECT_LT(groessteLuecke, 250 * testsupport::Grenzfaktor) << "ms between two ticks of the event loop";
  ASSERT_GE(abgebrochenBei, 0);
  EXPECT_LT(ende - abgebrochenBei, 1000 * testsupport::Grenzfaktor) << "ms from Abbrechen to the end";
  EXPECT_TRUE(waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD) << "the setting program was reaped";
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
