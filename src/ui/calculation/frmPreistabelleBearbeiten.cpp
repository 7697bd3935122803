/*
 * Edits one price table in place. laden reads the grid from the database into Grid1, whose cells
 * are read-only items, and every change goes through the single line edit Text1 laid over the
 * current cell. currentCellChanged drives the cycle: Grid1_LeaveCell commits the text of the cell
 * in offen_, then Grid1_EnterCell opens the editor on the new current cell. The flag Auto silences
 * both while the code itself rebuilds the grid or moves the current cell. Each button that does so
 * commits the open cell, sets Auto, does its work, clears Auto and reopens the editor. "OK"
 * commits, checks the whole grid through Preisgitter and writes it back over the connection opened
 * in laden.
 */
#include "ui/calculation/frmPreistabelleBearbeiten.h"

#include "calculation/Preistabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/TalvError.h"
#include "ui/common/frmGemeinsam.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string tr_(const char* text) { return Funktionen::Uebersetze(text); }

// Background of the header row and column, set once when a cell item is made; later text changes
// leave it as it is.
const QColor kKopfGrau(150, 150, 150);
constexpr int kZeilenhoehe = 285; // twips

// The diagonal between "BREITE" and "HÖHE" in the top left corner, framed by two short lines.
class Eckenlinien : public QWidget {
public:
    using QWidget::QWidget;
protected:
    // The diagonal runs from corner to corner, and two five-pixel strokes meet at its lower right
    // end to close it off as a right angle.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawLine(0, 0, width() - 1, height() - 1);
        p.drawLine(width() - 1, height() - 1, width() - 1, height() - 6);
        p.drawLine(width() - 1, height() - 1, width() - 6, height() - 1);
    }
};

} // namespace

frmPreistabelleBearbeiten::frmPreistabelleBearbeiten(QWidget* owner, const std::string& preistabelle,
                                                     const std::string& preistabellenName)
    : QDialog(owner), Preistabelle(preistabelle), PreistabellenName(preistabellenName)
{
    setObjectName(QStringLiteral("frmPreistabelleBearbeiten"));
    setFont(frmGemeinsam::msSansSerif(8.25));
    frmGemeinsam::festerRahmen(this, 9600, 6600);
    steuerelementeErzeugen();
    laden();
}

frmPreistabelleBearbeiten::~frmPreistabelleBearbeiten() = default;

