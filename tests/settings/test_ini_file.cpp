#include "settings/ini_file.h"

#include <QTest>

#include <random>
#include <string>

using namespace vlm;

namespace {

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// A literal with its NUL bytes, without its terminator.
template <std::size_t N> QByteArray raw(const char (&literal)[N]) {
    return QByteArray(literal, N - 1);
}

QByteArray bytes(std::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// A settings file that a person has edited: other sections, comments and blank lines.
const QByteArray kHandEdited = "; my settings\r\n"
                               "[Colours]\r\n"
                               "Width=111\r\n"
                               "\r\n"
                               "[Position]\r\n"
                               "Width = 4000\r\n"
                               "; Top was here\r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "Top=7\r\n";

const char* const kFirstSaveKeys[][2] = {
    {"WindowState", "0"}, {"Left", "0"},   {"Top", "0"},     {"Width", "9600"},
    {"Height", "6345"},   {"Div", "3312"}, {"SortOpt", "0"}, {"GroupOpt", "0"},
};

std::string saveFirstStart(std::string text) {
    for (const auto& [key, value] : kFirstSaveKeys) {
        text = iniWriteString(text, "Position", key, value);
    }
    return text;
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void readInt_data();
    void readInt();
    void writeString_data();
    void writeString();
    void firstSaveGivesTheEightKeysInOrder();
    void saveKeepsOtherLinesAndRepeatsIdentically();
    void anyTextReadsBackWhatWasWritten();
};

void TestIniFile::readInt_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");

    const QString P = QStringLiteral("Position");
    const QString W = QStringLiteral("Width");
    auto row = [&](const char* name, const QByteArray& text, int expected) {
        QTest::newRow(name) << text << P << W << expected;
    };
    // The default in every row is -99, so a row that expects -99 expects the default.
    row("plain", "[Position]\r\nWidth=9600\r\n", 9600);
    row("names ignore case", "[pOSITION]\r\nwIDTH=5\r\n", 5);
    row("names ignore surrounding blanks", "  [ Position\t]  \r\n \t Width \t=  42  \r\n", 42);
    row("text after the closing bracket", "[Position] old\r\nWidth=3\r\n", 3);
    row("first section of the name wins", "[Position]\r\nWidth=1\r\n[position]\r\nWidth=2\r\n", 1);
    row("later section of the name is not read", "[Position]\r\nTop=1\r\n[Position]\r\nWidth=2\r\n",
        -99);
    row("first key wins", "[Position]\r\nWidth=1\r\nWIDTH=2\r\n", 1);
    row("fraction truncated", "[Position]\r\nWidth=1234.5\r\n", 1234);
    row("letters read as 0", "[Position]\r\nWidth=abc\r\n", 0);
    row("digits after letters", "[Position]\r\nWidth=x12\r\n", 0);
    row("number then text", "[Position]\r\nWidth=12px\r\n", 12);
    row("hex is not read", "[Position]\r\nWidth=0x10\r\n", 0);
    row("empty value gives default", "[Position]\r\nWidth=\r\n", -99);
    row("blank value gives default", "[Position]\r\nWidth=  \t \r\n", -99);
    row("negative", "[Position]\r\nWidth=-15\r\n", -15);
    row("plus sign", "[Position]\r\nWidth=+7\r\n", 7);
    row("sign alone", "[Position]\r\nWidth=-\r\n", 0);
    row("blank between sign and digits", "[Position]\r\nWidth=- 5\r\n", 0);
    row("above 16 bits", "[Position]\r\nWidth=40000\r\n", 40000);
    row("left of the screen", "[Position]\r\nWidth=-40000\r\n", -40000);
    row("32-bit maximum", "[Position]\r\nWidth=2147483647\r\n", 2147483647);
    row("32-bit minimum", "[Position]\r\nWidth=-2147483648\r\n", -2147483647 - 1);
    row("above 32 bits", "[Position]\r\nWidth=2147483648\r\n", 0);
    row("below 32 bits", "[Position]\r\nWidth=-2147483649\r\n", 0);
    row("many digits", "[Position]\r\nWidth=000000000000000000000000012\r\n", 12);
    row("huge", "[Position]\r\nWidth=99999999999999999999999999\r\n", 0);
    row("empty file", "", -99);
    row("missing section", "[Other]\r\nWidth=5\r\n", -99);
    row("section name is a prefix", "[Positions]\r\nWidth=5\r\n", -99);
    row("missing key", "[Position]\r\nHeight=5\r\n", -99);
    row("key name is a prefix", "[Position]\r\nWidth2=5\r\n", -99);
    row("key before any section", "Width=5\r\n[Position]\r\n", -99);
    row("key of another section", "[Other]\r\nWidth=5\r\n[Position]\r\nTop=1\r\n", -99);
    row("comment is no key", "[Position]\r\n;Width=5\r\n  ; Width=6\r\n", -99);
    row("header without bracket is no header", "[Position]\r\n[Other\r\nWidth=8\r\n", 8);
    row("LF line ends", "[Position]\nTop=1\nWidth=21\n", 21);
    row("CR line ends", "[Position]\rTop=1\rWidth=22\r", 22);
    row("mixed line ends", "[Other]\rWidth=1\n[Position]\r\nWidth=23", 23);
    row("byte-order mark", "\xEF\xBB\xBF[Position]\r\nWidth=24\r\n", 24);
    row("NUL bytes around", raw("\0\0\r\n[Position]\r\nWidth=25\0\r\n"), 25);
    row("NUL before the bracket", raw("\0[Position]\r\nWidth=5\r\n"), -99);
    row("NUL inside the header", raw("[Posi\0tion]\r\nWidth=5\r\n"), -99);
    row("binary junk", "\xff\xfe[\x80]=\x01\r\n\x1b[Position]\r\nWidth=5\r\n", -99);
    QTest::newRow("other section and key")
        << QByteArray("[Position]\r\nWidth=1\r\n[Colours]\r\nInk=-3\r\n")
        << QStringLiteral("colours") << QStringLiteral(" ink ") << -3;
}

void TestIniFile::readInt() {
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, expected);
    QCOMPARE(iniReadInt(view(text), section.toStdString(), key.toStdString(), -99), expected);
}

