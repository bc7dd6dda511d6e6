// The real window, the Odds window and the boxes of a Combine on the desktop this runs
// on, with the program's own faces (or the face of FONT_FILE): says in which face they
// are drawn, saves a picture of each, and fails on any caption that is cut.
//   vlm_fit_probe OUTPUT_FOLDER [FONT_FILE]
// Not a test: scripts/windows-check runs it in the unpacked Windows package, where the
// package's own libraries and a fresh Windows profile's fonts are the ones it gets.
#include "platform/qt_desktop.h"
#include "platform/ui_fonts.h"
#include "selection/random_source.h"
#include "window/hint_line.h"
#include "window/text_fit.h"
#include "window/vlm.h"

#include "side_by_side.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

int cutCount = 0;

void check(const QWidget& window, const QString& what) {
    for (const vlm::CutText& cut : vlm::cutTexts(window)) {
        std::printf("cut: %s: %s \"%s\" needs %dx%d, has %dx%d\n", qPrintable(what),
                    qPrintable(cut.control), qPrintable(cut.text), cut.needed.width(),
                    cut.needed.height(), cut.has.width(), cut.has.height());
        ++cutCount;
    }
}

// Whether the system's font mapper calls `face` a serif face.
bool isSerif(const QString& face) {
#ifdef Q_OS_WIN
    LOGFONTW request{};
    request.lfCharSet = DEFAULT_CHARSET;
    face.left(LF_FACESIZE - 1).toWCharArray(request.lfFaceName);
    HFONT font = CreateFontIndirectW(&request);
    HDC screen = GetDC(nullptr);
    HGDIOBJ before = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    const bool serif =
        GetTextMetricsW(screen, &metrics) && (metrics.tmPitchAndFamily & 0xF0) == FF_ROMAN;
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return serif;
#else
    return face.contains(QLatin1String("Serif")) && !face.contains(QLatin1String("Sans"));
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vlm_fit_probe OUTPUT_FOLDER [FONT_FILE]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QString forced;
    if (argc > 2) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[2]));
        forced = QFontDatabase::applicationFontFamilies(id).value(0);
        if (forced.isEmpty()) {
            std::fprintf(stderr, "vlm_fit_probe: cannot load %s\n", argv[2]);
            return 2;
        }
    }

    vlm::QtDesktop desktop;
    vlm::Rng64 random(7);
    // The package's own folder, as the program opens it; nothing is saved on leaving.
    vlm::VLM window(QCoreApplication::applicationDirPath(), desktop, random,
                    [] { return std::uint64_t{7}; });
    desktop.setParent(&window);
    if (!forced.isEmpty()) {
        QFont face = vlm::windowFont();
        face.setFamilies({forced});
        QApplication::setFont(face);
        window.setFont(face);
        QFont hint = vlm::hintFont();
        hint.setFamilies({forced});
        window.findChild<vlm::HintLine*>(QStringLiteral("Info"))->setHintFont(hint);
    }
    window.show();
    QApplication::processEvents();

    const QString face = QFontInfo(window.font()).family();
    std::printf("face: %s%s\n", qPrintable(face), isSerif(face) ? " (serif)" : "");
    const bool serif = isSerif(face);

    window.chooseFile(QFile::encodeName(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Armor.txt"))));
    const auto settle = [&window] {
        do {
            QApplication::processEvents();
        } while (window.busy());
    };
    settle();
    window.findChild<QCheckBox*>(QStringLiteral("GroupOpt"))->setChecked(true);
    settle();
    window.findChild<QPushButton*>(QStringLiteral("PickButton"))->click();
    settle();
    // The style fades a check mark in: the picture waits for it.
    QEventLoop pause;
    QTimer::singleShot(600, &pause, &QEventLoop::quit);
    pause.exec();
    check(window, QStringLiteral("main window"));
    bool saved = window.grab().save(out.filePath(QStringLiteral("screenshot-windows.png")));

    window.oddsmenu_Click();
    auto* odds = window.findChild<QWidget*>(QStringLiteral("OddsWindow"));
    QApplication::processEvents();
    if (odds) {
        check(*odds, QStringLiteral("Odds window"));
        saved &= odds->grab().save(out.filePath(QStringLiteral("screenshot-windows-odds.png")));
        odds->close();
    }

    // The Combine: the question, answered Yes, then the name box, cancelled.
    auto* files = window.findChild<QListWidget*>(QStringLiteral("File1"));
    files->clearSelection();
    for (const char* name : {"Armor.txt", "Infantry.txt"}) {
        const auto found = files->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        if (!found.isEmpty()) {
            found.first()->setSelected(true);
        }
    }
    QList<QPixmap> boxes;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) {
            return;
        }
        check(*box, box->windowTitle());
        boxes << box->grab();
        if (auto* question = qobject_cast<QMessageBox*>(box)) {
            question->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(box)) {
            dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Battle group"));
            boxes.back() = box->grab();
            dialog->reject();
        }
    });
    watch.start(50);
    window.createnest_Click();
    watch.stop();
    if (boxes.size() != 2) {
        std::printf("the Combine showed %lld boxes, not the question and the name\n",
                    static_cast<long long>(boxes.size()));
        ++cutCount;
    }
    saved &= sideBySide(boxes).save(out.filePath(QStringLiteral("screenshot-windows-combine.png")));

    std::printf("%d cut texts\n", cutCount);
    std::fflush(stdout);
    return cutCount == 0 && saved && !serif ? 0 : 1;
}