void frmPreistabelleBearbeiten::steuerelementeErzeugen()
{
    using frmGemeinsam::beschriftung;
    using frmGemeinsam::knopf;
    Label3 = beschriftung(this, "Label3", QStringLiteral("BREITE"), 1110, 210, 900, 255);
    Label4 = beschriftung(this, "Label4", QStringLiteral("HÖHE"), 120, 540, 600, 255);
    auto* linien = new Eckenlinien(this);
    linien->setObjectName(QStringLiteral("Line1"));
    frmGemeinsam::platziere(linien, 660, 120, 420, 360);
    Label2 = beschriftung(this, "Label2", QStringLiteral("Spalten:"), 3900, 150, 900, 255);
    Command4 = knopf(this, "Command4", QStringLiteral("-"), 4800, 90, 375, 330);
    Command3 = knopf(this, "Command3", QStringLiteral("+"), 5220, 90, 375, 330);
    Label1 = beschriftung(this, "Label1", QStringLiteral("Zeilen:"), 120, 1500, 900, 255);
    Command2 = knopf(this, "Command2", QStringLiteral("-"), 120, 1800, 375, 330);
    Command1 = knopf(this, "Command1", QStringLiteral("+"), 540, 1800, 375, 330);
    Grid1 = frmGemeinsam::steuerelement<QTableWidget>(this, "Grid1", 1080, 480, 8400, 5160);
    Label5 = beschriftung(this, "Label5",
                          QStringLiteral("Hinweis: Bei Zwischenmaßen wird der nächsthöhere Rasterpreis genommen."), 120,
                          5790, 6600, 255);
    Command5 = knopf(this, "Command5", QStringLiteral("OK"), 6960, 6120, 1215, 375);
    Command6 = knopf(this, "Command6", QStringLiteral("Abbrechen"), 8280, 6120, 1215, 375);

    // With both headers hidden, the widths and heights live in ordinary row 0 and column 0, shaded
    // grey by zelleSetzen.
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setMinimumSectionSize(1);
    Grid1->verticalHeader()->setDefaultSectionSize(frmGemeinsam::px(kZeilenhoehe));
    Grid1->horizontalHeader()->setDefaultSectionSize(72);
    // Cells never edit themselves; every change passes through Text1, so its checks and the leave
    // and enter cycle are the way text gets into a cell.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A child of the viewport, so the rectangle from visualItemRect, which is in viewport
    // coordinates, places it exactly over its cell.
    Text1 = new QLineEdit(Grid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setFrame(false);
    Text1->hide();
    // Key presses reach eventFilter before Text1 handles them, which lets the arrows, Enter, Tab
    // and Escape act on the grid.
    Text1->installEventFilter(this);
    editor_.feld = Text1;
    // textEdited fires only for typing, not for the editor being filled in Grid1_EnterCell, so
    // only user input marks it edited and rechecks it; an empty reason means the text fits and
    // also clears the tooltip.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!offen_) return;
        editor_.bearbeitet = true;
        const auto art = Preisgitter::ArtVon(offen_->first, offen_->second);
        const std::string grund = Preisgitter::Grund(art, text.toStdString());
        editor_.Pruefen(grund.empty());
        Text1->setToolTip(q(grund));
    });

    connect(Command1, &QPushButton::clicked, this, &frmPreistabelleBearbeiten::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPreistabelleBearbeiten::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPreistabelleBearbeiten::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmPreistabelleBearbeiten::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmPreistabelleBearbeiten::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmPreistabelleBearbeiten::Command6_Click);
    // offen_ still names the old cell when this fires, so leaving must come first and commit the
    // old cell's text before entering fills the editor from the new one.
    connect(Grid1, &QTableWidget::currentCellChanged, this, [this] {
        Grid1_LeaveCell();
        Grid1_EnterCell();
    });
    // Scrolling moves the cell away from under the editor, whose geometry stays fixed, so the open
    // cell is committed and the editor hidden instead.
    for (auto* leiste : {Grid1->horizontalScrollBar(), Grid1->verticalScrollBar()})
        connect(leiste, &QScrollBar::valueChanged, this, &frmPreistabelleBearbeiten::Grid1_LeaveCell);
}

void frmPreistabelleBearbeiten::laden()
{
    // Auto keeps the current cell set below from opening the editor; the editor first opens when
    // the dialog becomes active, through changeEvent.
    Auto = true;
    frmGemeinsam::uebersetzeFenster(this);
    setWindowTitle(q(tr_("Talvenor - Preistabelle editieren") + "  [" + PreistabellenName + "]"));
    // The fallback when no table name is given or reading fails: two rows of two empty cells, one
    // header pair and one price.
    Preisgitter::Gitter gitter{{"", ""}, {"", ""}};
    if (!Preistabelle.empty()) {
        try {
            con_ = FeDiFunktionen::Verbindung(TALVDeklarationen::PfadUnterbau);
            gitter = Preistabellen::GitterLesen(*con_, Preistabelle);
            // Set only after a successful read; while it stays false, "OK" closes with reject and
            // writes nothing.
            geladen_ = true;
        } catch (const TalvError& e) {
            Meldung::Zeigen(e.description);
        }
    }
    gitter[0][0] = tr_("Maße in mm");
    // A grid of only the width row gains an empty row of the same length, so there is a data row
    // for the editor to start on.
    if (gitter.size() < 2) gitter.push_back(std::vector<std::string>(gitter[0].size()));
    Grid1->setRowCount(int(gitter.size()));
    Grid1->setColumnCount(int(gitter[0].size()));
    for (int r = 0; r < int(gitter.size()); ++r)
        for (int c = 0; c < int(gitter[r].size()); ++c) zelleSetzen(r, c, gitter[r][c]);
    Grid1->setColumnWidth(0, 96);
    // Row 1, column 1 is the first price cell; aktuelleZelle clamps it if the grid is smaller.
    aktuelleZelle(1, 1);
    Auto = false;
}

