#include "ui/calculation/frmAuswertung.h"

#include "calculation/Berichtsdokument.h"
#include "calculation/Preiskalkulation.h"
#include "core/Dialogordner.h"
#include "core/FunktionenUebersetzung.h"
#include "platform/common/ErrorText.h"
#include "platform/reportview/Dateidialog.h"
#include "platform/reportview/Dateidruck.h"
#include "platform/reportview/Druckerwahl.h"
#include "platform/rtf/RtfFile.h"
#include "core/Meldung.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/Speichername.h"
#include "ui/common/frmGemeinsam.h"

#include <QFileDialog>
#include <QFrame>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using frmGemeinsam::knopf;
using frmGemeinsam::uebersetzt;

namespace {

QFont berichtsschrift()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(9.75);
    return f;
}

void hinweis(const std::string& text) { Meldung::Zeigen(text, Funktionen::Uebersetze("Hinweis")); }

} // namespace

frmAuswertung::frmAuswertung(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAuswertung"));
    setWindowTitle(QStringLiteral("Talvenor  -  Kalkulation"));
    frmGemeinsam::festerRahmen(this, 10455, 7065);
    frmGemeinsam::startfensterIcon(this);

    Text1 = frmGemeinsam::steuerelement<QTextEdit>(this, "Text1", 0, 0, 10395, 6495);
    Text1->setAcceptRichText(false);
    Text1->setLineWrapMode(QTextEdit::NoWrap);
    Text1->document()->setDefaultFont(berichtsschrift());
    Text1->setFont(berichtsschrift());

    auto* linie = frmGemeinsam::steuerelement<QFrame>(this, "Line1", 60, 6585, 10320, 30);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);

    Command3 = knopf(this, "Command3", QStringLiteral("Speichern..."), 60, 6660, 1095, 375);
    Command2 = knopf(this, "Command2", QStringLiteral("Drucken..."), 1200, 6660, 1095, 375);
    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 9300, 6660, 1095, 375);
    connect(Command1, &QPushButton::clicked, this, &frmAuswertung::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAuswertung::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAuswertung::Command3_Click);

    Speicherort = [this] {
        // A kept dialog: one destroyed would bring Qt's dialog settings to the disk on the
        // window's thread each time it closed. It opens where the last calculation was saved, in
        // this run or an earlier one, at first in the user's documents folder.
        const platform::reportview::Dateidialog dialog(QStringLiteral("KalkulationSpeichern"), this,
                                                       QString::fromStdString(Dialogordner::Start(Dialogordner::Kalkulation)));
        dialog->setWindowTitle(uebersetzt("Speicherort und Dateiname wählen..."));
        dialog->setNameFilter(QStringLiteral("Rich-Text (*.rtf)"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // The window asks before it replaces a file, once the name has its ending.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
        return dialog->exec() == QDialog::Accepted ? dialog.gewaehlteDatei().toStdString() : std::string();
    };
    DruckerWaehlen = [this](QPrinter& printer) {
        // A PDF file is proposed where the calculation was last written.
        QPrintDialog dialog(&printer, this);
        platform::reportview::ausgabedateiWoertlich(dialog, QString::fromStdString(Dialogordner::Start(Dialogordner::Kalkulation)));
        return dialog.exec() == QDialog::Accepted;
    };
    frmGemeinsam::uebersetzeFenster(this);
}

void frmAuswertung::AddText(const std::string& texti, bool bold, bool underlined)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(underlined);
    format.setForeground(Qt::black);
    QTextCursor ende(Text1->document());
    ende.movePosition(QTextCursor::End);
    // The report's line ends are "\r\n"; the box breaks lines at "\n".
    ende.insertText(QString::fromStdString(texti).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), format);
}

void frmAuswertung::Leeren() { Text1->clear(); }

