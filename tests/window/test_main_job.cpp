// The main job as a person does it: pick a file, roll, toggle Sort and Group, cancel.
#include "table/unit_table.h"
#include "window/window_job.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>

class TestMainJob : public QObject {
    Q_OBJECT

    QStringList itemNames(const vlm::VLM& w) {
        QStringList names;
        for (int row = 1; row <= w.table().ItemCount(); ++row) {
            const auto name = w.table().ItemName(row);
            names << QString::fromUtf8(name.data(), qsizetype(name.size()));
        }
        return names;
    }

private slots:
    void rollThenPickAnotherFile();
    void availListsWhatWasRead_data();
    void availListsWhatWasRead();
    void clampSaidOnTheHintLine();
    void toggles_data();
    void toggles();
    void cancel_data();
    void cancel();
    void cancelClickQueuedLateNeverRerolls_data();
    void cancelClickQueuedLateNeverRerolls();
    void storedGroupValueGroupsWithoutSort_data();
    void storedGroupValueGroupsWithoutSort();
    void countBox();
    void folders();
    void rightClickKeepsTheSelection();
    void readmeIsShownNotLoaded();
    void editorGetsTheExactPath();
    void emptyTableDoesNotRoll();
    void closingDuringARoll();
};

void TestMainJob::rollThenPickAnotherFile() {
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    f.clickFile(QStringLiteral("Recon Company.txt"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2 - Recon Company.txt"));
    QCOMPARE(w.table().ItemCount(), 6);
    const QStringList avail = lines(f.find<QListView>("Avail"));
    QCOMPARE(avail.size(), 8);
    QCOMPARE(avail.first(), QStringLiteral("Scout car\t10"));
    QCOMPARE(avail[6], QString(90, QLatin1Char('=')));
    QCOMPARE(avail.last(), QStringLiteral("Total\t32"));
    QVERIFY(f.find<QListView>("Avail")->isVisible());
    auto* selected = f.find<QListView>("Selected");
    QVERIFY(lines(selected).isEmpty()); // no roll yet

    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("10"));
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    const QStringList first = lines(selected);
    QCOMPARE(first.size(), 10);
    const QStringList recon = itemNames(w);
    for (const QString& line : first) {
        QVERIFY2(recon.contains(line), qPrintable(line));
    }
    QCOMPARE(w.listingText(), first.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // Another file maps the same draws onto its table: nothing is rolled again.
    const std::vector<double> draws = w.selections().RollValue;
    f.clickFile(QStringLiteral("Armor.txt"));
    QCOMPARE(w.selections().RollValue, draws);
    const QStringList second = lines(selected);
    QCOMPARE(second.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const auto expected = w.table().ItemName(w.table().rowForDraw(draws[i + 1]));
        QCOMPARE(second[i], QString::fromUtf8(expected.data(), qsizetype(expected.size())));
    }

    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    QVERIFY(w.selections().RollValue != draws);
    QCOMPARE(f.random.reseeds, 2); // re-seeded at every roll
}

void TestMainJob::availListsWhatWasRead_data() {
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QStringList>("shown");
    const QString rule(90, QLatin1Char('='));
    const QString nested = QStringLiteral(" == Nested file consiting of: ===============");
    const QString results = QStringLiteral(" == Results of nested file: =================");
    QTest::newRow("plain") << QByteArray("Tank,2\r\nJeep (crit),-1\r\nTank,3.5\r\n")
                           << QStringList{"Tank\t2", "Jeep (crit)\t-1", "Tank\t4", rule,
                                          "Total\t5"};
    QTest::newRow("nested") << QByteArray("Part.txt,2\r\nOther.txt,1\r\n")
                            << QStringList{nested,   "Part.txt\t2", "Other.txt\t1",
                                           results,  "Scout\t8",    "Scout\t2",
                                           "Gun\t3", rule,          "Total\t13"};
    QTest::newRow("nested, a sub-file missing")
        << QByteArray("Part.txt,1\r\nGone.txt,1\r\nOther.txt,1\r\n")
        << QStringList{nested,     "Part.txt\t1", "Gone.txt\t1", "Other.txt\t1", results,
                       "Scout\t4", "Scout\t1",    rule,          "Total\t5"};
    // No table: the lines as read, sub-files and items alike, and no totals.
    QTest::newRow("mixed") << QByteArray("Tank,1\r\nPart.txt,3\r\nJeep,2\r\n")
                           << QStringList{"Tank\t1", "Part.txt\t3", "Jeep\t2"};
}

// Avail lists every line a load read, whichever kind of list it was, and nothing of the
// list shown before it.
void TestMainJob::availListsWhatWasRead() {
    QFETCH(QByteArray, chosen);
    QFETCH(QStringList, shown);
    WindowFixture f(false);
    f.writeFile(QStringLiteral("Part.txt"), "Scout,4\r\nScout,1\r\n");
    f.writeFile(QStringLiteral("Other.txt"), "Gun,3\r\n");
    f.writeFile(QStringLiteral("Chosen.txt"), chosen);
    vlm::VLM& w = f.open();
    w.show();
    f.clickFile(QStringLiteral("Other.txt"));
    f.clickFile(QStringLiteral("Chosen.txt"));
    QCOMPARE(lines(f.find<QListView>("Avail")), shown);
    QVERIFY(f.find<QListView>("Avail")->isVisible());
}

// Frequencies beyond 32 bits are clamped; the hint line says so once the load is over,
// with no box to click away, and the next file's load takes it back.
void TestMainJob::clampSaidOnTheHintLine() {
    WindowFixture f(false);
    f.writeFile(QStringLiteral("Big.txt"), "Tank,2\r\nJeep,3e9\r\nGun,4e9\r\n");
    f.writeFile(QStringLiteral("Small.txt"), "Tank,2\r\n");
    vlm::VLM& w = f.open();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* info = f.find<QLabel>("Info");
    f.clickFile(QStringLiteral("Big.txt"));
    QCOMPARE(w.table().ItemFreq(2), 2147483647);
    QCOMPARE(info->text(), QStringLiteral(" Big.txt, line 2: a frequency beyond 32 bits counts as "
                                          "2147483647 (-2147483648 below zero), and so does any "
                                          "other."));
    QVERIFY(f.desktop.messages.isEmpty());
    f.clickFile(QStringLiteral("Small.txt"));
    QCOMPARE(info->text(), QStringLiteral(" Select desired file to use to make selections. Does "
                                          "not re-roll. Right-click to View or Edit file."));
}

void TestMainJob::toggles_data() {
    QTest::addColumn<bool>("sortBefore");
    QTest::addColumn<bool>("groupBefore");
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("sortAfter");
    QTest::addColumn<bool>("groupAfter");
    QTest::addColumn<int>("passes");
    QTest::newRow("check Sort") << false << false << "SortOpt" << true << false << 1;
    QTest::newRow("uncheck Sort") << true << false << "SortOpt" << false << false << 1;
    QTest::newRow("uncheck Sort, Group on") << true << true << "SortOpt" << false << false << 2;
    QTest::newRow("check Group, Sort on") << true << false << "GroupOpt" << true << true << 1;
    QTest::newRow("check Group, Sort off") << false << false << "GroupOpt" << true << true << 2;
    QTest::newRow("uncheck Group") << true << true << "GroupOpt" << true << false << 1;
}

void TestMainJob::toggles() {
    QFETCH(bool, sortBefore);
    QFETCH(bool, groupBefore);
    QFETCH(QString, click);
    QFETCH(bool, sortAfter);
    QFETCH(bool, groupAfter);
    QFETCH(int, passes);
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    auto* sort = f.find<QCheckBox>("SortOpt");
    auto* group = f.find<QCheckBox>("GroupOpt");
    sort->setChecked(sortBefore);
    group->setChecked(groupBefore);
    QCOMPARE(sort->isChecked(), sortBefore);
    f.clickFile(QStringLiteral("Infantry.txt"));
    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("40"));
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    const std::vector<std::int32_t> rolled = w.selections().RolledItems;

    int sortingCaptions = 0;
    connect(&w, &QWidget::windowTitleChanged, this, [&sortingCaptions](const QString& title) {
        sortingCaptions += title.endsWith(QStringLiteral(" (Sorting)"));
    });
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* box = f.window->findChild<QCheckBox*>(click);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(QApplication::focusWidget(), box); // the busy passes gave the focus back

    QCOMPARE(sort->isChecked(), sortAfter);
    QCOMPARE(group->isChecked(), groupAfter);
    QCOMPARE(sortingCaptions, passes);
    QCOMPARE(w.selections().RolledItems, rolled); // a toggle never rolls or selects
    QVERIFY(!w.busy());
    QCOMPARE(f.find<QPushButton>("PickButton")->text(), QStringLiteral("Re-Roll"));

    const QStringList shown = lines(f.find<QListView>("Selected"));
    if (groupAfter) {
        int total = 0;
        for (const QString& line : shown) {
            total += line.section(QStringLiteral(" x "), 0, 0).toInt();
        }
        QCOMPARE(total, 40);
        QStringList names = shown;
        for (QString& name : names) {
            name = name.section(QStringLiteral(" x "), 1);
        }
        QStringList sortedNames = names;
        std::sort(sortedNames.begin(), sortedNames.end());
        QCOMPARE(names, sortedNames);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    } else {
        QCOMPARE(shown.size(), 40);
        QStringList drawOrder;
        for (int i = 1; i <= 40; ++i) {
            const auto name = w.table().ItemName(rolled[i]);
            drawOrder << QString::fromUtf8(name.data(), qsizetype(name.size()));
        }
        if (sortAfter) {
            std::sort(drawOrder.begin(), drawOrder.end());
        }
        QCOMPARE(shown, drawOrder);
    }
}

void TestMainJob::cancel_data() {
    QTest::addColumn<QString>("during");
    QTest::addColumn<QString>("marker");
    QTest::newRow("roll") << "roll"
                          << "(Selecting Items)";
    QTest::newRow("select") << "select"
                            << "% selected)";
    QTest::newRow("sort") << "sort"
                          << " (Sorting)";
    QTest::newRow("listing") << "listing"
                             << "% added)";
}

void TestMainJob::cancel() {
    QFETCH(QString, during);
    QFETCH(QString, marker);
    WindowFixture f;
    QByteArray big;
    for (int i = 0; i < 2000; ++i) {
        big += "Unit " + QByteArray::number(i) + "," + QByteArray::number(i % 7 + 1) + "\r\n";
    }
    f.writeFile(QStringLiteral("Big.txt"), big);
    vlm::VLM& w = f.open();
    w.show();
    f.find<QCheckBox>("SortOpt")->setChecked(true);
    f.clickFile(QStringLiteral("Big.txt"));
    QCOMPARE(w.table().ItemCount(), 2000);
    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("1000000"));

    w.setJobTimeSlice(std::chrono::milliseconds(0));
    auto* pick = f.find<QPushButton>("PickButton");
    auto* selected = f.find<QListView>("Selected");
    f.whenDuring(
        [&] {
            if (during == QLatin1String("roll")) {
                return lines(selected).value(0) == marker && !w.windowTitle().contains(u'%');
            }
            return w.windowTitle().contains(marker);
        },
        [pick] { pick->click(); });
    QTest::mouseClick(pick, Qt::LeftButton);
    w.setJobTimeSlice(vlm::WindowJob::defaultSlice);

    // Whatever step was stopped, Re-Roll ends with an empty listing and the idle state.
    QVERIFY(lines(selected).isEmpty());
    QCOMPARE(pick->text(), QStringLiteral("Re-Roll"));
    QVERIFY(f.find<QFrame>("Frame")->isEnabled());
    QVERIFY(!w.busy());
    QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2 - Big.txt"));
    QCOMPARE(w.selections().RollCount, 1000000);
    if (during == QLatin1String("roll")) {
        QCOMPARE(w.selections().RollValue.back(), 0.0); // later draws stay 0
    }
}

