// The real window laid out: the hint line, resizing, and dragging the separator.
#include "window/layout.h"
#include "window/window_job.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

vlm::VLM& openShown(WindowFixture& f) {
    vlm::VLM& w = f.open();
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) {
        qFatal("window not active");
    }
    return w;
}

// The separator dragged over `target` to a point of it, as the toolkit delivers it;
// dropped there unless `drop` is false.
void dropSeparatorOn(QWidget* target, QPoint at, bool drop = true) {
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-vellamund-separator"), {});
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    if (drop) {
        QDropEvent dropped(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    }
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void hintAfterStartUp();
    void hints_data();
    void hints();
    void driveListKeepsTheHint();
    void countBoxSelectsAllOnFocus();
    void focusComesBackAfterAJob();
    void controlsFollowTheLayout_data();
    void controlsFollowTheLayout();
    void tooSmallSpringsBack();
    void dropsOnTargets();
    void dropsElsewhereDoNothing();
    void followsTheDragOverTheDriveList();
    void sameXOnAnyLabel();
    void dropsWhileBusy();
    void separatorFractionSurvives();
    void separatorIsSavedAndRestored();
    void maximisedCloseKeepsSeparatorAndPlace();
    void placeNobodyMovedIsStoredAsStarted();
};

void TestWindowLayout::hintAfterStartUp() {
    WindowFixture f;
    f.open().show();
    QCOMPARE(f.find<QLabel>("Info")->text(),
             QStringLiteral(" Select desired file to use to make selections. Does not re-roll. "
                            "Right-click to View or Edit file."));
}

void TestWindowLayout::hints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Avail") << "Avail"
                           << " Available units and their frequency, based on contents of file.";
    QTest::newRow("Selected") << "Selected"
                              << " Units or items selected. Click Re-Roll to choose again.";
    QTest::newRow("Dir1") << "Dir1"
                          << " Select folder which has the desired files.";
    QTest::newRow("NumUnits") << "NumUnits"
                              << " Enter number of units or rolls to use.";
    QTest::newRow("SortOpt") << "SortOpt"
                             << " Sort Selected Units alphabetically. Does not re-roll.";
    QTest::newRow("GroupOpt")
        << "GroupOpt"
        << " Group Selected Units together. Will sort automatically. Does not re-roll.";
    QTest::newRow("PickButton") << "PickButton"
                                << " Re-roll for new set of selections.";
    QTest::newRow("CopyButton") << "CopyButton"
                                << " Copy to Windows Clipboard. Paste into desired application.";
    QTest::newRow("PrintButton") << "PrintButton"
                                 << " Print Selected Units to default Windows printer.";
    QTest::newRow("File1") << "File1"
                           << " Select desired file to use to make selections. Does not re-roll. "
                              "Right-click to View or Edit file.";
}

void TestWindowLayout::hints() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    w.findChild<QWidget*>(control)->setFocus(Qt::TabFocusReason);
    auto* info = f.find<QLabel>("Info");
    QCOMPARE(info->text(), hint);
    const auto fits = [info] {
        return QFontMetricsF(info->font()).horizontalAdvance(info->text()) <=
               info->contentsRect().width();
    };
    // The design font wherever the text fits in it; a smaller one only where it does not.
    QVERIFY(fits());
    QFont design = info->font();
    design.setPointSizeF(8.25);
    QVERIFY(design.bold());
    const bool fitsInDesign =
        QFontMetricsF(design).horizontalAdvance(hint) <= info->contentsRect().width();
    QCOMPARE(info->font().pointSizeF() == 8.25, fitsInDesign);
    // At the window's smallest the whole hint is still on the line, readable.
    w.resize(100, 100);
    QTRY_VERIFY(w.width() * w.twipsPerPixel() >= vlm::kMinOuterWidth - 15);
    QTRY_VERIFY(info->width() < qRound(9000 / w.twipsPerPixel()));
    QCOMPARE(info->text(), hint);
    QVERIFY2(fits(), qPrintable(QString::number(info->font().pointSizeF())));
    QVERIFY(info->font().pointSizeF() >= 5.0);
}