// The pieces go in as one edit, drawn once; an amount with its reckoning, and the sums, each stay
// on one page when printed.
void frmAuswertung::BerichtZeigen(const Kalkulationsbericht& bericht)
{
    Leeren();
    Text1->setUpdatesEnabled(false);
    Berichtsdokument::Anhaengen(*Text1->document(), bericht.Stuecke);
    Text1->moveCursor(QTextCursor::Start); // the report is read from its top
    Text1->setUpdatesEnabled(true);
    Stueckliste = bericht.Stueckliste;
}

void frmAuswertung::Zeigen(QWidget* owner, const CWintergarten& wg)
{
    frmAuswertung fenster(owner);
    fenster.BerichtZeigen(Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg)));
    fenster.exec();
}

bool frmAuswertung::DruckenAuf(QPrinter& printer, QString& fehler) const
{
    QString passtNicht;
    const platform::report::Druckauswahl auswahl = platform::reportview::druckauswahl(printer);
    const bool gedruckt = platform::reportview::dateisicherDrucken(
        printer,
        [&] {
            // An amount stays on the page of its reckoning, the sums on one page.
            return Berichtsdokument::Drucken(*Text1->document(), printer, passtNicht, auswahl) &&
                   printer.printerState() != QPrinter::Error;
        },
        fehler);
    if (!gedruckt && fehler.isEmpty()) fehler = passtNicht;
    return gedruckt;
}

bool frmAuswertung::SpeichernAls(const std::string& datei, std::error_code* grund) const
{
    const std::error_code fehler = platform::rtf::writeFileWithReason(datei, *Text1->document());
    if (grund) *grund = fehler;
    return !fehler;
}

bool frmAuswertung::BerichtSpeichern(const Kalkulationsbericht& bericht, const std::string& datei,
                                     const std::function<void()>& zwischendurch)
{
    // The font the report box gives its document.
    QTextDocument dokument;
    dokument.setDefaultFont(berichtsschrift());
    Berichtsdokument::Anhaengen(dokument, bericht.Stuecke);
    return platform::rtf::writeFile(datei, dokument, zwischendurch);
}

void frmAuswertung::Command1_Click() { accept(); }

// The printer chosen in the dialog serves this print only. A PDF file it writes is named so.
void frmAuswertung::Command2_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!DruckerWaehlen || !DruckerWaehlen(printer) || !platform::reportview::pdfDateiKlaeren(printer, this)) return;
    Text1->selectAll();
    QString fehler;
    if (!DruckenAuf(printer, fehler)) {
        Meldung::Zeigen(fehler.isEmpty() ? Funktionen::Uebersetze("Das Dokument konnte nicht gedruckt werden.")
                                         : fehler.toStdString(),
                        "", Meldung::Art::Fehler);
        return;
    }
    if (const QString datei = platform::reportview::pdfAusgabedatei(printer); !datei.isEmpty())
        Dialogordner::Merken(Dialogordner::Kalkulation, datei.toStdString());
    hinweis(Funktionen::Uebersetze("Dokument wurde gedruckt."));
}

void frmAuswertung::Command3_Click()
{
    const std::string gewaehlt = Speicherort ? Speicherort() : std::string();
    if (gewaehlt.empty()) return;
    // The file is rich text, so it is named so, whatever ending the name chosen had, and the
    // question is about that file.
    const auto ziel = Speichername::Bestaetigt(gewaehlt, ".rtf", [this](const std::string& datei) {
        return Funktionen::JaNeinFrage(this, QString::fromStdString(Speichername::Ersetzenfrage(datei)), uebersetzt("Achtung!"));
    });
    if (!ziel) return;
    const std::string& datei = *ziel;
    if (std::error_code grund; !SpeichernAls(datei, &grund)) {
        Meldung::Zeigen(Funktionen::Uebersetze("Die Datei konnte nicht gespeichert werden:") + "\n" + datei + "\n" +
                            Funktionen::Uebersetze(platform::errorText(grund, platform::FileOperation::Write)),
                        "", Meldung::Art::Fehler);
        return;
    }
    Dialogordner::Merken(Dialogordner::Kalkulation, datei);
    hinweis(Funktionen::Uebersetze("Datei wurde gespeichert."));
}
