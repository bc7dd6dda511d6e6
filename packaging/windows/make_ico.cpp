// Writes the program's icon as one Windows .ico file holding the usual sizes, for the
// resource that Explorer and the task bar show:   vlm_ico OUTPUT.ico
// Each size is stored as PNG, which Windows reads since Vista and which keeps the alpha.
#include "window/program_icon.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>

#include <vector>

namespace {

void put16(QByteArray& out, unsigned value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void put32(QByteArray& out, unsigned value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        return 2;
    }
    const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256};
    std::vector<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!vlm::programIconPixmap(size).save(&buffer, "PNG")) {
            return 1;
        }
        images.push_back(png);
    }

    QByteArray ico;
    put16(ico, 0); // reserved
    put16(ico, 1); // an icon, not a cursor
    put16(ico, static_cast<unsigned>(sizes.size()));
    unsigned offset = 6 + 16 * static_cast<unsigned>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto side = static_cast<unsigned>(sizes[i] >= 256 ? 0 : sizes[i]); // 0 means 256
        ico.append(static_cast<char>(side));
        ico.append(static_cast<char>(side));
        ico.append('\0'); // no palette
        ico.append('\0');
        put16(ico, 1);  // colour planes
        put16(ico, 32); // bits per pixel
        put32(ico, static_cast<unsigned>(images[i].size()));
        put32(ico, offset);
        offset += static_cast<unsigned>(images[i].size());
    }
    for (const QByteArray& png : images) {
        ico.append(png);
    }

    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(ico) != ico.size() || !out.commit()) {
        return 1;
    }
    return 0;
}
