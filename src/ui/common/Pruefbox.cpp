#include "ui/common/Pruefbox.h"

#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QWidget>

void Pruefbox::Fuellen(const QString& text)
{
    {
        const QSignalBlocker sperre(feld);
        feld->setText(text);
    }
    bearbeitet = false;
    Zeigen(Pruefung::Keine);
}

void Pruefbox::Pruefen(bool gueltig)
{
    if (!gueltig) feld->setFocus(Qt::OtherFocusReason);
    Zeigen(gueltig ? Pruefung::Gueltig : Pruefung::Ungueltig);
}

void Pruefbox::Zeigen(Pruefung p)
{
    pruefung = p;
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Text, Farbe(p, feld->parentWidget()));
    feld->setPalette(farben);
}

QColor Pruefbox::Farbe(Pruefung p, const QWidget* umgebung)
{
    const QColor normal = umgebung ? umgebung->palette().color(QPalette::Text) : QPalette().color(QPalette::Text);
    return p == Pruefung::Ungueltig ? QColor(255, 0, 0) : p == Pruefung::Gueltig ? QColor(0, 0, 0) : normal;
}

Pruefbox::Abschluss Pruefbox::Abschliessen()
{
    if (!bearbeitet || pruefung == Pruefung::Keine) return Abschluss::Nichts;
    bearbeitet = false;
    return pruefung == Pruefung::Ungueltig ? Abschluss::Melden : Abschluss::Anwenden;
}
