// The window against what a person or the disk can throw at it: files that change between
// the list and the click, settings files that are junk, huge or not files at all, and
// clicks, toggles and closes at every moment of every job.
#include "table/unit_table.h"
#include "window/window_job.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QByteArray bigList(int items) {
    QByteArray bytes;
    for (int i = 0; i < items; ++i) {
        bytes += "Unit " + QByteArray::number(i) + "," + QByteArray::number(i % 7 + 1) + "\r\n";
    }
    return bytes;
}

QByteArray ini(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// The idle state, with a listing that is what the selections and the options say.
void verifyConsistent(WindowFixture& f) {
    const vlm::VLM& w = *f.window;
    QVERIFY(!w.busy());
    QCOMPARE(f.find<QPushButton>("PickButton")->text(), QStringLiteral("Re-Roll"));
    QVERIFY(f.find<QFrame>("Frame")->isEnabled());
    const bool sorted = f.find<QCheckBox>("SortOpt")->isChecked();
    const bool grouped = f.find<QCheckBox>("GroupOpt")->isChecked();
    QVERIFY(!grouped || sorted);

    const vlm::Selections& s = w.selections();
    QStringList names;
    for (int i = 1; i <= s.RollCount; ++i) {
        const std::int32_t row = s.ListedItems[i];
        if (s.table && row >= 1 && row <= s.table->ItemCount()) {
            names << text(s.table->ItemName(row));
        }
    }
    if (!sorted) {
        QCOMPARE(s.ListedItems, s.RolledItems);
    } else {
        QStringList ordered = names;
        std::sort(ordered.begin(), ordered.end());
        QCOMPARE(names, ordered);
    }
    QStringList expected;
    for (const QString& name : names) {
        if (grouped && !expected.isEmpty() &&
            expected.last().section(QStringLiteral(" x "), 1) == name) {
            const int n = expected.last().section(QStringLiteral(" x "), 0, 0).toInt();
            expected.last() = QString::number(n + 1) + QStringLiteral(" x ") + name;
        } else {
            expected << (grouped ? QStringLiteral("1 x ") + name : name);
        }
    }
    QCOMPARE(lines(f.find<QListView>("Selected")), expected);
    QCOMPARE(w.listingText(), expected.isEmpty()
                                  ? QString()
                                  : expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The kinds of job, and how to know one of them is well under way.
enum class Kind { load, roll, toggle };

// A window with Big.txt loaded and `count` draws made and listed, Sort checked.
void prepare(WindowFixture& f, int count) {
    f.writeFile(QStringLiteral("Big.txt"), bigList(3000));
    vlm::VLM& w = f.open();
    w.show();
    f.find<QCheckBox>("SortOpt")->setChecked(true);
    f.clickFile(QStringLiteral("Big.txt"));
    QCOMPARE(w.table().ItemCount(), 3000);
    f.find<QLineEdit>("NumUnits")->setText(QString::number(count));
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    QCOMPARE(w.selections().RollCount, count);
}

// Starts a job of `kind`; `during` runs once while it is in its long loop.
void runJob(WindowFixture& f, Kind kind, std::function<void()> during) {
    vlm::VLM& w = *f.window;
    w.setJobTimeSlice(std::chrono::milliseconds(0));
    const auto marker = kind == Kind::load   ? QStringLiteral("% loaded)")
                        : kind == Kind::roll ? QStringLiteral("% selected)")
                                             : QStringLiteral("% added)");
    f.whenDuring([&w, marker] { return w.busy() && w.windowTitle().contains(marker); }, during);
    switch (kind) {
    case Kind::load:
        f.clickFile(QStringLiteral("Big.txt"));
        break;
    case Kind::roll:
        QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
        break;
    case Kind::toggle: {
        auto* group = f.find<QCheckBox>("GroupOpt");
        QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(5, group->height() / 2));
        break;
    }
    }
    w.setJobTimeSlice(vlm::WindowJob::defaultSlice);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestHostileWindow : public QObject {
    Q_OBJECT

private slots:

    // Names from old Windows archives are not UTF-8: shown as Windows-1252, as the lists'
    // contents are, in the file list, the caption and the odds title, and loaded and
    // opened by their own bytes, even two that show alike.
    void namesThatAreNotUtf8() {
#ifdef Q_OS_WIN
        QSKIP("Windows stores names as UTF-16: no name there is other than UTF-8");
#endif
        WindowFixture f(false);
        const QList<QPair<QByteArray, QByteArray>> files{{"caf\xe9.txt", "Latin one,1\r\n"},
                                                         {"caf\xe8.txt", "Latin two,2\r\n"},
                                                         {"caf\xc3\xa9.txt", "Utf,3\r\n"},
                                                         {"\xff\xfe.TXT", "Odd,4\r\n"}};
        for (const auto& [name, content] : files) {
            f.writeRawFile(name, content);
        }
        vlm::VLM& w = f.open();
        w.show();
        auto* list = f.find<QListWidget>("File1");
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) {
            shown << list->item(i)->text();
        }
        shown.sort();
        QCOMPARE(shown, (QStringList{
                            QStringLiteral("caf\u00e8.txt"), QStringLiteral("caf\u00e9.txt"),
                            QStringLiteral("caf\u00e9.txt"), QStringLiteral("\u00ff\u00fe.TXT")}));
        QStringList loaded;
        QByteArrayList opened;
        for (int i = 0; i < list->count(); ++i) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(i)).center());
            QVERIFY(f.desktop.messages.isEmpty());
            QCOMPARE(w.table().ItemCount(), 1);
            loaded << text(w.table().ItemName(1));
            const QString name = list->item(i)->text();
            QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2 - ") + name);
            w.oddsmenu_Click();
            auto* odds = w.findChild<QWidget*>(QStringLiteral("OddsWindow"));
            QVERIFY(odds);
            QCOMPARE(odds->windowTitle(), QStringLiteral("Odds - ") + name);
            odds->close();
            w.editfilemenu_Click();
            opened << QFile::encodeName(w.folderPath()) +
                          list->item(i)->data(Qt::UserRole).toByteArray();
        }
        // The editor is handed each name's own bytes; when none starts, the box names the
        // file as the list shows it.
        QCOMPARE(f.desktop.editorBytes, opened);
        f.desktop.editorStarts = false;
        w.editfilemenu_Click();
        QCOMPARE(f.desktop.messages.size(), 1);
        QVERIFY2(f.desktop.messages[0].text.contains(list->currentItem()->text()),
                 qPrintable(f.desktop.messages[0].text));
        f.desktop.messages.clear();
        loaded.sort();
        QCOMPARE(loaded, (QStringList{"Latin one", "Latin two", "Odd", "Utf"}));
        // A refresh of the list keeps the chosen one by its bytes.
        const QByteArray chosen = list->currentItem()->data(Qt::UserRole).toByteArray();
        f.writeFile(QStringLiteral("New.txt"), "New,1\r\n");
        w.CheckFiles();
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->currentItem()->data(Qt::UserRole).toByteArray(), chosen);
        // A Combine file of two of them names them as the folder stores them.
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i) {
            const QByteArray stored = list->item(i)->data(Qt::UserRole).toByteArray();
            list->item(i)->setSelected(stored == "caf\xe9.txt" || stored == "caf\xe8.txt");
        }
        f.desktop.typed.push_back(QStringLiteral("Both"));
        w.findChild<QAction*>(QStringLiteral("createnest"))->trigger();
        const QByteArray combined = f.readFile(QStringLiteral("Both.txt"));
        QVERIFY(combined == "caf\xe8.txt,1\r\ncaf\xe9.txt,1\r\n" ||
                combined == "caf\xe9.txt,1\r\ncaf\xe8.txt,1\r\n");
    }

    // A listing larger than memory is refused with a message; grouped, it fits.
    void listingTooLarge() {
        WindowFixture f;
        f.writeFile(QStringLiteral("Huge.txt"), QByteArray(4 << 20, 'N') + ",1\r\n");
        vlm::VLM& w = f.open();
        w.show();
        f.clickFile(QStringLiteral("Huge.txt"));
        f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("300"));
        QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
        QCOMPARE(f.desktop.messages.size(), 1);
        QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Listing Too Large"));
        QVERIFY(lines(f.find<QListView>("Selected")).isEmpty());
        QVERIFY(w.listingText().isEmpty());
        f.find<QCheckBox>("GroupOpt")->setChecked(true);
        QCOMPARE(lines(f.find<QListView>("Selected")).size(), 1);
        QVERIFY(w.listingText().startsWith(QStringLiteral("300 x NNN")));
        QVERIFY(!w.busy());
    }

    // A name of a few megabytes: the lists show its start, the listing keeps it whole.
    void hugeNameStaysUsable() {
        WindowFixture f;
        const QByteArray name(4 << 20, 'N');
        f.writeFile(QStringLiteral("Huge.txt"), name + ",1\r\nSmall,1\r\n");
        vlm::VLM& w = f.open();
        w.show();
        f.clickFile(QStringLiteral("Huge.txt"));
        const QStringList avail = lines(f.find<QListView>("Avail"));
        QVERIFY(avail.first().size() < 1100);
        QVERIFY(avail.first().endsWith(QStringLiteral("\t1")));
        f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("3"));
        QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
        for (const QString& line : lines(f.find<QListView>("Selected"))) {
            QVERIFY(line.size() < 1100);
        }
        QStringList listed = w.listingText().split(QStringLiteral("\r\n"));
        QCOMPARE(listed.takeLast(), QString());
        QCOMPARE(listed.size(), 3);
        for (const QString& line : listed) {
            QVERIFY(line == QStringLiteral("Small") || line == QString::fromLatin1(name));
        }
        QApplication::processEvents(); // painted without laying out megabytes
    }

    void fileChangesBetweenTheListAndTheClick_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("deleted, clicked from another control") << "unfocused";
        QTest::newRow("deleted, another added") << "replaced";
        QTest::newRow("emptied") << "emptied";
        QTest::newRow("became a folder") << "folder";
    }
    void fileChangesBetweenTheListAndTheClick() {
        QFETCH(QString, change);
        WindowFixture f;
        f.writeFile(QStringLiteral("Going.txt"), "Tank,1\r\nBoat,2\r\n");
        vlm::VLM& w = f.open();
        w.show();
        f.clickFile(QStringLiteral("Armor.txt"));
        f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("5"));
        QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
        // The list has the focus already, as while a person browses it (gaining it would
        // refresh the list under the mouse).
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* focused = change == QLatin1String("unfocused")
                            ? static_cast<QWidget*>(f.find<QLineEdit>("NumUnits"))
                            : static_cast<QWidget*>(f.find<QListWidget>("File1"));
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        const QString path = f.path(QStringLiteral("Going.txt"));
        if (change == QLatin1String("emptied")) {
            f.writeFile(QStringLiteral("Going.txt"), {});
        } else {
            QVERIFY(QFile::remove(path));
        }
        if (change == QLatin1String("replaced")) {
            f.writeFile(QStringLiteral("Other.txt"), "X,1\r\n"); // the count stays the same
        } else if (change == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        }
        const auto* before = &w.table();
        const QString caption = w.windowTitle();
        f.clickFile(QStringLiteral("Going.txt"));
        if (change == QLatin1String("emptied")) {
            QCOMPARE(w.table().ItemCount(), 0);
            QCOMPARE(lines(f.find<QListView>("Avail")),
                     (QStringList{QString(90, u'='), QStringLiteral("Total\t0")}));
            QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2 - Going.txt"));
        } else {
            // Passed over as if it had not been chosen; the draws map onto the old table.
            QCOMPARE(&w.table(), before);
            QCOMPARE(w.windowTitle(), caption);
            QCOMPARE(lines(f.find<QListView>("Selected")).size(), 5);
        }
        QVERIFY(f.desktop.messages.isEmpty());
        verifyConsistent(f);
    }

    // The lengths of the sub-files are taken first; one grows while another is read.
    void subFileGrowsDuringTheLoad() {
        WindowFixture f;
        f.writeFile(QStringLiteral("N.txt"), "A.txt,1\r\nB.txt,1\r\n");
        f.writeFile(QStringLiteral("A.txt"), bigList(5000));
        f.writeFile(QStringLiteral("B.txt"), "Boat,1\r\n");
        vlm::VLM& w = f.open();
        w.show();
        int highest = 0;
        connect(&w, &QWidget::windowTitleChanged, this, [&highest](const QString& title) {
            if (title.endsWith(QStringLiteral("% done)"))) {
                highest = std::max(highest, title.section(u'(', -1).section(u'%', 0, 0).toInt());
            }
        });
        w.setJobTimeSlice(std::chrono::milliseconds(0));
        f.whenDuring([&w] { return w.windowTitle().contains(QStringLiteral("% done)")); },
                     [&f] {
                         f.writeFile(QStringLiteral("B.txt"),
                                     QByteArray("Boat,1\r\n").repeated(20000));
                     });
        f.clickFile(QStringLiteral("N.txt"));
        w.setJobTimeSlice(vlm::WindowJob::defaultSlice);
        QCOMPARE(w.table().ItemCount(), 5000 + 20000);
        QCOMPARE(highest, 100);
        QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2 - N.txt"));
        verifyConsistent(f);
    }

    void settingsFileThatIsNoSettingsFile_data() {
        QTest::addColumn<QByteArray>("content"); // empty: VLM.ini is a folder
        QByteArray junk;
        std::uint32_t x = 7;
        for (int i = 0; i < 100000; ++i) {
            x = x * 1103515245U + 12345U;
            junk += static_cast<char>(x >> 24);
        }
        junk.replace("[", "(");
        QTest::newRow("binary junk") << junk;
        QTest::newRow("10 MB of junk") << junk.repeated(100);
        QTest::newRow("a folder") << QByteArray();
    }
    void settingsFileThatIsNoSettingsFile() {
        QFETCH(QByteArray, content);
        WindowFixture f(false);
        const QString ini = f.path(QStringLiteral("VLM.ini"));
        if (content.isEmpty()) {
            QVERIFY(QDir().mkdir(ini));
            f.writeFile(QStringLiteral("VLM.ini/kept"), "x");
        } else {
            f.writeFile(QStringLiteral("VLM.ini"), content);
        }
        vlm::VLM& w = f.open();
        w.show();
        const double tpp = w.twipsPerPixel();
        QCOMPARE(qRound(w.width() * tpp), 9600);
        QCOMPARE(qRound(w.height() * tpp), 6345);
        QVERIFY(!f.find<QCheckBox>("SortOpt")->isChecked());
        QVERIFY(!f.find<QCheckBox>("GroupOpt")->isChecked());
        f.find<QCheckBox>("SortOpt")->setChecked(true);
        w.close();
        QVERIFY(!w.isVisible());
        if (content.isEmpty()) {
            QVERIFY(QFileInfo(ini).isDir());
            QCOMPARE(f.readFile(QStringLiteral("VLM.ini/kept")), QByteArray("x"));
        } else {
            // Every byte that was there is still there; the settings follow them.
            const QByteArray after = f.readFile(QStringLiteral("VLM.ini"));
            QVERIFY(after.startsWith(content));
            QVERIFY(after.mid(content.size()).contains("\r\n[Position]\r\nWindowState=0\r\n"));
            QVERIFY(after.endsWith("SortOpt=1\r\nGroupOpt=0\r\n"));
        }
        // Nothing half-written is left beside it.
        QCOMPARE(
            QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("VLM.ini")});
    }

    void settingsInAFolderThatCannotBeWritten() {
        WindowFixture f(false);
        const QByteArray stored = ini("[Position]\nWidth=12000\nHeight=9000\nSortOpt=1\n");
        f.writeFile(QStringLiteral("VLM.ini"), stored);
        const QByteArray folder = QFile::encodeName(f.dir.path());
        QCOMPARE(::chmod(folder.constData(), 0555), 0);
        QFile::remove(f.path(QStringLiteral("probe")));
        const bool canWrite = QFile(f.path(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
        if (canWrite) {
            QFile::remove(f.path(QStringLiteral("probe")));
            ::chmod(folder.constData(), 0755);
            QSKIP("permissions do not stop this user from writing; run the test unprivileged");
        }
        {
            vlm::VLM& w = f.open();
            w.show();
            const double tpp = w.twipsPerPixel();
            QCOMPARE(qRound(w.width() * tpp), 12000);
            QVERIFY(f.find<QCheckBox>("SortOpt")->isChecked());
            w.resize(w.width() + 40, w.height());
            w.close();
            QVERIFY(!w.isVisible());
        }
        ::chmod(folder.constData(), 0755);
        QCOMPARE(f.readFile(QStringLiteral("VLM.ini")), stored);
        QCOMPARE(
            QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("VLM.ini")});
    }

    void twoHundredReRollAndCancelClicks() {
        WindowFixture f;
        prepare(f, 20000);
        vlm::VLM& w = *f.window;
        auto* pick = f.find<QPushButton>("PickButton");
        // Cancel clicks land a varying number of event passes into each job, so that every
        // step gets stopped some time.
        int clicks = 0;
        int wait = 0;
        int passes = 0;
        QTimer canceller;
        canceller.setInterval(0);
        connect(&canceller, &QTimer::timeout, this, [&] {
            if (w.busy() && clicks < 200 && ++passes >= wait) {
                pick->click();
                ++clicks;
                passes = 0;
                wait = (wait + 7) % 40;
            }
        });
        canceller.start();
        w.setJobTimeSlice(std::chrono::milliseconds(0));
        for (int i = 0; i < 200 && clicks < 200; ++i) {
            QTest::mouseClick(pick, Qt::LeftButton);
            ++clicks;
            QVERIFY(!w.busy());
            QCOMPARE(pick->text(), QStringLiteral("Re-Roll"));
        }
        canceller.stop();
        w.setJobTimeSlice(vlm::WindowJob::defaultSlice);
        QCOMPARE(clicks, 200);
        QTest::mouseClick(pick, Qt::LeftButton);
        QCOMPARE(lines(f.find<QListView>("Selected")).size(), 20000);
        verifyConsistent(f);
    }

    void toggleDuringAJob_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("thenCancel");
        for (const auto& [kind, name] :
             {std::pair{Kind::load, "load"}, std::pair{Kind::roll, "roll"},
              std::pair{Kind::toggle, "toggle"}}) {
            for (const char* box : {"SortOpt", "GroupOpt"}) {
                QTest::addRow("%s, %s", name, box) << kind << QString::fromLatin1(box) << false;
                QTest::addRow("%s, %s, then Cancel", name, box)
                    << kind << QString::fromLatin1(box) << true;
            }
        }
    }
    void toggleDuringAJob() {
        QFETCH(Kind, kind);
        QFETCH(QString, box);
        QFETCH(bool, thenCancel);
        WindowFixture f;
        prepare(f, 100000);
        vlm::VLM& w = *f.window;
        auto* toggled = w.findChild<QCheckBox*>(box);
        auto* pick = f.find<QPushButton>("PickButton");
        bool busyAfterToggle = false;
        QString pickAfterToggle;
        bool value = false;
        runJob(f, kind, [&] {
            value = !toggled->isChecked();
            toggled->setChecked(value);
            busyAfterToggle = w.busy();
            pickAfterToggle = pick->text();
            if (thenCancel) {
                pick->click();
            }
        });
        // The job went on as a job: the toggle neither ended it nor took its Cancel.
        QVERIFY(busyAfterToggle);
        QCOMPARE(pickAfterToggle, QStringLiteral("Cancel"));
        QCOMPARE(toggled->isChecked(), value);
        if (thenCancel && kind == Kind::load) {
            QCOMPARE(w.table().ItemCount(), 0);
            QVERIFY(lines(f.find<QListView>("Avail")).isEmpty());
        }
        // The change was taken up once the job was over: the listing is what the options
        // now say, cancelled or not.
        verifyConsistent(f);
        // And the next toggle and roll work as ever.
        toggled->setChecked(!value);
        verifyConsistent(f);
        QTest::mouseClick(pick, Qt::LeftButton);
        if (w.table().ItemCount() > 0) { // a cancelled load leaves nothing to roll from
            QCOMPARE(w.selections().table.get(), &w.table());
        }
        verifyConsistent(f);
    }

    void closeDuringAJob_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("load") << Kind::load;
        QTest::newRow("roll") << Kind::roll;
        QTest::newRow("toggle") << Kind::toggle;
    }
    void closeDuringAJob() {
        QFETCH(Kind, kind);
        WindowFixture f;
        prepare(f, 100000);
        vlm::VLM& w = *f.window;
        runJob(f, kind, [&w] { w.close(); });
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!w.busy());
        const QByteArray saved = f.readFile(QStringLiteral("VLM.ini"));
        QVERIFY(saved.contains("WindowState=0\r\n"));
        QVERIFY(saved.contains("SortOpt=1\r\n"));
        QVERIFY(saved.contains(kind == Kind::toggle ? "GroupOpt=1\r\n" : "GroupOpt=0\r\n"));
    }
};

QTEST_MAIN(TestHostileWindow)
#include "test_hostile_window.moc"
