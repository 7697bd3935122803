#include "ui/calculation/frmAuswertung.h"

#include "calculation/KalkulationsTestumgebung.h"
#include "core/Meldung.h"
#include "platform/common/Programmzustand.h"
#include "support/Dialogstart.h"
#include "support/Druckdialog.h"
#include "support/GetippteNamen.h"
#include "support/ModalerDialog.h"
#include "support/PdfWoerter.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <filesystem>
#include <cstdio>

using namespace kalktest;

namespace {

// A conservatory of ten segments with two window positions each, every block on.
struct AuswertungTest : Kalkulationstest {
    std::vector<std::string> meldungen;
    Meldung::Handler alt;

    void SetUp() override
    {
        Kalkulationstest::SetUp();
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
        einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1\nSegment_1_fix=1000\nSegment_1_vari=100\n"
                      "[Unterbauten]\nverwenden=1\nFaktor=1\n[Glas_Unten]\nverwenden=1\nFaktor=1\nEinheitspreis=40\n"
                      "[Sonstiges_fix]\nverwenden=1\nFaktor=1\nverwenden1=1\nBezeichnung1=Fundament\nPreis1=850\n"
                      "[Aufschlaege]\nverwenden=1\nverwenden1=1\nBezeichnung1=Montagepauschale\nProzent1=5\n"
                      "[MwSt]\nProzent=19\n");
        for (int s = 0; s < 10; ++s) {
            auto& seg = segment("1. Grundmodell", 3 + s * 0.25, 2.5);
            for (int f = 1; f <= 2; ++f) {
                const int id = s * 2 + f;
                element(seg, id, 1.5f, 2);
                quellen.positionen[id] = {"Drehkipp-Fenster " + std::to_string(id), 1000.0 + id, 1200, 450.0 + id * 10, true};
            }
        }
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
        Kalkulationstest::TearDown();
    }
};

// The texts of the bold runs of the report box, in order, adjacent runs joined.
std::vector<std::string> fetteStuecke(const QTextDocument& doc)
{
    std::vector<std::string> fett;
    QString laufend;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() == QFont::Bold) laufend += it.fragment().text();
        if (!laufend.isEmpty()) fett.push_back(laufend.trimmed().toStdString()), laufend.clear();
    }
    return fett;
}

std::vector<std::string> getrimmt(const std::vector<std::string>& texte)
{
    std::vector<std::string> t;
    for (const auto& s : texte) t.push_back(QString::fromStdString(s).trimmed().toStdString());
    return t;
}

QString ausfuehren(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(testsupport::Werkzeugfrist);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printer prints into the PDF file at a printer's resolution.
void zumPdf(QPrinter& drucker, const QString& pdf, int dpi)
{
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setResolution(dpi);
    drucker.setOutputFileName(pdf);
}

// A heading of the report as pdftotext reads its line.
bool istUeberschrift(const QString& zeile) { return zeile.trimmed().endsWith(u':'); }

} // namespace

// The box shows the report as its model has it, only the headings and the gross line bold; a
// second report replaces the first.
TEST_F(AuswertungTest, ZeigtDasBerichtsmodell)
{
    const Kalkulationsbericht bericht = lauf();
    frmAuswertung f(nullptr);
    f.BerichtZeigen(bericht);
    f.BerichtZeigen(bericht);
    QString erwartet = QString::fromStdString(bericht.Text());
    erwartet.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An amount with its reckoning is one paragraph of two lines.
    const QString gezeigt = f.Text1->toPlainText().replace(QChar::LineSeparator, QChar(u'\n'));
    qsizetype i = 0;
    while (i < gezeigt.size() && i < erwartet.size() && gezeigt[i] == erwartet[i]) ++i;
    EXPECT_EQ(gezeigt.mid(i, 40).toStdString(), erwartet.mid(i, 40).toStdString()) << "ab Zeichen " << i;
    EXPECT_EQ(fetteStuecke(*f.Text1->document()), getrimmt(bericht.FetteTexte()));
    EXPECT_NE(f.Text1->toPlainText().indexOf("Drehkipp-Fenster 20"), -1);
    EXPECT_EQ(f.Text1->document()->defaultFont().family(), "Courier New");
    EXPECT_EQ(f.windowTitle(), "Talvenor  -  Kalkulation");
}