void TestWindowLayout::driveListKeepsTheHint() {
    WindowFixture f;
    openShown(f);
    f.find<QPushButton>("PickButton")->setFocus(Qt::TabFocusReason);
    f.find<QComboBox>("Drive1")->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.find<QLabel>("Info")->text(), QStringLiteral(" Re-roll for new set of selections."));

    // The file list re-reads the folder when it gets the focus.
    f.writeFile(QStringLiteral("New army.txt"), "Tank,1\r\n");
    f.find<QListWidget>("File1")->setFocus(Qt::TabFocusReason);
    QVERIFY(!f.find<QListWidget>("File1")
                 ->findItems(QStringLiteral("New army.txt"), Qt::MatchExactly)
                 .isEmpty());
}

void TestWindowLayout::countBoxSelectsAllOnFocus() {
    WindowFixture f;
    openShown(f);
    auto* count = f.find<QLineEdit>("NumUnits");
    count->setText(QStringLiteral("250"));
    count->setFocus(Qt::MouseFocusReason);
    QCOMPARE(count->selectedText(), QStringLiteral("250"));
}

void TestWindowLayout::focusComesBackAfterAJob() {
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    auto* files = f.find<QListWidget>("File1");
    files->setFocus(Qt::TabFocusReason);
    const QRect item = files->visualItemRect(
        files->findItems(QStringLiteral("Armor.txt"), Qt::MatchExactly).first());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(w.table().ItemCount(), 5);
    QCOMPARE(QApplication::focusWidget(), files);
    QVERIFY(f.find<QLabel>("Info")->text().startsWith(QStringLiteral(" Select desired file")));
}

void TestWindowLayout::controlsFollowTheLayout_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("design") << QSize(640, 423);
    QTest::newRow("wider and taller") << QSize(1100, 760);
    QTest::newRow("large screen") << QSize(3000, 2200);
}

void TestWindowLayout::controlsFollowTheLayout() {
    QFETCH(QSize, size);
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    w.resize(size);
    const double tpp = w.twipsPerPixel();
    auto* client = w.centralWidget();
    const vlm::LayoutResult expected =
        vlm::computeLayout({qRound(client->width() * tpp), qRound(client->height() * tpp),
                            w.divLeft(), w.divRatio(), false});
    for (const vlm::NamedPlacement& placed : expected.inOrder()) {
        auto* control =
            w.findChild<QWidget*>(QString::fromLatin1(placed.name.data(), placed.name.size()));
        QVERIFY(control);
        const vlm::Placement px = vlm::toPixels(placed.rect, tpp);
        QCOMPARE(control->geometry(), QRect(px.left, px.top, px.width, px.height));
    }
    // The drive list and two labels keep their design places for good.
    const vlm::Placement drive = vlm::toPixels(vlm::findDesign("Drive1")->rect, tpp);
    QCOMPARE(f.find<QComboBox>("Drive1")->pos(), QPoint(drive.left, drive.top));
}

void TestWindowLayout::tooSmallSpringsBack() {
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    w.resize(200, 100);
    QTRY_VERIFY(w.width() * w.twipsPerPixel() >= vlm::kMinOuterWidth - 15);
    QVERIFY(w.height() * w.twipsPerPixel() >= vlm::kMinOuterHeight - 15);
}

