#include "ui/windowdialogs/GitterModell.h"

#include "offers/Gitter.h"
#include "ui/common/frmGemeinsam.h"

#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

namespace {

Qt::Alignment ausrichtung(Gitter::Ausrichtung a)
{
    switch (a) {
    case Gitter::Ausrichtung::Links: return Qt::AlignLeft | Qt::AlignTop;
    case Gitter::Ausrichtung::Rechts: return Qt::AlignRight | Qt::AlignTop;
    case Gitter::Ausrichtung::Standard: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The highlight of the selected sub-position.
const QColor Markierungsgrau(200, 200, 200);

} // namespace

GitterModell::GitterModell(Gitter& gitter, QObject* parent) : QAbstractTableModel(parent), gitter_(gitter) {}

int GitterModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, gitter_.Rows() - 1);
}

int GitterModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : gitter_.Cols(); }

QVariant GitterModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int zeile = GitterZeile(index), spalte = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(gitter_.TextMatrix(zeile, spalte));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ausrichtung(gitter_.ColAlignment(spalte)));
    case Qt::BackgroundRole:
        if (spalte >= 2 && markiert_ && markiert_() == zeile) return Markierungsgrau;
        return {};
    default:
        return {};
    }
}

QVariant GitterModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString::fromStdString(gitter_.TextMatrix(0, section));
}

void GitterModell::Neu(QTableView* ansicht)
{
    beginResetModel();
    endResetModel();
    if (!ansicht) return;
    for (int s = 0; s < gitter_.Cols(); ++s) {
        const int breite = gitter_.ColWidth(s);
        ansicht->setColumnHidden(s, breite <= 0);
        if (breite <= 0) continue;
        // A heading is read whole: its column is never narrower than the heading's text. A number
        // (the columns read from the right) is read whole too: a length of 1937 mm cut to "19…"
        // reads as another length. Texts read from the left keep their width and are cut.
        int noetig = std::max(frmGemeinsam::px(breite), ansicht->horizontalHeader()->sectionSizeHint(s));
        if (gitter_.ColAlignment(s) == Gitter::Ausrichtung::Rechts) {
            ansicht->resizeColumnToContents(s); // the widest of the heading and the values
            noetig = std::max(noetig, ansicht->columnWidth(s));
        }
        ansicht->setColumnWidth(s, noetig);
    }
    auto* auswahl = ansicht->selectionModel();
    const QSignalBlocker ruhe(auswahl);
    const QModelIndex aktuell = gitter_.Row() > 0 ? index(gitter_.Row() - 1, gitter_.Col()) : QModelIndex();
    auswahl->setCurrentIndex(aktuell, QItemSelectionModel::ClearAndSelect);
    if (aktuell.isValid()) ansicht->scrollTo(aktuell);
    // The blocked model did not tell the view: repaint the new current cell.
    ansicht->viewport()->update();
}

void GitterModell::AktuelleZelleUebernehmen(const QModelIndex& index)
{
    if (!index.isValid()) return;
    gitter_.SetRow(GitterZeile(index));
    gitter_.SetCol(index.column());
}
