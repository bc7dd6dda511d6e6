#pragma once

#include "selection/random_source.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>

// The real window on a real generator, as the program runs it, its fresh seeds scripted,
// and the roller beside it (VLM_ROLL), run in the same folder.
struct SeededWindow : WindowFixture {
    vlm::Rng64 rng;
    std::uint64_t freshSeed = 8'675'309;

    vlm::VLM& openSeeded() {
        window =
            std::make_unique<vlm::VLM>(dir.path(), desktop, rng, [this] { return freshSeed++; });
        window->show();
        return *window;
    }

    QString seedShown() const { return find<QLabel>("SeedInfo")->text(); }
    QAction* action(const char* name) const {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }

    // Sort, Group and Draw as a Deck as the roller's options say.
    void setOptions(const QStringList& options) const {
        find<QCheckBox>("SortOpt")->setChecked(options.contains(QStringLiteral("--sort")));
        find<QCheckBox>("GroupOpt")->setChecked(options.contains(QStringLiteral("--group")));
        action("deckmenu")->setChecked(options.contains(QStringLiteral("--deck")));
    }

    QByteArray roller(const QStringList& arguments) const {
        QProcess roller;
        roller.setWorkingDirectory(dir.path());
        roller.start(QStringLiteral(VLM_ROLL), arguments);
        roller.waitForFinished(60000);
        return roller.readAllStandardOutput();
    }
};