void frmPreistabelleBearbeiten::zelleSetzen(int zeile, int spalte, const std::string& text)
{
    // Items are made on first use, so flags, shade and alignment are set once and only the text
    // changes after that.
    auto* item = Grid1->item(zeile, spalte);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (zeile == 0 || spalte == 0) item->setBackground(kKopfGrau);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid1->setItem(zeile, spalte, item);
    }
    item->setText(q(text));
    // A text the cell cannot hold shows as a refused box does.
    const bool gilt = (zeile == 0 && spalte == 0) || Preisgitter::Lesen(Preisgitter::ArtVon(zeile, spalte), text);
    // Clearing the foreground role returns a readable cell to the default text colour after it had
    // been shown as refused.
    if (gilt) item->setData(Qt::ForegroundRole, QVariant());
    else item->setForeground(Pruefbox::Farbe(Pruefbox::Pruefung::Ungueltig, Grid1));
}

std::string frmPreistabelleBearbeiten::zellText(int zeile, int spalte) const
{
    const auto* item = Grid1->item(zeile, spalte);
    return item ? item->text().toStdString() : std::string();
}

Preisgitter::Gitter frmPreistabelleBearbeiten::Gitter() const
{
    Preisgitter::Gitter g(Grid1->rowCount(), std::vector<std::string>(Grid1->columnCount()));
    for (int r = 0; r < Grid1->rowCount(); ++r)
        for (int c = 0; c < Grid1->columnCount(); ++c) g[r][c] = zellText(r, c);
    return g;
}

void frmPreistabelleBearbeiten::aktuelleZelle(int zeile, int spalte)
{
    // Clamped to the grid, so a position remembered before a removal lands on the new last row or
    // column: row 4 of a grid now 4 rows long becomes row 3.
    Grid1->setCurrentCell(std::clamp(zeile, 0, Grid1->rowCount() - 1), std::clamp(spalte, 0, Grid1->columnCount() - 1));
}

void frmPreistabelleBearbeiten::Grid1_EnterCell()
{
    const int r = Grid1->currentRow(), c = Grid1->currentColumn();
    // The corner holds only the caption and is never edited; a row or column of -1 means the grid
    // has no current cell.
    if (Auto || r < 0 || c < 0 || (r == 0 && c == 0)) return;
    offen_ = {r, c};
    const std::string text = zellText(r, c);
    editor_.Fuellen(q(text));
    // A cell already holding an unreadable text reopens with the editor marked refused, as it was
    // left.
    if (!Preisgitter::Lesen(Preisgitter::ArtVon(r, c), text)) editor_.Zeigen(Pruefbox::Pruefung::Ungueltig);
    Text1->setGeometry(Grid1->visualItemRect(Grid1->item(r, c)));
    Text1->show();
    Text1->setFocus();
    Text1->selectAll();
}

void frmPreistabelleBearbeiten::Grid1_LeaveCell()
{
    // offen_, not the current cell, names where the text goes, because the current cell has
    // already moved by the time this runs.
    if (Auto || !offen_) return;
    const auto [r, c] = *offen_;
    // Reset before the focus change and hide below, so any nested call returns at once and the
    // text is committed only once.
    offen_.reset();
    const std::string text = Text1->text().toStdString();
    // Hiding the focused editor would hand the focus on as Tab does, and the grid's own Tab
    // moves its current cell: the grid takes the focus first, so hiding moves nothing.
    if (Text1->hasFocus()) Grid1->setFocus(Qt::OtherFocusReason);
    Text1->hide();
    // If the row or column was removed while the editor was open, the cell no longer exists and
    // the text is dropped.
    if (r >= Grid1->rowCount() || c >= Grid1->columnCount()) return;
    const auto v = Preisgitter::ZelleVerlassen(text, Preisgitter::ArtVon(r, c));
    zelleSetzen(r, c, v.text);
    if (v.piepen) QApplication::beep();
}