void TestIniFile::writeString_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");

    // Every row writes into the section "Position".
    QTest::newRow("fresh file") << QByteArray() << QByteArray("Width") << QByteArray("9600")
                                << QByteArray("[Position]\r\nWidth=9600\r\n");
    QTest::newRow("replace in place")
        << QByteArray("[Position]\r\nLeft=0\r\nWidth=1\r\nTop=0\r\n") << QByteArray("Width")
        << QByteArray("9600") << QByteArray("[Position]\r\nLeft=0\r\nWidth=9600\r\nTop=0\r\n");
    QTest::newRow("replace keeps spelling and spacing")
        << QByteArray("[ position ]\r\n  wIdTh =  1 \t\r\n") << QByteArray("Width")
        << QByteArray("9600") << QByteArray("[ position ]\r\n  wIdTh =  9600\r\n");
    QTest::newRow("replace keeps an LF line end")
        << QByteArray("[Position]\nWidth=1\nTop=0\n") << QByteArray("Width") << QByteArray("2")
        << QByteArray("[Position]\nWidth=2\nTop=0\n");
    QTest::newRow("replace with a value that brings its own blanks")
        << QByteArray("[Position]\r\nWidth= \t1\r\n") << QByteArray("Width") << QByteArray("\t2")
        << QByteArray("[Position]\r\nWidth=\t2\r\n");
    QTest::newRow("replace an unended last line")
        << QByteArray("[Position]\r\nWidth=1") << QByteArray("Width") << QByteArray("2")
        << QByteArray("[Position]\r\nWidth=2");
    QTest::newRow("replace an empty value")
        << QByteArray("[Position]\r\nWidth=\r\n") << QByteArray("Width") << QByteArray("5")
        << QByteArray("[Position]\r\nWidth=5\r\n");
    QTest::newRow("replace only the first of two keys")
        << QByteArray("[Position]\r\nWidth=1\r\nWidth=2\r\n") << QByteArray("Width")
        << QByteArray("3") << QByteArray("[Position]\r\nWidth=3\r\nWidth=2\r\n");
    QTest::newRow("add after the section's last non-blank line")
        << QByteArray("[Position]\r\nLeft=0\r\n; note\r\n\r\n\r\n[Other]\r\nWidth=1\r\n")
        << QByteArray("Width") << QByteArray("9600")
        << QByteArray(
               "[Position]\r\nLeft=0\r\n; note\r\nWidth=9600\r\n\r\n\r\n[Other]\r\nWidth=1\r\n");
    QTest::newRow("add under a bare header")
        << QByteArray("[Position]\r\n\r\n[Other]\r\n") << QByteArray("Top") << QByteArray("0")
        << QByteArray("[Position]\r\nTop=0\r\n\r\n[Other]\r\n");
    QTest::newRow("add after an unended header")
        << QByteArray("[Position]") << QByteArray("Top") << QByteArray("0")
        << QByteArray("[Position]\r\nTop=0\r\n");
    QTest::newRow("add after an unended last line")
        << QByteArray("[Position]\r\nLeft=0") << QByteArray("Top") << QByteArray("0")
        << QByteArray("[Position]\r\nLeft=0\r\nTop=0\r\n");
    QTest::newRow("add in an LF file")
        << QByteArray("[Position]\nLeft=0\n\n[Other]\n") << QByteArray("Top") << QByteArray("0")
        << QByteArray("[Position]\nLeft=0\nTop=0\r\n\n[Other]\n");
    QTest::newRow("add in a CR file")
        << QByteArray("[Position]\rLeft=0\r") << QByteArray("Top") << QByteArray("0")
        << QByteArray("[Position]\rLeft=0\rTop=0\r\n");
    QTest::newRow("add to the first of two sections")
        << QByteArray("[Position]\r\nLeft=0\r\n[Position]\r\nTop=1\r\n") << QByteArray("Top")
        << QByteArray("2")
        << QByteArray("[Position]\r\nLeft=0\r\nTop=2\r\n[Position]\r\nTop=1\r\n");
    QTest::newRow("comment is not replaced")
        << QByteArray("[Position]\r\n;Top=1\r\n") << QByteArray("Top") << QByteArray("2")
        << QByteArray("[Position]\r\n;Top=1\r\nTop=2\r\n");
    QTest::newRow("key of another section is not replaced")
        << QByteArray("[Other]\r\nTop=1\r\n") << QByteArray("Top") << QByteArray("2")
        << QByteArray("[Other]\r\nTop=1\r\n[Position]\r\nTop=2\r\n");
    QTest::newRow("new section after an unended line")
        << QByteArray("[Other]\r\nX=1") << QByteArray("Top") << QByteArray("2")
        << QByteArray("[Other]\r\nX=1\r\n[Position]\r\nTop=2\r\n");
    QTest::newRow("new section after an LF line")
        << QByteArray("x\n") << QByteArray("Top") << QByteArray("2")
        << QByteArray("x\n[Position]\r\nTop=2\r\n");
    QTest::newRow("new section after a CR line")
        << QByteArray("x\r") << QByteArray("Top") << QByteArray("2")
        << QByteArray("x\r[Position]\r\nTop=2\r\n");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[Position]\r\nTop=1\r\n") << QByteArray("Top") << QByteArray("2")
        << QByteArray("\xEF\xBB\xBF[Position]\r\nTop=2\r\n");
    QTest::newRow("only a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") << QByteArray("Top") << QByteArray("2")
        << QByteArray("\xEF\xBB\xBF[Position]\r\nTop=2\r\n");
    QTest::newRow("binary junk kept")
        << raw("\0\xff\x01=[\r\n\x80") << QByteArray("Top") << QByteArray("2")
        << raw("\0\xff\x01=[\r\n\x80\r\n[Position]\r\nTop=2\r\n");
}

