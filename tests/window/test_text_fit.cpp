// Every caption, check-box text and button text whole, in each face the window may get
// on Windows or here and in each language it speaks, at the screen density of this run
// (VLM_TEST_DPI: 96, 120, 144 or 192 dots per inch): the main window, the Odds window and
// the boxes of a Combine.
#include "platform/qt_desktop.h"
#include "window/hint_line.h"
#include "window/layout.h"
#include "window/text_fit.h"
#include "window/user_language.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace {

// The font file as Windows lays out its lines: as tall as the font's Windows ascent and
// descent say. (Selawik, the free face with the widths of Segoe UI, keeps Segoe UI's
// line height there only.)
QByteArray withWindowsLineHeight(QByteArray font) {
    const auto u16 = [&font](int at) { return (quint8(font[at]) << 8) | quint8(font[at + 1]); };
    const auto put16 = [&font](int at, int value) {
        font[at] = char((value >> 8) & 0xFF);
        font[at + 1] = char(value & 0xFF);
    };
    int hhea = -1;
    int os2 = -1;
    for (int i = 0, tables = u16(4); i < tables; ++i) {
        const int entry = 12 + 16 * i;
        const int offset = (u16(entry + 8) << 16) | u16(entry + 10);
        if (font.mid(entry, 4) == "hhea") {
            hhea = offset;
        } else if (font.mid(entry, 4) == "OS/2") {
            os2 = offset;
        }
    }
    if (hhea >= 0 && os2 >= 0) {
        put16(hhea + 4, u16(os2 + 74));  // ascender = usWinAscent
        put16(hhea + 6, -u16(os2 + 76)); // descender = -usWinDescent
    }
    return font;
}

void addFace(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) ||
        QFontDatabase::addApplicationFontFromData(withWindowsLineHeight(file.readAll())) < 0) {
        qFatal("cannot load the face %s", qPrintable(path));
    }
}

