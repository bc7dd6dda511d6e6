// Writes the program's icon as PNG files of the usual sizes, for the desktop entry:
//   vlm_icons OUTPUT_FOLDER   ->   OUTPUT_FOLDER/<size>x<size>/apps/vellamund.png
#include "window/program_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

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
    return 0;
}