void TestWindowLayout::dropsOnTargets() {
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    w.resize(1000, 600);
    auto* div = f.find<QWidget>("Div");
    const double tpp = w.twipsPerPixel();
    auto* avail = f.find<QListView>("Avail");

    // 500 twips right of the list's left edge, before the limits.
    const double availLeft = avail->x() * tpp;
    w.separatorDropped(avail, div, 500, 123);
    QCOMPARE(w.divLeft(), availLeft + 500);
    const double clientWidth = qRound(w.centralWidget()->width() * tpp);
    QCOMPARE(w.divRatio(), float(w.divLeft() / clientWidth));

    // The toolkit's own drop event on the list's viewport takes the same path.
    const QPoint inClient = avail->viewport()->mapTo(w.centralWidget(), QPoint(10, 10));
    dropSeparatorOn(avail->viewport(), QPoint(10, 10));
    QCOMPARE(w.divLeft(), inClient.x() * tpp);

    // Far to the left: the lower limit; far to the right: the right-hand area keeps 5060.
    w.separatorDropped(f.find<QLabel>("Label1_5"), div, 10, 0);
    QCOMPARE(w.divLeft(), 2000.0);
    w.separatorDropped(f.find<QLabel>("Info"), div, clientWidth - 100, 0);
    QCOMPARE(w.divLeft(), std::max(2000.0, clientWidth - 5060));
}

void TestWindowLayout::dropsElsewhereDoNothing() {
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    const double before = w.divLeft();
    dropSeparatorOn(f.find<QListView>("Selected")->viewport(), QPoint(5, 5));
    dropSeparatorOn(f.find<QCheckBox>("SortOpt"), QPoint(5, 5));
    dropSeparatorOn(f.find<QPushButton>("CopyButton"), QPoint(5, 5));
    QCOMPARE(w.divLeft(), before);
    // The same drop on a target does move it.
    dropSeparatorOn(f.find<QLineEdit>("NumUnits"), QPoint(5, 5));
    QVERIFY(w.divLeft() != before);
}

void TestWindowLayout::followsTheDragOverTheDriveList() {
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    w.resize(1000, 600);
    auto* avail = f.find<QListView>("Avail");
    w.separatorDropped(avail, f.find<QWidget>("Div"), 3000, 0);
    const double before = w.divLeft();
    // Passing over another target moves nothing before the drop.
    dropSeparatorOn(avail->viewport(), QPoint(10, 10), false);
    QCOMPARE(w.divLeft(), before);
    // Over the drive list it follows the pointer (up to the lower limit) without a drop.
    auto* drive = f.find<QComboBox>("Drive1");
    const QPoint at(5, 5);
    const double pointer = drive->mapTo(w.centralWidget(), at).x() * w.twipsPerPixel();
    dropSeparatorOn(drive, at, false);
    QCOMPARE(w.divLeft(), std::max(2000.0, pointer));
    QVERIFY(w.divLeft() < before);
}

void TestWindowLayout::sameXOnAnyLabel() {
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    w.resize(1000, 600);
    auto* div = f.find<QWidget>("Div");
    const double tpp = w.twipsPerPixel();
    QList<double> places;
    for (int i = 0; i < 6; ++i) {
        // Labels move with the separator, so each drop is aimed at the same client x.
        const auto* label = w.findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i));
        w.separatorDropped(label, div, 4200 - label->x() * tpp, 1000.0 * i);
        places << w.divLeft();
    }
    for (double place : places) {
        QCOMPARE(place, 4200.0);
    }
}

void TestWindowLayout::dropsWhileBusy() {
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    auto* files = f.find<QListWidget>("File1");
    files->setCurrentItem(files->findItems(QStringLiteral("Armor.txt"), Qt::MatchExactly).first());
    w.File1_Click();
    f.find<QLineEdit>("NumUnits")->setText(QStringLiteral("1000000"));
    auto* div = f.find<QWidget>("Div");
    double refused = 0;
    double accepted = 0;
    w.setJobTimeSlice(std::chrono::milliseconds(0));
    f.whenDuring([&w] { return w.busy(); },
                 [&] {
                     const double before = w.divLeft();
                     // Refused with a beep; the file list takes it anyway.
                     w.separatorDropped(f.find<QListView>("Avail"), div, 2500, 0);
                     refused = w.divLeft() - before;
                     w.separatorDropped(files, div, 2500, 0);
                     accepted = w.divLeft() - before;
                 });
    f.find<QPushButton>("PickButton")->click();
    w.setJobTimeSlice(vlm::WindowJob::defaultSlice);
    QCOMPARE(f.desktop.beeps, 1);
    QCOMPARE(refused, 0.0);
    QVERIFY(accepted != 0.0);
}