void frmPreistabelleBearbeiten::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Opens the editor whenever the dialog gains activation with none open, which is also how it
    // first appears after laden.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !offen_) Grid1_EnterCell();
}

bool frmPreistabelleBearbeiten::pfeilTaste(int taste)
{
    Preisgitter::Pfeil pfeil;
    switch (taste) {
    case Qt::Key_Up: pfeil = Preisgitter::Pfeil::Hoch; break;
    case Qt::Key_Down: pfeil = Preisgitter::Pfeil::Runter; break;
    case Qt::Key_Left: pfeil = Preisgitter::Pfeil::Links; break;
    case Qt::Key_Right: pfeil = Preisgitter::Pfeil::Rechts; break;
    default: return false;
    }
    const int laenge = int(Text1->selectedText().size());
    // The caret position with length 0 when nothing is selected; together with the text length,
    // PfeilZiel uses it to judge whether the arrow leaves the text at an edge.
    const int start = Text1->hasSelectedText() ? Text1->selectionStart() : Text1->cursorPosition();
    const auto ziel = Preisgitter::PfeilZiel(pfeil, Grid1->currentRow(), Grid1->currentColumn(), Grid1->rowCount(),
                                             Grid1->columnCount(), start, laenge, int(Text1->text().size()));
    if (!ziel) return false;
    Grid1->setCurrentCell(ziel->first, ziel->second);
    return true;
}

bool frmPreistabelleBearbeiten::eventFilter(QObject* o, QEvent* e)
{
    if (o != Text1 || e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (pfeilTaste(k->key())) return true;
    // An arrow that does not move the current cell stays in the box: Left and Right move the
    // caret, Up and Down do nothing (the grid would otherwise take them, corner included).
    const bool markieren = k->modifiers() & Qt::ShiftModifier;
    switch (k->key()) {
    case Qt::Key_Left: Text1->cursorBackward(markieren); return true;
    case Qt::Key_Right: Text1->cursorForward(markieren); return true;
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter takes the text into its cell as leaving it would and stays on the cell; a text the
        // cell cannot hold is named, with why, once until the user types again.
        const std::string text = Text1->text().toStdString();
        // The reason is taken before Grid1_LeaveCell resets offen_ and commits the text.
        const std::string grund = offen_ ? Preisgitter::Grund(Preisgitter::ArtVon(offen_->first, offen_->second), text) : "";
        const bool melden = editor_.Abschliessen() == Pruefbox::Abschluss::Melden && !grund.empty();
        // Leave commits and hides, then enter reopens on the unchanged current cell, so Enter
        // commits without moving.
        Grid1_LeaveCell();
        Grid1_EnterCell();
        if (melden) Meldung::Zeigen(tr_("Der Wert '") + text + "' " + grund + ".");
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Tab takes the text into its cell and moves on to the next cell, row by row; Shift+Tab
        // back. The focus stays in the grid.
        const auto ziel = Preisgitter::TabZiel(k->key() == Qt::Key_Tab && !markieren, Grid1->currentRow(),
                                               Grid1->currentColumn(), Grid1->rowCount(), Grid1->columnCount());
        if (ziel) Grid1->setCurrentCell(ziel->first, ziel->second);
        else QApplication::beep();
        return true;
    }
    case Qt::Key_Escape:
        // It does not close the editor past its cell.
        QApplication::beep();
        return true;
    default: return false;
    }
}

