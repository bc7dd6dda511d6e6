// The pure parts of the help and Combine commands: the about text, the Combine file's
// name and content.
#include "output/about_command.h"
#include "output/combine_command.h"

#include <QTest>

using namespace vlm;

class TestCommandTexts : public QObject {
    Q_OBJECT

private slots:
    void versionText_data();
    void versionText();
    void aboutText();
    void creditsText();
    void combinableNames_data();
    void combinableNames();
    void combineFileName_data();
    void combineFileName();
    void combineFileContent();
};

void TestCommandTexts::versionText_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("text");
    QTest::newRow("2.0") << 2 << 0 << "2.00";
    QTest::newRow("2.5 is five hundredths") << 2 << 5 << "2.05";
    QTest::newRow("2.50") << 2 << 50 << "2.50";
    QTest::newRow("two-digit major") << 10 << 99 << "10.99";
    QTest::newRow("minor of 100 carries") << 1 << 100 << "2.00";
    QTest::newRow("zero") << 0 << 7 << "0.07";
}

void TestCommandTexts::versionText() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, text);
    QCOMPARE(vlm::versionText(major, minor), text);
}

void TestCommandTexts::aboutText() {
    const QString text = vlm::aboutText(2, 0, 0);
    const QStringList parts = text.split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0], QStringLiteral("Vellamund V2.00 r0"));
    for (const QString& part : parts) {
        QVERIFY2(!part.isEmpty() && !part.contains(u'\r') && !part.contains(u'\n'),
                 qPrintable(part));
    }
    QVERIFY(vlm::aboutText(3, 12, 7).startsWith(QStringLiteral("Vellamund V3.12 r7\r\n\r\n")));
    // The build's own version numbers, which are 2.0.0 for this release.
    QCOMPARE(vlm::aboutText(), text);
}

void TestCommandTexts::creditsText() {
    const QString heading = QStringLiteral(
        "Thanks to the following people who have playtested VLM V2 and helped make it great:");
    const QString text = vlm::creditsText();
    QVERIFY(text.startsWith(heading + QStringLiteral("\r\n\r\n")));
    QVERIFY(text.size() > heading.size() + 4);
}

void TestCommandTexts::combinableNames_data() {
    QTest::addColumn<QByteArrayList>("selected");
    QTest::addColumn<QByteArrayList>("names");
    QTest::newRow("order kept") << QByteArrayList{"b.txt", "a.txt", "c.txt"}
                                << QByteArrayList{"b.txt", "a.txt", "c.txt"};
    QTest::newRow("readme in any case never counts")
        << QByteArrayList{"Armor.txt", "readme.txt", "README.TXT", "ReadMe.Txt", "Infantry.txt"}
        << QByteArrayList{"Armor.txt", "Infantry.txt"};
    QTest::newRow("only the exact name is the readme")
        << QByteArrayList{"readme.txt.txt", "my readme.txt", "readme"}
        << QByteArrayList{"readme.txt.txt", "my readme.txt", "readme"};
    QTest::newRow("none") << QByteArrayList{} << QByteArrayList{};
}

void TestCommandTexts::combinableNames() {
    QFETCH(QByteArrayList, selected);
    QFETCH(QByteArrayList, names);
    QCOMPARE(vlm::combinableNames(selected), names);
}

void TestCommandTexts::combineFileName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("no extension") << "Army"
                                  << "Army.txt";
    QTest::newRow("lower case kept") << "Army.txt"
                                     << "Army.txt";
    QTest::newRow("capitals kept, no second extension") << "Army.TXT"
                                                        << "Army.TXT";
    QTest::newRow("mixed case kept") << "Army.tXt"
                                     << "Army.tXt";
    QTest::newRow("another extension") << "Army.csv"
                                       << "Army.csv.txt";
    QTest::newRow("txt without the dot") << "Armytxt"
                                         << "Armytxt.txt";
    QTest::newRow("trailing blank") << "Army.txt "
                                    << "Army.txt .txt";
    QTest::newRow("sub-folder as written") << "sub/Army"
                                           << "sub/Army.txt";
    QTest::newRow("just the extension") << ".txt"
                                        << ".txt";
}

void TestCommandTexts::combineFileName() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QCOMPARE(vlm::combineFileName(typed), name);
}

void TestCommandTexts::combineFileContent() {
    QCOMPARE(vlm::combineFileContent({"Armor.txt", "Infantry.txt"}),
             QByteArray("Armor.txt,1\r\nInfantry.txt,1\r\n"));
    // Names are written as the folder stores them, commas, accents and bytes that are
    // not UTF-8 included.
    QCOMPARE(vlm::combineFileContent({"A, B,2.txt", "Pz\xc3\xa4.txt", "caf\xe9.txt"}),
             QByteArray("A, B,2.txt,1\r\nPz\xc3\xa4.txt,1\r\ncaf\xe9.txt,1\r\n"));
    QCOMPARE(vlm::combineFileContent({}), QByteArray());
}

QTEST_APPLESS_MAIN(TestCommandTexts)
#include "test_command_texts.moc"
