// Renders the real window in a few states into PNG files for the README:
//   vlm_screenshots OUTPUT_FOLDER
// Not a test: scripts/screenshots runs it.
#include "side_by_side.h"
#include "window/user_language.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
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

// Shows each box the program asks for as the real desktop would, keeps a picture of it
// and answers it: Yes to questions, a prepared name to the input box.
class PictureDesktop final : public FakeDesktop {
public:
    QList<QPixmap> pictures;

    void message(const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
        keep(box);
    }
    bool question(const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Question, title, text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        keep(box);
        return true;
    }
    QString input(const QString& title, const QString& prompt, const QString&) override {
        QInputDialog dialog;
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(QStringLiteral("Battle group"));
        keep(dialog);
        return dialog.textValue();
    }

private:
    void keep(QWidget& box) {
        box.show();
        QApplication::processEvents();
        pictures << box.grab();
        box.close();
    }
};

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
    {
        // The Combine flow: two files chosen, the question, the name, the done box.
        WindowFixture f;
        PictureDesktop desktop;
        f.window = std::make_unique<vlm::VLM>(f.dir.path(), desktop, f.random,
                                              [] { return std::uint64_t{7}; });
        f.window->show();
        auto* files = f.find<QListWidget>("File1");
        for (const char* name : {"Armor.txt", "Infantry.txt"}) {
            files->findItems(QString::fromLatin1(name), Qt::MatchExactly)
                .first()
                ->setSelected(true);
        }
        ok &= save(f, out, "screenshot-combine-files.png");
        f.window->createnest_Click();
        ok &= sideBySide(desktop.pictures).save(out + QStringLiteral("/screenshot-combine.png"));
    }
    for (const char* language : {"de", "fr"}) {
        // The window in each language it speaks besides English, a grouped listing shown.
        vlm::useLanguage(QString::fromLatin1(language));
        WindowFixture f;
        f.open().show();
        choose(f, "Vehicle Damage.txt");
        f.find<QCheckBox>("GroupOpt")->setChecked(true);
        roll(f, "40");
        ok &= save(f, out,
                   qPrintable(QStringLiteral("screenshot-%1.png").arg(QLatin1String(language))));
    }
    vlm::useLanguage(QStringLiteral("en"));
    return ok ? 0 : 1;
}