// `face` at 8 points as Windows sizes it: whole pixels at this screen's density, and
// advances rounded to whole pixels by full hinting.
QFont asWindowsDrawsIt(const QString& face, bool bold = false) {
    QFont font(face);
    font.setPixelSize(qRound(8.0 * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setBold(bold);
    return font;
}

QString described(const QList<vlm::CutText>& cut) {
    QStringList lines;
    for (const vlm::CutText& c : cut) {
        lines << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                     .arg(c.control, c.text)
                     .arg(c.needed.width())
                     .arg(c.needed.height())
                     .arg(c.has.width())
                     .arg(c.has.height());
    }
    return lines.join(QStringLiteral("; "));
}

// Where the layout puts every control of the client area, pixels: what a control that
// needs no more room than its place gives must keep.
QMap<QString, QRect> layoutPlaces(vlm::VLM& w) {
    const double tpp = w.twipsPerPixel();
    const QWidget* client = w.centralWidget();
    const vlm::LayoutResult layout =
        vlm::computeLayout({qRound(client->width() * tpp), qRound(client->height() * tpp),
                            w.divLeft(), w.divRatio(), false});
    QMap<QString, QRect> places;
    const auto add = [&places, tpp](std::string_view name, const vlm::Placement& twips) {
        const vlm::Placement px = vlm::toPixels(twips, tpp);
        places[QString::fromLatin1(name.data(), qsizetype(name.size()))] =
            QRect(px.left, px.top, px.width, px.height);
    };
    for (const char* fixed : {"Drive1", "Label1_0", "Label1_5"}) {
        add(fixed, vlm::findDesign(fixed)->rect);
    }
    for (const vlm::NamedPlacement& placed : layout.inOrder()) {
        add(placed.name, placed.rect);
    }
    return places;
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void mainWindow_data();
    void mainWindow();
    void longerTexts();
    void oddsWindow_data();
    void oddsWindow();
    void combineBoxes_data();
    void combineBoxes();

private:
    void faces();
    void useFace(vlm::VLM& w, const QString& face);
};

void TestTextFit::initTestCase() {
    // Segoe UI and Tahoma are Microsoft's: Selawik has Segoe UI's widths, Wine's Tahoma
    // those of Tahoma.
    addFace(QStringLiteral(VLM_FIXTURES "/fonts/Selawik-Regular.ttf"));
    addFace(QStringLiteral(VLM_FIXTURES "/fonts/Selawik-Bold.ttf"));
    addFace(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    addFace(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation/");
    addFace(liberation + QStringLiteral("LiberationSans-Regular.ttf"));
    addFace(liberation + QStringLiteral("LiberationSans-Bold.ttf"));
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    addFace(dejavu + QStringLiteral("DejaVuSans.ttf"));
    addFace(dejavu + QStringLiteral("DejaVuSans-Bold.ttf"));
    qInfo("screen: %g dots per inch", QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

void TestTextFit::cleanup() {
    QApplication::setFont(QFont());
    vlm::useLanguage(QStringLiteral("en"));
}

void TestTextFit::faces() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("language");
    const QList<std::pair<const char*, const char*>> faces = {
        {"Segoe UI widths (Selawik)", "Selawik"},
        {"Tahoma (Wine's)", "Tahoma"},
        {"Liberation Sans", "Liberation Sans"},
        {"DejaVu Sans", "DejaVu Sans"}};
    for (const QString& language : QStringList{QStringLiteral("en")} + vlm::windowLanguages()) {
        for (const auto& [name, face] : faces) {
            QTest::addRow("%s, %s", name, qPrintable(language)) << face << language;
        }
    }
}

void TestTextFit::useFace(vlm::VLM& w, const QString& face) {
    // The other windows and boxes take the application's face, as on Windows.
    QApplication::setFont(asWindowsDrawsIt(face));
    w.setFont(asWindowsDrawsIt(face));
    w.findChild<vlm::HintLine*>(QStringLiteral("Info"))->setHintFont(asWindowsDrawsIt(face, true));
}

void TestTextFit::mainWindow_data() {
    faces();
}

void TestTextFit::mainWindow() {
    QFETCH(QString, face);
    QFETCH(QString, language);
    QVERIFY(vlm::useLanguage(language));
    WindowFixture f;
    vlm::VLM& w = f.open();
    useFace(w, face);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The longest seed there is, beside the Selections heading, its crits thrown again.
    f.clickFile(QStringLiteral("Vehicle Damage.txt"));
    f.desktop.typed = {QStringLiteral("18446744073709551615")};
    w.seedmenu_Click();
    f.find<QCheckBox>("SortOpt")->click();
    QVERIFY(f.find<QLabel>("SeedInfo")->text().contains(QStringLiteral("18446744073709551615")));
    const QList<vlm::CutText> cut = vlm::cutTexts(w);
    QVERIFY2(cut.isEmpty(), qPrintable(described(cut)));

    // A caption that took more room covers no control it did not cover in its place,
    // and every other control stays where the layout put it.
    const QMap<QString, QRect> places = layoutPlaces(w);
    for (auto it = places.begin(); it != places.end(); ++it) {
        const QWidget* control = w.findChild<QWidget*>(it.key());
        const QRect now = control->geometry();
        if (vlm::sizeForWholeText(*control).isEmpty()) {
            QCOMPARE(now, it.value());
            continue;
        }
        QVERIFY2(now.contains(it.value()), qPrintable(it.key()));
        for (auto other = places.begin(); other != places.end(); ++other) {
            const QRect otherNow = w.findChild<QWidget*>(other.key())->geometry();
            QVERIFY2(other == it || !now.intersects(otherNow) || it.value().intersects(otherNow),
                     qPrintable(it.key() + QStringLiteral(" covers ") + other.key()));
        }
    }
}

void TestTextFit::longerTexts() {
    // Captions longer than the design's, as a translation brings: each shows whole,
    // in a smaller size where there is no room beside it; back to the design's texts,
    // every caption is in the window's face again.
    WindowFixture f;
    vlm::VLM& w = f.open();
    useFace(w, QStringLiteral("DejaVu Sans"));
    w.show();
    const QList<std::pair<const char*, QString>> texts = {
        {"CopyButton", QStringLiteral("Copier dans le presse-papiers")},
        {"PrintButton", QStringLiteral("Imprimer la liste")},
        {"SortOpt", QStringLiteral("Trier les éléments choisis")},
        {"GroupOpt", QStringLiteral("Grouper les éléments choisis")},
        {"Label1_0", QStringLiteral("Dossier de travail :")},
        {"Label1_1", QStringLiteral("Fichiers disponibles :")},
        {"Label1_4", QStringLiteral("Nombre de sélections/jets")},
    };
    QMap<QString, QString> before;
    for (const auto& [name, text] : texts) {
        auto* control = w.findChild<QWidget*>(QString::fromLatin1(name));
        auto* label = qobject_cast<QLabel*>(control);
        auto* button = qobject_cast<QAbstractButton*>(control);
        before[QString::fromLatin1(name)] = label ? label->text() : button->text();
        label ? label->setText(text) : button->setText(text);
    }
    w.Form_Resize();
    const QList<vlm::CutText> cut = vlm::cutTexts(w);
    QVERIFY2(cut.isEmpty(), qPrintable(described(cut)));
    QVERIFY(f.find<QWidget>("CopyButton")->font().pixelSize() < w.font().pixelSize());

    for (auto it = before.begin(); it != before.end(); ++it) {
        auto* control = w.findChild<QWidget*>(it.key());
        auto* label = qobject_cast<QLabel*>(control);
        label ? label->setText(it.value())
              : qobject_cast<QAbstractButton*>(control)->setText(it.value());
    }
    w.Form_Resize();
    for (auto it = before.begin(); it != before.end(); ++it) {
        QCOMPARE(w.findChild<QWidget*>(it.key())->font(), w.font());
    }
}

void TestTextFit::oddsWindow_data() {
    faces();
}

void TestTextFit::oddsWindow() {
    QFETCH(QString, face);
    QFETCH(QString, language);
    QVERIFY(vlm::useLanguage(language));
    WindowFixture f;
    vlm::VLM& w = f.open();
    useFace(w, face);
    w.show();
    f.clickFile(QStringLiteral("Combined Arms.txt"));
    w.oddsmenu_Click();
    auto* odds = w.findChild<QWidget*>(QStringLiteral("OddsWindow"));
    QVERIFY(odds && odds->isVisible());
    const QList<vlm::CutText> cut = vlm::cutTexts(*odds);
    QVERIFY2(cut.isEmpty(), qPrintable(described(cut)));
}

void TestTextFit::combineBoxes_data() {
    faces();
}

void TestTextFit::combineBoxes() {
    // The real boxes of a Combine: the question, answered Yes, then the name, cancelled.
    QFETCH(QString, face);
    QFETCH(QString, language);
    QVERIFY(vlm::useLanguage(language));
    WindowFixture f;
    vlm::QtDesktop desktop;
    f.window = std::make_unique<vlm::VLM>(f.dir.path(), desktop, f.random,
                                          [] { return std::uint64_t{7}; });
    vlm::VLM& w = *f.window;
    desktop.setParent(&w);
    useFace(w, face);
    w.show();
    auto* files = f.find<QListWidget>("File1");
    for (const char* name : {"Armor.txt", "Infantry.txt"}) {
        files->findItems(QString::fromLatin1(name), Qt::MatchExactly).first()->setSelected(true);
    }
    QStringList boxes;
    QList<vlm::CutText> cut;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) {
            return;
        }
        boxes << box->windowTitle();
        cut << vlm::cutTexts(*box);
        if (auto* question = qobject_cast<QMessageBox*>(box)) {
            question->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(box)) {
            dialog->reject();
        }
    });
    watch.start();
    w.createnest_Click();
    QCOMPARE(boxes,
             QStringList({QCoreApplication::translate("vlm::CombineCommand", "Combine Files"),
                          QCoreApplication::translate("vlm::CombineCommand", "Enter Filename")}));
    QVERIFY2(cut.isEmpty(), qPrintable(described(cut)));
}

int main(int argc, char* argv[]) {
    // One screen of the density asked for, given to the widgets as it is (not scaled).
    const QByteArray dpi =
        qEnvironmentVariableIsSet("VLM_TEST_DPI") ? qgetenv("VLM_TEST_DPI") : QByteArray("96");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VLM_FIXTURES "/screen_" + dpi + "dpi.json");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    TestTextFit test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_text_fit.moc"
