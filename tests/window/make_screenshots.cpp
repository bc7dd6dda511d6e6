// Renders the real window in a few states into PNG files for the README:
//   vlm_screenshots OUTPUT_FOLDER
// Not a test: scripts/screenshots runs it.
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

void choose(WindowFixture& f, const char* file) {
    auto* files = f.find<QListWidget>("File1");
    files->setCurrentItem(files->findItems(QString::fromLatin1(file), Qt::MatchExactly).first());
    f.window->File1_Click();
}

void roll(WindowFixture& f, const char* count) {
    f.find<QLineEdit>("NumUnits")->setText(QString::fromLatin1(count));
    f.find<QPushButton>("PickButton")->click();
}

bool save(WindowFixture& f, const QString& folder, const char* name) {
    QApplication::processEvents();
    return f.window->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    {
        WindowFixture f;
        f.open().show();
        choose(f, "Recon Company.txt");
        ok &= save(f, out, "screenshot-start.png");
    }
    {
        WindowFixture f;
        f.open().show();
        f.window->resize(760, 520);
        choose(f, "Vehicle Damage.txt");
        f.find<QCheckBox>("GroupOpt")->setChecked(true);
        roll(f, "40");
        ok &= save(f, out, "screenshot-grouped.png");
    }
    {
        WindowFixture f;
        f.open().show();
        f.window->resize(1920, 1080);
        choose(f, "Combined Arms.txt");
        roll(f, "60");
        ok &= save(f, out, "screenshot-large.png");
        f.window->resize(100, 100);
        ok &= save(f, out, "screenshot-minimum.png");
    }
    return ok ? 0 : 1;
}