void TestMainJob::cancelClickQueuedLateNeverRerolls_data() {
    QTest::addColumn<bool>("releasedAfterTheJob");
    QTest::newRow("pressed and released") << false;
    QTest::newRow("released once the job is over") << true;
}

// A click on Cancel in the last stretch of a job, which runs without an event pass, waits
// in the queue until the job is over; it never rolls again once the button reads Re-Roll.
void TestMainJob::cancelClickQueuedLateNeverRerolls() {
    QFETCH(bool, releasedAfterTheJob);
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    f.clickFile(QStringLiteral("Armor.txt"));
    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("1000"));
    auto* pick = f.find<QPushButton>("PickButton");
    const QPoint at = pick->rect().center();
    const auto post = [pick, at](QEvent::Type type, Qt::MouseButtons buttons) {
        QCoreApplication::postEvent(
            pick, new QMouseEvent(type, at, pick->mapToGlobal(at), Qt::LeftButton, buttons, {}));
    };
    // Queued as the listing is finished, where the job lets no events run.
    bool listed = false;
    const auto queue = connect(&w, &QWidget::windowTitleChanged, this, [&](const QString& title) {
        if (title.endsWith(QStringLiteral("% added)"))) {
            listed = true;
        } else if (std::exchange(listed, false)) {
            post(QEvent::MouseButtonPress, Qt::LeftButton);
            if (!releasedAfterTheJob) {
                post(QEvent::MouseButtonRelease, Qt::NoButton);
            }
        }
    });
    QTest::mouseClick(pick, Qt::LeftButton);
    disconnect(queue);
    QVERIFY(!w.busy());
    const QStringList shown = lines(f.find<QListView>("Selected"));
    QCOMPARE(shown.size(), 1000);
    if (releasedAfterTheJob) {
        post(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    QCoreApplication::processEvents();
    QCOMPARE(f.random.reseeds, 1);
    QCOMPARE(lines(f.find<QListView>("Selected")), shown);
    QCOMPARE(pick->text(), QStringLiteral("Re-Roll"));
    // The next click is a Re-Roll again.
    QTest::mouseClick(pick, Qt::LeftButton);
    QCOMPARE(f.random.reseeds, 2);
}

void TestMainJob::storedGroupValueGroupsWithoutSort_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("boxState");
    QTest::newRow("2: the third state") << QByteArray("2") << int(Qt::PartiallyChecked);
    QTest::newRow("7: no state of the box") << QByteArray("7") << int(Qt::Unchecked);
}