// From the report model to the filled box (ten segments, twenty windows) in a few milliseconds:
// twenty fillings take some 0.1 s of CPU time; the bound guards against a hang.
TEST_F(AuswertungTest, BerichtInsFensterIstSchnell)
{
    const Kalkulationsbericht bericht = lauf();
    frmAuswertung f(nullptr);
    const testsupport::Rechenzeit uhr(std::chrono::seconds(2));
    for (int i = 0; i < 20; ++i) f.BerichtZeigen(bericht);
    std::printf("Bericht ins Fenster (%zu Stücke), 20 Mal: %lld ms\n", bericht.Stuecke.size(),
                static_cast<long long>(uhr.verbraucht().count()));
    EXPECT_TRUE(uhr.innerhalb());
}

// Outside programs read the saved file and the print as the user would: the RTF bolds only the
// headings and the gross line and names Courier New; the PDF keeps the columns of the amounts.
TEST_F(AuswertungTest, RtfUndPdfVonAussenGelesen)
{
    const Kalkulationsbericht bericht = lauf();
    frmAuswertung f(nullptr);
    f.BerichtZeigen(bericht);

    const std::string rtf = ordner.str() + "kalkulation.rtf";
    f.Speicherort = [&] { return rtf; };
    f.Command3_Click();
    EXPECT_EQ(meldungen, std::vector<std::string>{"Datei wurde gespeichert."});
    EXPECT_NE(testsupport::readFile(rtf).find("Courier New"), std::string::npos);
    // Saved without the window (the file a print reads), the report is the very same file, and
    // the writer gives way between its paragraphs.
    const std::string ohneFenster = ordner.str() + "ohne_fenster.rtf";
    int zwischendurch = 0;
    ASSERT_TRUE(frmAuswertung::BerichtSpeichern(bericht, ohneFenster, [&] { ++zwischendurch; }));
    EXPECT_EQ(testsupport::readFile(ohneFenster), testsupport::readFile(rtf));
    EXPECT_GE(zwischendurch, f.Text1->document()->blockCount());
    if (QStandardPaths::findExecutable("unrtf").isEmpty()) FAIL() << "unrtf fehlt: ./test installiert es";
    const QString html = ausfuehren("unrtf", {"--html", QString::fromStdString(rtf)});
    // unrtf's HTML collapses blanks and loses letters after an accented one, so each bold run
    // is compared up to its first letter beyond ASCII, blanks collapsed.
    auto vergleichbar = [](QString t) {
        t = t.simplified();
        for (qsizetype i = 0; i < t.size(); ++i)
            if (t[i].unicode() > 127 || t[i] == '&') return t.left(i);
        return t;
    };
    std::vector<std::string> fett, erwartet;
    static const QRegularExpression b(QStringLiteral("<b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = b.globalMatch(html); it.hasNext();) {
        QString t = it.next().captured(1);
        t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        if (!t.trimmed().isEmpty()) fett.push_back(vergleichbar(t).toStdString());
    }
    for (const auto& t : bericht.FetteTexte()) erwartet.push_back(vergleichbar(QString::fromStdString(t)).toStdString());
    EXPECT_EQ(fett, erwartet) << html.toStdString();

    const QString pdf = QString::fromStdString(ordner.str() + "kalkulation.pdf");
    QPrinter drucker(QPrinter::HighResolution);
    zumPdf(drucker, pdf, 1200);
    QString fehler;
    ASSERT_TRUE(f.DruckenAuf(drucker, fehler)) << fehler.toStdString();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) FAIL() << "pdftotext fehlt: ./test installiert poppler-utils";
    const QString text = ausfuehren("pdftotext", {"-layout", pdf, "-"});
    // Every position line ends its amount in the same column.
    std::vector<qsizetype> enden;
    for (const QString& zeile : text.split('\n'))
        if (zeile.contains(QStringLiteral("Drehkipp-Fenster"))) enden.push_back(zeile.trimmed().isEmpty() ? -1 : zeile.indexOf(QStringLiteral(" €")));
    ASSERT_EQ(enden.size(), 20u) << text.toStdString();
    for (qsizetype e : enden) EXPECT_EQ(e, enden.front()) << text.toStdString();
}