void TestWindowLayout::separatorFractionSurvives() {
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    w.resize(900, 600);
    w.separatorDropped(f.find<QListWidget>("Dir1"), f.find<QWidget>("Div"), 3500, 0);
    const float ratio = w.divRatio();
    w.showMaximized();
    QTRY_VERIFY(w.isMaximized());
    w.showNormal();
    QTRY_VERIFY(!w.isMaximized());
    QVERIFY(std::abs(w.divRatio() - ratio) < 0.01F);
    w.resize(1200, 700);
    QVERIFY(std::abs(w.divRatio() - ratio) < 0.01F);
}

void TestWindowLayout::separatorIsSavedAndRestored() {
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    w.resize(760, 560); // within the screen: a stored size is cut to the desktop
    w.separatorDropped(f.find<QPushButton>("PickButton"), f.find<QWidget>("Div"), 1000, 0);
    const double place = w.divLeft();
    const float ratio = w.divRatio();
    w.close();
    QVERIFY(f.readFile(QStringLiteral("VLM.ini"))
                .contains("Div=" + QByteArray::number(qRound(place)) + "\r\n"));
    f.window.reset();
    vlm::VLM& again = openShown(f);
    QCOMPARE(again.width(), 760);
    QVERIFY(std::abs(again.divRatio() - ratio) < 0.002F);
}

void TestWindowLayout::maximisedCloseKeepsSeparatorAndPlace() {
    WindowFixture f;
    f.writeFile(QStringLiteral("VLM.ini"),
                "[Position]\r\nWindowState=0\r\nLeft=1500\r\nTop=1200\r\n"
                "Width=9000\r\nHeight=6000\r\nDiv=4500\r\n");
    vlm::VLM& w = openShown(f);
    const QPoint place = w.pos();
    const QSize size = w.size();
    w.showMaximized();
    QTRY_VERIFY(w.isMaximized());
    QTRY_VERIFY(w.width() > size.width());
    w.separatorDropped(f.find<QListView>("Avail"), f.find<QWidget>("Div"), 1500, 0);
    const float ratio = w.divRatio();
    f.find<QCheckBox>("SortOpt")->setChecked(true);
    w.close();
    f.window.reset();

    // Maximised again, the separator at the same fraction of the width; restored, the
    // window where and as large as it was. The option changed while maximised is kept
    // too: every close stores every value.
    vlm::VLM& again = openShown(f);
    QTRY_VERIFY(again.isMaximized());
    QVERIFY2(std::abs(again.divRatio() - ratio) < 0.002F,
             qPrintable(QStringLiteral("%1 for %2").arg(again.divRatio()).arg(ratio)));
    QVERIFY(f.find<QCheckBox>("SortOpt")->isChecked());
    again.showNormal();
    QTRY_VERIFY(!again.isMaximized());
    QTRY_COMPARE(again.pos(), place);
    QCOMPARE(again.size(), size);
}

void TestWindowLayout::placeNobodyMovedIsStoredAsStarted() {
    // A window manager that puts the window a pixel off the place asked for (its border
    // kept on the screen): the file keeps the place the start asked for. Moved further,
    // the window is stored where it was moved.
    WindowFixture f;
    vlm::VLM& w = openShown(f);
    w.move(w.pos() + QPoint(1, 0));
    w.close();
    QVERIFY(f.readFile(QStringLiteral("VLM.ini")).contains("Left=0\r\nTop=0\r\n"));
    f.window.reset();

    vlm::VLM& again = openShown(f);
    again.move(300, 200);
    again.close();
    QVERIFY(f.readFile(QStringLiteral("VLM.ini")).contains("Left=4500\r\nTop=3000\r\n"));
}

QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
