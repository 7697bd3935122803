// The program's messages fit the screen: a message as long as the list of hundreds of templates a
// start brought back keeps the box on the screen with its button in reach, shows its first
// paragraph (cut where it is long) above the whole text in the opened detail area, which is as
// high as a good part of the screen, not a peephole of a few lines; a short one shows as it is.
#include "ui/common/Meldungsbox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

TEST(Meldungsbox, EineLangeMeldungPasstAufDenBildschirm)
{
    const QString unten = QStringLiteral("\n\nDie ganze Meldung steht im Feld darunter.");
    QString eineZeile = QStringLiteral("Das Löschen von Vorlagen wurde beim letzten Mal nicht fertig.\nWieder da: ");
    for (int n = 0; n < 300; ++n) eineZeile += QStringLiteral("\"Kunden/Vorlage %1.wiv\", ").arg(n);
    const QString erster = QStringLiteral("Vorlagen, die beim Löschen beiseitegelegt wurden: 1800 liegen noch beiseite.");
    QString vieleZeilen = erster;
    for (int n = 0; n < 1800; ++n) vieleZeilen += QStringLiteral("\nNoch beiseite: \"Kunden/Vorlage %1.wiv\".").arg(n);
    const QString langerAnfang = QString(500, QChar('x')) + vieleZeilen;
    const struct {
        QString text, kopf; // kopf: the box's own text; empty where the text shows as it is
    } faelle[] = {
        {QStringLiteral("Kurz."), {}},
        {eineZeile, QStringLiteral("Das Löschen von Vorlagen wurde beim letzten Mal nicht fertig.") + unten},
        {vieleZeilen, erster + unten},
        {langerAnfang, QString(400, QChar('x')) + QStringLiteral(" …") + unten},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kopf.left(60).toStdString());
        bool gesehen = false;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            takt.stop();
            gesehen = true;
            const QRect frei = box->screen()->availableGeometry();
            EXPECT_TRUE(frei.contains(box->frameGeometry()))
                << box->frameGeometry().height() << " px high on " << frei.height() << " px";
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(frei.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
            if (fall.kopf.isEmpty()) {
                EXPECT_EQ(box->text().toStdString(), fall.text.toStdString());
                EXPECT_TRUE(box->detailedText().isEmpty());
            } else {
                EXPECT_EQ(box->text().toStdString(), fall.kopf.toStdString());
                EXPECT_EQ(box->detailedText().size(), fall.text.size());
                EXPECT_TRUE(box->detailedText() == fall.text);
                const auto* feld = box->findChild<QTextEdit*>();
                ASSERT_NE(feld, nullptr);
                EXPECT_TRUE(feld->isVisible()) << "the detail area is opened";
                EXPECT_TRUE(feld->toPlainText() == fall.text);
                // A list of many lines shows a good part of them at once.
                const int zeile = QFontMetrics(feld->font()).lineSpacing();
                EXPECT_GE(feld->viewport()->height(), 20 * zeile) << feld->viewport()->height() << " px, " << zeile << " px a line";
            }
            ok->click();
        });
        takt.start(10);
        Meldungsbox::Zeigen(nullptr, QMessageBox::Warning, QStringLiteral("Vorlagen"), fall.text);
        EXPECT_TRUE(gesehen);
    }
}