// Printed at a printer's resolution, the report stands on its pages within margins of 2 cm, where
// pdftotext finds every line of it, and only then is it called printed. A page too small to hold
// a line between its margins prints nothing and says why.
TEST_F(AuswertungTest, DruckStehtBeiDruckeraufloesungInDenRaendern)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) FAIL() << "pdftotext fehlt: ./test installiert poppler-utils";
    const Kalkulationsbericht bericht = lauf();
    frmAuswertung f(nullptr);
    f.BerichtZeigen(bericht);
    const double randPt = 2 / 2.54 * 72;
    for (const int dpi : {300, 1200}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        meldungen.clear();
        const QString pdf = QString::fromStdString(ordner.str() + "druck" + std::to_string(dpi) + ".pdf");
        f.DruckerWaehlen = [&](QPrinter& drucker) { return zumPdf(drucker, pdf, dpi), true; };
        f.Command2_Click();
        EXPECT_EQ(meldungen, std::vector<std::string>{"Dokument wurde gedruckt."});
        const QString text = ausfuehren("pdftotext", {"-layout", pdf, "-"});
        for (int id = 1; id <= 20; ++id)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Drehkipp-Fenster %1 .*€").arg(id)))) << id << text.toStdString();
        EXPECT_TRUE(text.contains("Summe (brutto)")) << text.toStdString();
        const auto seiten = testsupport::pdfWoerter(pdf);
        ASSERT_GE(seiten.size(), 2u);
        double links = 1e9;
        for (const auto& seite : seiten) {
            ASSERT_FALSE(seite.woerter.empty());
            for (const auto& w : seite.woerter) {
                // The page's number stands beneath the text, right-aligned to its edge.
                if (w.oben > seite.hoehe - randPt) continue;
                links = std::min(links, w.links);
                EXPECT_GE(w.oben, randPt - 1) << w.text.toStdString();
                EXPECT_LE(w.rechts, seite.breite - randPt + 1) << w.text.toStdString();
            }
        }
        EXPECT_NEAR(links, randPt, 1);
    }
    for (const QSizeF mm : {QSizeF(40, 297), QSizeF(210, 41)}) {
        SCOPED_TRACE(std::to_string(mm.width()) + " x " + std::to_string(mm.height()) + " mm");
        meldungen.clear();
        const QString pdf = QString::fromStdString(ordner.str() + "klein.pdf");
        f.DruckerWaehlen = [&](QPrinter& drucker) {
            zumPdf(drucker, pdf, 300);
            drucker.setPageSize(QPageSize(mm, QPageSize::Millimeter));
            return true;
        };
        f.Command2_Click();
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_TRUE(meldungen[0].starts_with("Der Bericht wird nicht gedruckt: ")) << meldungen[0];
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// Printed on pages of many heights, so that a page break falls on every line in turn, no page
// begins with a reckoning (it stays with its amount), none ends with a heading and the sums stand
// on one page.
TEST_F(AuswertungTest, SeitenumbruchTrenntKeinenBetragVonSeinerRechnung)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) FAIL() << "pdftotext fehlt: ./test installiert poppler-utils";
    frmAuswertung f(nullptr);
    f.BerichtZeigen(lauf());
    int seitenanfaenge = 0, ueberschriftOben = 0;
    // From a page that holds the sums (five lines) on, a break falls on every line in turn.
    for (int hoehe = 80; hoehe <= 118; hoehe += 2) {
        SCOPED_TRACE("Seitenhöhe " + std::to_string(hoehe) + " mm");
        const QString pdf = QString::fromStdString(ordner.str() + "seiten.pdf");
        QPrinter drucker(QPrinter::HighResolution);
        zumPdf(drucker, pdf, 300);
        drucker.setPageSize(QPageSize(QSizeF(210, hoehe), QPageSize::Millimeter));
        QString fehler;
        ASSERT_TRUE(f.DruckenAuf(drucker, fehler)) << fehler.toStdString();
        const QStringList seiten = ausfuehren("pdftotext", {"-layout", pdf, "-"}).split(QChar(u'\f'), Qt::SkipEmptyParts);
        ASSERT_GT(seiten.size(), 2);
        int summenSeiten = 0;
        for (const QString& seite : seiten) {
            QStringList zeilen = seite.split(QChar(u'\n'), Qt::SkipEmptyParts);
            zeilen.removeIf([](const QString& z) { return z.trimmed().isEmpty(); });
            if (zeilen.isEmpty()) continue;
            ++seitenanfaenge;
            EXPECT_FALSE(zeilen.front().contains(QString::fromUtf8("×"))) << seite.toStdString();
            // The last line is the page's number.
            ASSERT_GE(zeilen.size(), 2) << seite.toStdString();
            EXPECT_FALSE(istUeberschrift(zeilen[zeilen.size() - 2])) << seite.toStdString();
            ueberschriftOben += istUeberschrift(zeilen.front());
            const QStringList summen = {QStringLiteral("Summe (netto)"), QStringLiteral("MwSt:"), QStringLiteral("Summe (brutto)")};
            int hier = 0;
            for (const QString& s : summen) hier += seite.contains(s);
            EXPECT_TRUE(hier == 0 || hier == 3) << seite.toStdString();
            summenSeiten += hier > 0;
        }
        EXPECT_EQ(summenSeiten, 1) << seiten.back().toStdString();
    }
    EXPECT_GT(seitenanfaenge, 40);
    EXPECT_GT(ueberschriftOben, 0) << "a break fell just above a heading";
}

