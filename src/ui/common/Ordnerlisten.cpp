#include "ui/common/Ordnerlisten.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QSignalBlocker>
#include <QTreeView>

namespace Ordnerlisten {

void LaufwerkeFuellen(QComboBox* drive1)
{
    drive1->addItem(QDir::rootPath());
    if (QDir::homePath() != QDir::rootPath()) drive1->addItem(QDir::homePath());
}

QFileSystemModel* OrdnerbaumEinrichten(QTreeView* dir1)
{
    auto* modell = new QFileSystemModel(dir1->parent()); // outlives the view
    modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modell->setRootPath(QDir::rootPath());
    dir1->setModel(modell);
    dir1->setHeaderHidden(true);
    for (int spalte = 1; spalte < modell->columnCount(); ++spalte) dir1->hideColumn(spalte);
    return modell;
}

void OrdnerMarkieren(QTreeView* dir1, QFileSystemModel* modell, const QString& pfad)
{
    const QModelIndex i = modell->index(pfad);
    const QSignalBlocker still(dir1->selectionModel());
    if (i.isValid() && i != dir1->rootIndex()) {
        dir1->setCurrentIndex(i);
        dir1->scrollTo(i);
    } else {
        dir1->selectionModel()->clearCurrentIndex();
    }
}

int LaufwerkVon(const QComboBox* drive1, const QString& pfad)
{
    const QString heim = QDir::homePath();
    const bool darunter = pfad == heim || pfad.startsWith(heim.endsWith(QLatin1Char('/')) ? heim : heim + '/');
    const int eintrag = drive1->findText(heim);
    return darunter && eintrag >= 0 ? eintrag : 0;
}

} // namespace Ordnerlisten