void TestMainJob::storedGroupValueGroupsWithoutSort() {
    QFETCH(QByteArray, value);
    QFETCH(int, boxState);
    WindowFixture f;
    f.writeFile(QStringLiteral("VLM.ini"), "[Position]\r\nGroupOpt=" + value + "\r\n");
    vlm::VLM& w = f.open();
    w.show();
    QVERIFY(!f.find<QCheckBox>("SortOpt")->isChecked());
    QCOMPARE(int(f.find<QCheckBox>("GroupOpt")->checkState()), boxState);
    f.clickFile(QStringLiteral("Infantry.txt"));
    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("50"));
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    // Grouped runs of the draw order: counts add up, but names may come back.
    const QStringList shown = lines(f.find<QListView>("Selected"));
    int total = 0;
    for (const QString& line : shown) {
        QVERIFY2(line.contains(QStringLiteral(" x ")), qPrintable(line));
        total += line.section(QStringLiteral(" x "), 0, 0).toInt();
    }
    QCOMPARE(total, 50);
    QVERIFY(shown.size() < 50);
    w.close();
    QVERIFY(f.readFile(QStringLiteral("VLM.ini")).contains("GroupOpt=" + value + "\r\n"));
}

void TestMainJob::countBox() {
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* count = f.find<QLineEdit>("NumUnits");
    count->clear();
    count->setFocus();
    QTest::keyClicks(count, QStringLiteral("12x3-.5"));
    QCOMPARE(count->text(), QStringLiteral("1235"));
    QTest::keyClick(count, Qt::Key_Backspace);
    QTest::keyClick(count, Qt::Key_Return);
    QCOMPARE(count->text(), QStringLiteral("123"));

    // Pasted text is not filtered, but is clamped on leaving the box and on Re-Roll.
    count->setText(QStringLiteral("2000000"));
    f.find<QListWidget>("File1")->setFocus();
    QCOMPARE(count->text(), QStringLiteral("1000000"));
    count->setText(QStringLiteral("3000000 units"));
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    QCOMPARE(count->text(), QStringLiteral("1000000"));
}