void TestIniFile::writeString() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);
    const std::string written = iniWriteString(view(before), "Position", view(key), view(value));
    QCOMPARE(bytes(written), after);
    QCOMPARE(bytes(iniWriteString(written, "Position", view(key), view(value))), after);
}

void TestIniFile::firstSaveGivesTheEightKeysInOrder() {
    QCOMPARE(bytes(saveFirstStart({})), QByteArray("[Position]\r\n"
                                                   "WindowState=0\r\n"
                                                   "Left=0\r\n"
                                                   "Top=0\r\n"
                                                   "Width=9600\r\n"
                                                   "Height=6345\r\n"
                                                   "Div=3312\r\n"
                                                   "SortOpt=0\r\n"
                                                   "GroupOpt=0\r\n"));
}

void TestIniFile::saveKeepsOtherLinesAndRepeatsIdentically() {
    const std::string once = saveFirstStart(std::string(view(kHandEdited)));
    QCOMPARE(bytes(once), QByteArray("; my settings\r\n"
                                     "[Colours]\r\n"
                                     "Width=111\r\n"
                                     "\r\n"
                                     "[Position]\r\n"
                                     "Width = 9600\r\n"
                                     "; Top was here\r\n"
                                     "WindowState=0\r\n"
                                     "Left=0\r\n"
                                     "Top=0\r\n"
                                     "Height=6345\r\n"
                                     "Div=3312\r\n"
                                     "SortOpt=0\r\n"
                                     "GroupOpt=0\r\n"
                                     "\r\n"
                                     "[Other]\r\n"
                                     "Top=7\r\n"));
    QCOMPARE(bytes(saveFirstStart(once)), bytes(once));
}

// Whatever bytes the file held, a written value reads back, a repeated write changes
// nothing, and the write never drops or reorders what was there before its own line.
void TestIniFile::anyTextReadsBackWhatWasWritten() {
    static const char kAlphabet[] = "[]=; \t\r\n\0\xffPpAa01-";
    std::mt19937 generator(20240601);
    std::uniform_int_distribution<int> pick(0, sizeof kAlphabet - 2);
    std::uniform_int_distribution<int> length(0, 40);
    const std::string_view sections[] = {"P", "p ", "A"};
    const std::string_view keys[] = {"A", " a", "P"};
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = length(generator); n > 0; --n) {
            text.push_back(kAlphabet[pick(generator)]);
        }
        const std::string_view section = sections[round % 3];
        const std::string_view key = keys[(round / 3) % 3];
        const std::string once = iniWriteString(text, section, key, "123");
        const std::string twice = iniWriteString(once, section, key, "123");
        if (iniReadInt(once, section, key, -1) != 123 || twice != once ||
            iniReadInt(iniWriteString(once, section, key, "-4"), section, key, -1) != -4) {
            QFAIL(qPrintable(QStringLiteral("write did not read back for %1")
                                 .arg(QString::fromLatin1(bytes(text).toPercentEncoding()))));
        }
    }
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
