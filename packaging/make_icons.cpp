// Writes the program's icon for the desktop entry: PNG files of the usual sizes and a
// scalable SVG drawn from the same design.
//   vlm_icons OUTPUT_FOLDER   ->   OUTPUT_FOLDER/<size>x<size>/apps/vellamund.png
//                                  OUTPUT_FOLDER/scalable/apps/vellamund.svg
#include "window/program_icon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

namespace {

QString number(double value) {
    return QString::number(value, 'g', 6);
}

QByteArray iconSvg() {
    const vlm::IconDesign& d = vlm::programIconDesign();
    QString svg =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                       "viewBox=\"0 0 16 16\">\n");
    for (const vlm::IconDie& die : d.dice) {
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
                              "fill=\"%6\" stroke=\"%7\" stroke-width=\"%8\"/>\n")
                   .arg(number(die.box.x()), number(die.box.y()), number(die.box.width()),
                        number(die.box.height()), number(d.cornerRadius), die.face.name(),
                        d.outline.name(), number(d.outlineWidth));
        for (const QPointF& pip : die.pips) {
            svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                       .arg(number(die.box.x() + pip.x() * die.box.width()),
                            number(die.box.y() + pip.y() * die.box.height()), number(d.pipRadius),
                            d.pip.name());
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!out.mkpath(folder) || !vlm::programIconPixmap(size).save(
                                       out.filePath(folder + QStringLiteral("/vellamund.png")))) {
            return 1;
        }
    }
    const QString scalable = QStringLiteral("scalable/apps");
    if (!out.mkpath(scalable) ||
        !writeFile(out.filePath(scalable + QStringLiteral("/vellamund.svg")), iconSvg())) {
        return 1;
    }
    return 0;
}