void TestMainJob::folders() {
    WindowFixture f;
    QDir(f.dir.path()).mkpath(QStringLiteral("Modern era/Armies"));
    f.writeFile(QStringLiteral("Modern era/Armies/Tanks.TXT"), "T-72,3\r\n");
    f.writeFile(QStringLiteral("Modern era/Armies/notes.md"), "not a list\r\n");
    vlm::VLM& w = f.open();
    w.show();
    auto* dir1 = f.find<QListWidget>("Dir1");
    auto* files = f.find<QListWidget>("File1");

    // Open a sub-folder from the folder list with Enter: the files follow, nothing rolls.
    const auto sub = dir1->findItems(QStringLiteral("Modern era"), Qt::MatchEndsWith);
    QVERIFY(!sub.isEmpty());
    dir1->setFocus();
    dir1->setCurrentItem(sub.first());
    QTest::keyClick(dir1, Qt::Key_Return);
    QCOMPARE(w.folderPath(), QDir(f.dir.path()).absolutePath() + QStringLiteral("/Modern era/"));
    w.openFolder(w.folderPath() + QStringLiteral("Armies"));
    QCOMPARE(files->count(), 1); // *.txt in any letter case, nothing else
    QCOMPARE(files->item(0)->text(), QStringLiteral("Tanks.TXT"));
    f.clickFile(QStringLiteral("Tanks.TXT"));
    QCOMPARE(w.table().ItemCount(), 1);

    // A folder that cannot be entered leaves everything as it was; a root keeps one "/".
    const QString before = w.folderPath();
    w.openFolder(f.path(QStringLiteral("no such folder")));
    QCOMPARE(w.folderPath(), before);
    w.openFolder(QStringLiteral("/"));
    QCOMPARE(w.folderPath(), QDir(QStringLiteral("/")).canonicalPath()); // "C:/" on Windows

    // Drives and the folder list's root as the system writes them: "C:\" on Windows.
    const QString root = QDir::toNativeSeparators(w.folderPath());
    QCOMPARE(dir1->item(0)->text(), root);
    auto* drives = f.find<QComboBox>("Drive1");
    QVERIFY(drives->count() > 0);
    for (int i = 0; i < drives->count(); ++i) {
        const QString drive = drives->itemText(i);
#ifdef Q_OS_WIN
        QVERIFY2(drive.size() == 3 && drive[0].isLetter() && drive.endsWith(QStringLiteral(":\\")),
                 qPrintable(drive));
#else
        QVERIFY2(drive.startsWith(u'/'), qPrintable(drive));
#endif
    }
}