// The pages chosen in the printer dialog ("Seiten von … bis …") are the pages printed, each with
// its own number; a range past the report's last page prints nothing and says so.
TEST_F(AuswertungTest, GewaehlteSeitenWerdenGedruckt)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) FAIL() << "pdftotext fehlt: ./test installiert poppler-utils";
    frmAuswertung f(nullptr);
    f.BerichtZeigen(lauf());
    const QString pdf = QString::fromStdString(ordner.str() + "seiten.pdf");
    // At a printer's resolutions: a page split or numbered in the wrong units would show here.
    for (const int dpi : {300, 1200}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const auto seitenVon = [&](int von, int bis) {
            meldungen.clear();
            QFile::remove(pdf);
            f.DruckerWaehlen = [&](QPrinter& drucker) {
                zumPdf(drucker, pdf, dpi);
                if (von > 0) {
                    drucker.setPrintRange(QPrinter::PageRange);
                    drucker.setFromTo(von, bis);
                }
                return true;
            };
            f.Command2_Click();
            // Each page's text without its blank lines; its last line is its number.
            QStringList seiten = ausfuehren("pdftotext", {"-layout", pdf, "-"}).split(QChar(u'\f'));
            seiten.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
            return seiten;
        };
        const QStringList alle = seitenVon(0, 0);
        ASSERT_GE(alle.size(), 2);
        const auto nummer = [](const QString& seite) { return seite.trimmed().split(QChar(u'\n')).back().trimmed(); };
        for (const auto& [von, bis] : {std::pair(1, 1), std::pair(2, 2), std::pair(2, 99)}) {
            SCOPED_TRACE(std::to_string(von) + " bis " + std::to_string(bis));
            const QStringList gedruckt = seitenVon(von, bis);
            EXPECT_EQ(meldungen, std::vector<std::string>{"Dokument wurde gedruckt."});
            const QStringList erwartet = alle.mid(von - 1, std::min<qsizetype>(bis, alle.size()) - von + 1);
            ASSERT_EQ(gedruckt.size(), erwartet.size());
            for (qsizetype i = 0; i < gedruckt.size(); ++i) {
                EXPECT_EQ(gedruckt[i].toStdString(), erwartet[i].toStdString());
                EXPECT_EQ(nummer(gedruckt[i]), QString::number(von + i));
            }
        }
        const QStringList keine = seitenVon(int(alle.size()) + 1, int(alle.size()) + 2);
        EXPECT_TRUE(keine.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_TRUE(meldungen[0].starts_with("Der Bericht wird nicht gedruckt: ")) << meldungen[0];
    }
}

// The pages of a report printed into a PDF file, each without its blank lines; a page's last line
// is its number.
QStringList gedruckteSeiten(const QString& pdf)
{
    QStringList seiten = ausfuehren("pdftotext", {"-layout", pdf, "-"}).split(QChar(u'\f'));
    seiten.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
    for (QString& s : seiten) s = s.trimmed();
    return seiten;
}

