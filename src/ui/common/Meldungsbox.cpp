#include "ui/common/Meldungsbox.h"

#include "ui/common/frmGemeinsam.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace Meldungsbox {
namespace {

// The share of the screen's height a message's text may take: the rest is the box's frame, its
// icon's margin and its buttons.
constexpr double TextAnteil = 0.5;
// The width the box wraps a long text at, about: the box grows up to that before it wraps.
constexpr int Umbruchbreite = 500;
// The first paragraph shown above the detail area is cut at so many characters.
constexpr int KopfZeichen = 400;
// The share of the screen's height the opened detail area takes at most: Qt's own is some five
// lines high, which for a list of hundreds of names is a peephole.
constexpr double DetailAnteil = 0.4;

QScreen* bildschirm(const QWidget* owner)
{
    QScreen* s = owner ? owner->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

// The first paragraph of text, cut where it is long.
QString kopf(const QString& text)
{
    QString erster = text.section('\n', 0, 0);
    if (erster.size() > KopfZeichen) erster = erster.left(KopfZeichen) + QStringLiteral(" …");
    return erster;
}

// The detail area of box at its share of the screen s, wide enough for a name in quotes a line:
// its text, taller than half the screen, fills it.
void detailflaecheAufziehen(QMessageBox& box, const QScreen& s)
{
    auto* feld = box.findChild<QTextEdit*>();
    if (!feld) return;
    feld->setFixedHeight(int(s.availableGeometry().height() * DetailAnteil));
    feld->setMinimumWidth(Umbruchbreite);
}

} // namespace

void BildschirmgerechtMachen(QMessageBox& box)
{
    const QScreen* s = bildschirm(box.parentWidget());
    if (!s) return;
    const QString text = box.text();
    const int hoehe = QFontMetrics(box.font()).boundingRect(QRect(0, 0, Umbruchbreite, 0), Qt::TextWordWrap, text).height();
    if (hoehe <= s->availableGeometry().height() * TextAnteil) return;
    box.setText(kopf(text) + "\n\n" + frmGemeinsam::uebersetzt("Die ganze Meldung steht im Feld darunter."));
    // The detail area comes with a button of its own that opens it: the one button new then.
    const QList<QAbstractButton*> vorher = box.findChildren<QAbstractButton*>();
    box.setDetailedText(text);
    for (QAbstractButton* knopf : box.findChildren<QAbstractButton*>())
        if (!vorher.contains(knopf)) knopf->click();
    detailflaecheAufziehen(box, *s);
}

void Zeigen(QWidget* owner, QMessageBox::Icon icon, const QString& titel, const QString& text)
{
    QMessageBox box(icon, titel, text, QMessageBox::Ok, owner);
    BildschirmgerechtMachen(box);
    box.exec();
}

} // namespace Meldungsbox
