#pragma once
// A widget table's view of a Gitter that lives elsewhere: the grid stays the one truth, the model
// only reads it and writes a cell edited in place back into it. Gitter row 0 is the header row
// and becomes the table's horizontal header; Gitter row r is the table's row r - 1.
//
// Gitter has no signals: whoever changed the grid calls Neu(), which lays the table out anew
// (columns of width 0 are hidden, widths and alignments follow the grid) and puts the view's
// current cell on the grid's Row/Col without letting the view report a selection change.
#include <QAbstractTableModel>

#include <functional>

class Gitter;
class QTableView;

class GitterModell : public QAbstractTableModel {
    Q_OBJECT
public:
    GitterModell(Gitter& gitter, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Gitter row of the highlighted row (0: none); its cells from column 2 on are shown grey.
    void MarkierungSetzen(std::function<int()> markierteZeile) { markiert_ = std::move(markierteZeile); }

    // The grid changed: the table and the view show it anew, the view's current cell is the
    // grid's Row/Col.
    void Neu(QTableView* ansicht);
    // The view's current cell becomes the grid's Row/Col (data rows only).
    void AktuelleZelleUebernehmen(const QModelIndex& index);

    static int GitterZeile(const QModelIndex& index) { return index.row() + 1; }

private:
    Gitter& gitter_;
    std::function<int()> markiert_;
};
