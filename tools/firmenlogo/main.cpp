// talv_firmenlogo <output .bmp>: the demo company's logo, a conservatory's gable in the sun's
// colour beside the short company name, on white.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <iostream>

int main(int argc, char** argv)
{
    // Only the output path is taken; any other argument count prints the usage and exits with 2.
    if (argc != 2) {
        std::cerr << "Aufruf: talv_firmenlogo <Ausgabe.bmp>\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    // The gable occupies x 20 to 140 on the left of the 480 × 160 canvas, and the text starts at x
    // 165.
    QImage bild(480, 160, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);

    // the sun behind the gable
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 176, 36));
    // The sun's centre (80, 70) lies under the ridge at (80, 30), and its radius of 46 lifts its
    // top to y 24, so a rim shows above the roof.
    p.drawEllipse(QPointF(80, 70), 46, 46);
    // the gable: a glass front with a roof ridge and three mullions
    const QColor rahmen(38, 70, 110);
    p.setPen(QPen(rahmen, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(200, 225, 240, 170));
    QPainterPath giebel;
    giebel.moveTo(20, 140);
    giebel.lineTo(20, 80);
    giebel.lineTo(80, 30);
    giebel.lineTo(140, 80);
    giebel.lineTo(140, 140);
    giebel.closeSubpath();
    p.drawPath(giebel);
    // The middle mullion reaches the ridge at y 30; the outer ones stop at y 55, where the roof
    // slopes from (20, 80) to (80, 30) cross x 50 and x 110.
    for (int x : {50, 80, 110}) p.drawLine(x, x == 80 ? 30 : 55, x, 140);
    // The transom at eave height 80 joins the tops of both side walls.
    p.drawLine(20, 80, 140, 80);

    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPixelSize(48);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(rahmen);
    p.drawText(QRect(165, 30, 310, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sonnenhaus"));
    schrift.setPixelSize(22);
    schrift.setBold(false);
    p.setFont(schrift);
    p.drawText(QRect(167, 92, 310, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Wintergartenbau"));
    p.end();

    const QString ziel = QString::fromLocal8Bit(argv[1]);
    // The target's parent folder is created first so the save into the temporary file can succeed.
    QDir().mkpath(QFileInfo(ziel).absolutePath());
    const QString temp = ziel + QStringLiteral(".tmp");
    // QFile::rename does not overwrite, so an existing logo is removed before the temporary file
    // is renamed; a failure in any of the three steps exits with 1.
    if (!bild.save(temp, "BMP") || (QFile::exists(ziel) && !QFile::remove(ziel)) || !QFile::rename(temp, ziel)) {
        std::cerr << "Firmenlogo nicht geschrieben: " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