// "Drucken..." through the printer dialog's "In PDF-Datei drucken" prints what the dialog offers:
// the pages "von … bis …", the copies and "Umgekehrt", each page with its own number.
TEST_F(AuswertungTest, DruckdialogsSeitenExemplareUndReihenfolgeWerdenGedruckt)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) FAIL() << "pdftotext fehlt: ./test installiert poppler-utils";
    frmAuswertung f(nullptr);
    f.BerichtZeigen(lauf());
    f.show();
    const QString pdf = QString::fromStdString(ordner.str() + "kalkulation.pdf");
    const auto drucken = [&](testsupport::Druckwahl wahl) {
        meldungen.clear();
        QFile::remove(pdf);
        wahl.datei = pdf;
        testsupport::imModalenDialog<QPrintDialog>([wahl](QPrintDialog& d) { testsupport::druckdialogAusfuellen(d, wahl); });
        f.Command2_Click();
        EXPECT_EQ(meldungen, std::vector<std::string>{"Dokument wurde gedruckt."});
        return gedruckteSeiten(pdf);
    };
    const QStringList alle = drucken({});
    ASSERT_GE(alle.size(), 2);
    const int n = int(alle.size());
    const struct {
        testsupport::Druckwahl wahl;
        std::vector<int> seiten; // counted from 1
    } faelle[] = {
        {{"", 0, 0, 2, false}, {}}, // every page twice: filled in below
        {{"", 0, 0, 1, true}, {}},  // every page, last first: filled in below
        {{"", 1, 2, 2, true}, {2, 1, 2, 1}},
    };
    for (const auto& fall : faelle) {
        std::vector<int> erwartet = fall.seiten;
        if (erwartet.empty())
            for (int k = 0; k < fall.wahl.exemplare; ++k)
                for (int s = 1; s <= n; ++s) erwartet.push_back(fall.wahl.umgekehrt ? n + 1 - s : s);
        SCOPED_TRACE(testing::PrintToString(erwartet));
        QStringList erwarteteSeiten;
        for (const int s : erwartet) erwarteteSeiten << alle[s - 1];
        EXPECT_EQ(drucken(fall.wahl), erwarteteSeiten);
    }
}

// "In PDF-Datei drucken" prints a PDF under a name ending in ".pdf", one typed without it getting
// it, and onto a PDF that is there it asks first, whichever name was typed (the printer dialog asks
// for the name as typed, the print for the name it writes): "Nein" leaves the file as it was and
// prints nothing, "Ja" prints the report into it.
TEST_F(AuswertungTest, DruckInEineVorhandenePdfDateiFragtVorher)
{
    frmAuswertung f(nullptr);
    f.BerichtZeigen(lauf());
    f.show();
    const auto pdf = ordner / "kalkulation.pdf";
    const struct {
        const char* getippt;
        bool druckdialogFragt; // else the print asks, once the dialog is closed
    } namen[] = {{"kalkulation.pdf", true}, {"kalkulation", false}};
    for (const auto& name : namen)
        for (const bool ja : {false, true}) {
            SCOPED_TRACE(std::string(name.getippt) + (ja ? ", Ja" : ", Nein"));
            meldungen.clear();
            testsupport::writeFile(pdf, "alt");
            QString frage;
            testsupport::imModalenDialog<QPrintDialog>([&](QPrintDialog& d) {
                testsupport::imModalenDialog<QMessageBox>([&](QMessageBox& box) {
                    frage = box.text();
                    box.button(ja ? QMessageBox::Yes : QMessageBox::No)->click();
                    if (!ja && name.druckdialogFragt) // back in the printer dialog, which is left
                        testsupport::imModalenDialog<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
                });
                testsupport::druckdialogAusfuellen(d, {QString::fromStdString(ordner.str() + name.getippt)});
            });
            f.Command2_Click();
            EXPECT_TRUE(frage.contains("kalkulation.pdf")) << frage.toStdString();
            EXPECT_FALSE(std::filesystem::exists(ordner / "kalkulation")) << "a PDF without its ending";
            if (ja) {
                EXPECT_EQ(testsupport::readFile(pdf).substr(0, 5), "%PDF-");
                EXPECT_EQ(meldungen, std::vector<std::string>{"Dokument wurde gedruckt."});
            } else {
                EXPECT_EQ(testsupport::readFile(pdf), "alt");
                EXPECT_TRUE(meldungen.empty()) << meldungen.front();
            }
        }
}

// A calculation saved under a name without the ending ".rtf" gets it; one with it in any case
// keeps its name.
TEST_F(AuswertungTest, GespeicherteKalkulationHeisstRtf)
{
    namespace fs = std::filesystem;
    frmAuswertung f(nullptr);
    f.AddText("Segmente:\r\n", true, false);
    for (const auto& [gewaehlt, datei] : {std::pair("kalkulation", "kalkulation.rtf"), std::pair("Bericht.RTF", "Bericht.RTF"),
                                          std::pair("bericht.txt", "bericht.txt.rtf")}) {
        SCOPED_TRACE(gewaehlt);
        f.Speicherort = [&, gewaehlt = gewaehlt] { return (ordner / gewaehlt).string(); };
        f.Command3_Click();
        EXPECT_TRUE(fs::exists(ordner / datei));
        EXPECT_EQ(fs::exists(ordner / gewaehlt), std::string(gewaehlt) == datei);
        EXPECT_NE(testsupport::readFile(ordner / datei).find("{\\rtf"), std::string::npos);
    }
}