void frmPreistabelleBearbeiten::zeileAnfuegen()
{
    const int r = Grid1->rowCount();
    Grid1->insertRow(r);
    Grid1->setRowHeight(r, frmGemeinsam::px(kZeilenhoehe));
    std::vector<std::string> hoehen;
    // The old row count is the new row's index, so rows 1 to r-1 hold the existing heights: with r
    // of 4, rows 1 to 3 feed NeuesMass.
    for (int i = 1; i < r; ++i) hoehen.push_back(zellText(i, 0));
    zelleSetzen(r, 0, Preisgitter::NeuesMass(hoehen));
    for (int c = 1; c < Grid1->columnCount(); ++c) zelleSetzen(r, c, Preisgitter::LeererPreis());
}

void frmPreistabelleBearbeiten::spalteAnfuegen()
{
    const int c = Grid1->columnCount();
    Grid1->insertColumn(c);
    std::vector<std::string> breiten;
    // Likewise the widths in row 0 from column 1 onward give the new column's measure; its width
    // in pixels is the grid's default.
    for (int i = 1; i < c; ++i) breiten.push_back(zellText(0, i));
    zelleSetzen(0, c, Preisgitter::NeuesMass(breiten));
    for (int r = 1; r < Grid1->rowCount(); ++r) zelleSetzen(r, c, Preisgitter::LeererPreis());
}

void frmPreistabelleBearbeiten::Command1_Click()
{
    Grid1_LeaveCell();
    // Auto keeps the insertion and the restored current cell from opening the editor on a
    // half-built row; it reopens once the row is filled.
    Auto = true;
    const int r = Grid1->currentRow(), c = Grid1->currentColumn();
    zeileAnfuegen();
    aktuelleZelle(r, c);
    Auto = false;
    Grid1_EnterCell();
}

void frmPreistabelleBearbeiten::Command3_Click()
{
    Grid1_LeaveCell();
    Auto = true;
    const int r = Grid1->currentRow(), c = Grid1->currentColumn();
    spalteAnfuegen();
    aktuelleZelle(r, c);
    Auto = false;
    Grid1_EnterCell();
}

// Removes the last row or column; one data row and one width column always stay.
void frmPreistabelleBearbeiten::entfernen(bool zeile)
{
    // Fewer than 3 means only the header and one data row or column remain, and those are kept:
    // row "-" does nothing on a grid of 2 rows.
    if ((zeile ? Grid1->rowCount() : Grid1->columnCount()) < 3) return;
    const int r = Grid1->currentRow(), c = Grid1->currentColumn();
    Grid1_LeaveCell();
    Auto = true;
    if (zeile) Grid1->removeRow(Grid1->rowCount() - 1);
    else Grid1->removeColumn(Grid1->columnCount() - 1);
    aktuelleZelle(r, c);
    Auto = false;
    Grid1_EnterCell();
}

void frmPreistabelleBearbeiten::Command2_Click() { entfernen(true); }
void frmPreistabelleBearbeiten::Command4_Click() { entfernen(false); }

void frmPreistabelleBearbeiten::Command5_Click()
{
    // Commits the open cell so Gitter() includes what was typed.
    Grid1_LeaveCell();
    // Without a loaded table there is nothing to write back; the dialog closes as if cancelled.
    if (!geladen_) return reject();
    // A refused cell is named and becomes the current one, the editor open on it.
    if (const Preisgitter::Befund b = Preisgitter::Untersuchen(Gitter()); !b.Meldung.empty()) {
        Meldung::Zeigen(b.Meldung);
        // Setting the cell already reopens the editor through currentCellChanged; the call below
        // covers a finding with no cell, or one on the cell already current.
        if (b.Zeile >= 0) Grid1->setCurrentCell(b.Zeile, b.Spalte);
        Grid1_EnterCell();
        return;
    }
    // Keeps activation changes during the write from opening the editor.
    Auto = true;
    try {
        Preistabellen::GitterSchreiben(*con_, Preistabelle, Gitter());
    } catch (const TalvError& e) {
        // Cleared before the message so the editor can reopen; the dialog stays open with the grid
        // as it was.
        Auto = false;
        Meldung::Zeigen(e.description);
        Grid1_EnterCell();
        return;
    }
    Auto = false;
    accept();
}

void frmPreistabelleBearbeiten::Command6_Click() { reject(); }
