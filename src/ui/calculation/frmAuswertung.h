#pragma once
// "Talvenor  -  Kalkulation": the priced report in a rich-text box, to print or to save as a
// rich-text file. The window only shows: the calculation builds the report (text pieces with
// their bold, and the groups kept on one page) and its document (Berichtsdokument) elsewhere.
//
// The report font is "Courier New" 9.75 pt, the name the saved file carries; on this system the
// font configuration draws it with the metric-compatible Liberation Mono, so the columns keep
// their width.
#include "calculation/Kalkulationsbericht.h"

#include <QDialog>

#include <functional>
#include <string>
#include <system_error>
#include <vector>

class CWintergarten;
class QPrinter;
class QPushButton;
class QString;
class QTextEdit;

class frmAuswertung : public QDialog {
    Q_OBJECT
public:
    explicit frmAuswertung(QWidget* owner);

    // Runs the calculation for wg with the program's settings and the current offer and shows
    // the window modally over owner.
    static void Zeigen(QWidget* owner, const CWintergarten& wg);

    // Shows a report: the report box starts empty and gets every piece; the parts list is kept.
    void BerichtZeigen(const Kalkulationsbericht& bericht);
    // The cumulated parts list of the report shown.
    std::vector<Stuecklisteneintrag> Stueckliste;

    // Appends texti at the end of the report and formats exactly that text: bold, underlined,
    // black. The report font applies to every piece.
    void AddText(const std::string& texti, bool bold, bool underlined);
    // Empties the report; each load of the window starts from an empty one.
    void Leeren();

    // Prints the report on printer at its resolution (no dialog, no message): the pages, copies
    // and order its dialog chose. A printer that writes to a file replaces the file only with the
    // complete print. False when the print failed; fehler then says why the report does not fit
    // the page or the file could not be written (empty when the printer failed).
    bool DruckenAuf(QPrinter& printer, QString& fehler) const;
    // Saves the whole report as rich text; false (file unchanged) when it cannot be written, grund
    // (where given) then says why.
    bool SpeichernAls(const std::string& datei, std::error_code* grund = nullptr) const;
    // Saves a report as the window saves it, without the window (the file a print reads): its
    // document alone, which nothing lays out for the screen. zwischendurch runs between two of its
    // paragraphs (writeRtf).
    static bool BerichtSpeichern(const Kalkulationsbericht& bericht, const std::string& datei,
                                 const std::function<void()>& zwischendurch = {});

    QTextEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

    // The choices of the two buttons, replaceable by tests: the file to save to ("" when
    // cancelled; the window adds the ending and asks before it replaces a file) and the printer
    // dialog (false when cancelled). The printer chosen serves this print only; the system's
    // default printer stays as it is.
    std::function<std::string()> Speicherort;
    std::function<bool(QPrinter&)> DruckerWaehlen;

public slots:
    void Command1_Click(); // "OK"
    void Command2_Click(); // "Drucken..."
    void Command3_Click(); // "Speichern..."
};