// A name typed in "Speichern..." is the file's name as typed: beside "Musterangebot.rtf", "Zur
// Post.rtf" and "Ordner/innen-b.rtf" the names "musterangebot", "zur post" and "Ordner\innen-b"
// make new files and change none of them; the question before a file is replaced names it; a blank
// name, a pattern and a name too long are refused in German and write nothing.
TEST_F(AuswertungTest, EinGetippterNameIstDerNameDerDatei)
{
    frmAuswertung f(nullptr);
    f.AddText("Segmente:\r\n", true, false);
    testsupport::getippteNamenSpeichern(ordner / "namen", ".rtf", [&] { f.Command3_Click(); }, meldungen,
                                        "Datei wurde gespeichert.");
}

// "Speichern..." opens where the user's files are: at first in the documents folder, never in the
// working folder (the program's folder where the program is started as installed); then where
// the last calculation was saved, also after a restart.
TEST_F(AuswertungTest, SpeichernOeffnetImOrdnerDesBenutzers)
{
    const testsupport::Benutzerordner benutzer(ordner / "heim", ordner / "konfig", ordner / "programm");
    const auto speichern = [&](const std::filesystem::path& datei) {
        QString gezeigt;
        frmAuswertung f(nullptr);
        f.AddText("Segmente:\r\n", true, false);
        testsupport::dateidialogOrdner(gezeigt, datei);
        f.Command3_Click();
        return gezeigt.toStdString();
    };
    const auto abgelegt = ordner / "heim" / "Kalkulationen" / "kalkulation.rtf";
    std::filesystem::create_directories(abgelegt.parent_path());
    EXPECT_EQ(speichern(abgelegt), benutzer.dokumente.string());
    EXPECT_TRUE(std::filesystem::exists(abgelegt));
    EXPECT_EQ(speichern({}), abgelegt.parent_path().string());
    ProgrammzustandZuruecksetzen(); // the kept dialogs end as at the program's end
    EXPECT_EQ(speichern({}), abgelegt.parent_path().string()) << "after a restart";
}

// "Drucken..." proposes a PDF file ("Ausgabedatei") in the user's documents folder, never in the
// home or working folder Qt proposes, and its "…" opens there; then where the last calculation was
// written, printed into a file or saved, also after a restart.
TEST_F(AuswertungTest, DruckInEineDateiOeffnetImOrdnerDesBenutzers)
{
    const testsupport::Benutzerordner benutzer(ordner / "heim", ordner / "konfig", ordner / "heim" / "programm");
    // What the printer dialog proposed and the folder its "…" showed (testsupport::druckdialogOrdner).
    const auto drucken = [&](const std::filesystem::path& datei) {
        frmAuswertung f(nullptr);
        f.AddText("Segmente:\r\n", true, false);
        f.show();
        std::pair<std::string, std::string> gesehen;
        testsupport::druckdialogOrdner(gesehen, datei);
        f.Command2_Click();
        return gesehen;
    };
    const std::string dokumente = benutzer.dokumente.string();
    const auto abgelegt = ordner / "heim" / "Kalkulationen" / "kalkulation.pdf";
    std::filesystem::create_directories(abgelegt.parent_path());
    EXPECT_EQ(drucken(abgelegt), std::make_pair(dokumente, dokumente));
    EXPECT_EQ(testsupport::readFile(abgelegt).rfind("%PDF", 0), 0u);
    const std::string kalkulationen = abgelegt.parent_path().string();
    EXPECT_EQ(drucken({}), std::make_pair(kalkulationen, kalkulationen));
    ProgrammzustandZuruecksetzen(); // the kept dialogs end as at the program's end
    EXPECT_EQ(drucken({}), std::make_pair(kalkulationen, kalkulationen)) << "after a restart";
}