void TestMainJob::rightClickKeepsTheSelection() {
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    auto* files = f.find<QListWidget>("File1");
    files->findItems(QStringLiteral("Armor.txt"), Qt::MatchExactly).first()->setSelected(true);
    files->findItems(QStringLiteral("Infantry.txt"), Qt::MatchExactly).first()->setSelected(true);
    const QRect other = files->visualItemRect(
        files->findItems(QStringLiteral("Recon Company.txt"), Qt::MatchExactly).first());
    QTest::mousePress(files->viewport(), Qt::RightButton, {}, other.center());
    auto* menu = w.findChild<QMenu*>(QStringLiteral("editmenu"));
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    QTest::mouseRelease(files->viewport(), Qt::RightButton, {}, other.center());
    QCOMPARE(files->selectedItems().size(), 2);
    QCOMPARE(w.table().ItemCount(), 0); // nothing was loaded
}

void TestMainJob::readmeIsShownNotLoaded() {
    WindowFixture f;
    // Removed first: where names ignore letter case, README.TXT is readme.txt.
    QFile::remove(f.path(QStringLiteral("readme.txt")));
    f.writeFile(QStringLiteral("README.TXT"), "Not,1\r\n");
    vlm::VLM& w = f.open();
    w.show();
    f.clickFile(QStringLiteral("Armor.txt"));
    const QString title = w.windowTitle();
    f.clickFile(QStringLiteral("README.TXT"));
    QCOMPARE(f.helpShown(), QStringList{w.folderPath() + QStringLiteral("README.TXT")});
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.table().ItemCount(), 5);
}

void TestMainJob::editorGetsTheExactPath() {
    WindowFixture f;
#ifdef Q_OS_WIN
    // A double quote cannot stand in a Windows name; what a command line would split on can.
    const QString name = QStringLiteral("it's a list; %PATH% $(rm -rf x) & ^more.txt");
#else
    const QString name = QStringLiteral("it's a \"list\"; $(rm -rf x) & more.txt");
#endif
    f.writeFile(name, "A,1\r\n");
    vlm::VLM& w = f.open();
    w.show();
    auto* files = f.find<QListWidget>("File1");
    files->setCurrentItem(files->findItems(name, Qt::MatchExactly).first());
    w.editfilemenu_Click();
    QCOMPARE(f.desktop.editorPaths, QStringList{w.folderPath() + name});
}

void TestMainJob::emptyTableDoesNotRoll() {
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    QCOMPARE(w.selections().RollCount, 0);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vellamund V2"));
    QCOMPARE(f.random.reseeds, 0);
}

void TestMainJob::closingDuringARoll() {
    WindowFixture f;
    vlm::VLM& w = f.open();
    w.show();
    f.clickFile(QStringLiteral("Armor.txt"));
    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("1000000"));
    w.setJobTimeSlice(std::chrono::milliseconds(0));
    f.whenDuring([&w] { return w.busy(); }, [&w] { w.close(); });
    QTest::mouseClick(f.find<QPushButton>("PickButton"), Qt::LeftButton);
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(!w.busy());
    QVERIFY(f.readFile(QStringLiteral("VLM.ini")).contains("WindowState=0"));
}

QTEST_MAIN(TestMainJob)
#include "test_main_job.moc"