// Cancelling the printer dialog prints nothing and says nothing; a file that cannot be written
// is reported.
TEST_F(AuswertungTest, AbbruchUndUnschreibbareDatei)
{
    frmAuswertung f(nullptr);
    f.AddText("Segmente:\r\n", true, false);
    bool gefragt = false;
    f.DruckerWaehlen = [&](QPrinter&) { return gefragt = true, false; };
    f.Command2_Click();
    EXPECT_TRUE(gefragt);
    EXPECT_TRUE(meldungen.empty());
    f.Speicherort = [&] { return ordner.str() + "fehlt/kalkulation.rtf"; };
    f.Command3_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("nicht gespeichert"), std::string::npos);
}

// A save that fails says why, from the system's answer, in German: the folder is gone, or it may
// not be written. A folder of the name chosen is said at once, never offered for replacing.
TEST_F(AuswertungTest, EinMisslungenesSpeichernNenntDenGrund)
{
    frmAuswertung f(nullptr);
    f.AddText("Segmente:\r\n", true, false);
    testsupport::speichernMisslingt(ordner.path(), ".rtf", [&](const std::string& gewaehlt) {
        f.Speicherort = [gewaehlt] { return gewaehlt; };
        f.Command3_Click();
    }, meldungen);
}

// Printing to a file, as the printer dialog offers, puts a plain file in place of a link at the
// name and leaves what the link points at; a folder that cannot be written is reported, not
// called printed, and gets no file.
TEST_F(AuswertungTest, DruckInEineDateiErsetztEinenLinkUndMeldetEinenGesperrtenOrdner)
{
    namespace fs = std::filesystem;
    frmAuswertung f(nullptr);
    f.AddText("Segmente:\r\n", true, false);
    fs::path ziel = ordner / "kalkulation.pdf";
    f.DruckerWaehlen = [&](QPrinter& drucker) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(ziel.string()));
        return true;
    };
    {
        const testsupport::Linkfalle falle({ziel});
        f.Command2_Click();
        EXPECT_TRUE(falle.unberuehrt());
    }
    EXPECT_FALSE(fs::is_symlink(ziel));
    EXPECT_EQ(testsupport::readFile(ziel).substr(0, 5), "%PDF-");
    EXPECT_EQ(meldungen, std::vector<std::string>{"Dokument wurde gedruckt."});

    meldungen.clear();
    const fs::path gesperrt = ordner / "gesperrt";
    fs::create_directory(gesperrt);
    fs::permissions(gesperrt, fs::perms::owner_read | fs::perms::owner_exec);
    ziel = gesperrt / "kalkulation.pdf";
    testsupport::alsGewoehnlicherBenutzer({gesperrt}, [&] { f.Command2_Click(); });
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("konnte nicht geschrieben werden"), std::string::npos) << meldungen[0];
    EXPECT_FALSE(fs::exists(ziel));
}

// The notes under the sums of an incomplete report are read whole in the window: every line of the
// box fits its width, none runs past the edge.
TEST_F(AuswertungTest, HinweiseUnterDenSummenPassenInsFenster)
{
    einstellungen("[Unterbauten]\nverwenden=1\nFaktor=1\n[Profil]\nverwenden=1\nFaktor=1\n[MwSt]\nProzent=19\n");
    wg.Profilsystem = "Holz-Alu 99 Passivhaus";
    quellen.positionen[3] = {"Dreiteiliges Fenster, Felder nach Maß mit Oberlicht und Sprossen", 2400, 1500, 0, false};
    frmAuswertung f(nullptr);
    f.BerichtZeigen(lauf());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Text1->moveCursor(QTextCursor::End); // the picture shows the notes
    f.grab().save(testsupport::ablage("auswertung_hinweise.png"));
    EXPECT_EQ(f.size(), QSize(697, 471));
    ASSERT_NE(f.Text1->toPlainText().indexOf("Achtung"), -1);
    const QTextDocument& doc = *f.Text1->document();
    const qreal platz = f.Text1->viewport()->width() - 2 * doc.documentMargin();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        ASSERT_TRUE(b.layout());
        // No line wraps: a paragraph has the lines the report gave it.
        EXPECT_EQ(b.layout()->lineCount(), b.text().count(QChar::LineSeparator) + 1) << b.text().toStdString();
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            EXPECT_LE(b.layout()->lineAt(i).naturalTextWidth(), platz) << b.text().toStdString();
    }
}

TEST_F(AuswertungTest, Bildschirmfoto)
{
    frmAuswertung f(nullptr);
    f.BerichtZeigen(lauf());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.grab().save(testsupport::ablage("auswertung.png"));
}
