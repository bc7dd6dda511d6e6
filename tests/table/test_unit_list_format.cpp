#include "table/item_line.h"
#include "table/number_reading.h"
#include "table/text_encoding.h"
#include "table/text_lines.h"
#include "utf16_bytes.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace vlm;

namespace {

std::string bytes(const QByteArray& a) {
    return std::string(a.constData(), a.size());
}

} // namespace

class TestUnitListFormat : public QObject {
    Q_OBJECT

private slots:
    void readsLeadingNumbers_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("found");
        QTest::newRow("plain") << QByteArray("10") << 10.0 << true;
        QTest::newRow("blank before") << QByteArray(" 6") << 6.0 << true;
        QTest::newRow("exponent e") << QByteArray("1e2") << 100.0 << true;
        QTest::newRow("exponent D") << QByteArray("1D2") << 100.0 << true;
        QTest::newRow("negative exponent") << QByteArray("25E-1") << 2.5 << true;
        QTest::newRow("exponent without digits") << QByteArray("3e") << 3.0 << true;
        QTest::newRow("hex") << QByteArray("&H10") << 16.0 << true;
        QTest::newRow("hex lower case") << QByteArray("&hff") << 255.0 << true;
        QTest::newRow("octal") << QByteArray("&O17") << 15.0 << true;
        QTest::newRow("octal stops at 8") << QByteArray("&o78") << 7.0 << true;
        QTest::newRow("ampersand alone") << QByteArray("&") << 0.0 << false;
        QTest::newRow("hex without digits") << QByteArray("&Hz") << 0.0 << false;
        QTest::newRow("blank between digits") << QByteArray("1 000") << 1000.0 << true;
        QTest::newRow("tab and line feed inside") << QByteArray("\t1\n2") << 12.0 << true;
        QTest::newRow("fraction") << QByteArray("2.5") << 2.5 << true;
        QTest::newRow("leading period") << QByteArray(".5") << 0.5 << true;
        QTest::newRow("second period stops") << QByteArray("1.2.3") << 1.2 << true;
        QTest::newRow("minus") << QByteArray("-0.5") << -0.5 << true;
        QTest::newRow("plus") << QByteArray("+7") << 7.0 << true;
        QTest::newRow("blank after sign") << QByteArray("- 4") << -4.0 << true;
        QTest::newRow("negative hex") << QByteArray("-&H10") << -16.0 << true;
        QTest::newRow("two signs") << QByteArray("+-1") << 0.0 << false;
        QTest::newRow("word after") << QByteArray("12abc") << 12.0 << true;
        QTest::newRow("letters") << QByteArray("abc") << 0.0 << false;
        QTest::newRow("empty") << QByteArray("") << 0.0 << false;
        QTest::newRow("blanks only") << QByteArray("   ") << 0.0 << false;
        QTest::newRow("period only") << QByteArray(".") << 0.0 << false;
        QTest::newRow("comma stops") << QByteArray("1,5") << 1.0 << true;
        QTest::newRow("decimal comma is not a point") << QByteArray("2,5") << 2.0 << true;
        QTest::newRow("zero with huge exponent") << QByteArray("0e999999") << 0.0 << true;
        QTest::newRow("underflow") << QByteArray("1e-999") << 0.0 << true;
        QTest::newRow("long digits")
            << QByteArray("12345678901234567890") << 12345678901234567890.0 << true;
    }
    void readsLeadingNumbers() {
        QFETCH(QByteArray, text);
        QFETCH(double, value);
        QFETCH(bool, found);
        const NumberReading r = readLeadingNumber(bytes(text));
        QCOMPARE(r.value, value);
        QCOMPARE(r.found, found);
    }

    void overflowReadsAsInfinity() {
        QCOMPARE(readLeadingNumber("1e400").value, std::numeric_limits<double>::infinity());
        QCOMPARE(readLeadingNumber("-1e99999999999").value,
                 -std::numeric_limits<double>::infinity());
        QCOMPARE(readLeadingNumber(std::string(400, '9')).value,
                 std::numeric_limits<double>::infinity());
    }

    void roundsHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("-0.5") << -0.5 << 0.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("0.49999999999999994") << 0.49999999999999994 << 0.0;
        QTest::newRow("2.5000000000000004") << 2.5000000000000004 << 3.0;
        QTest::newRow("-0.3") << -0.3 << 0.0;
        QTest::newRow("1e300") << 1e300 << 1e300;
    }
    void roundsHalvesToEven() {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    void clampsToInt32_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("clamped");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("inside") << -123.0 << -123;
        QTest::newRow("top") << 2147483647.0 << 2147483647;
        QTest::newRow("above") << 2147483648.0 << 2147483647;
        QTest::newRow("bottom") << -2147483648.0 << -2147483647 - 1;
        QTest::newRow("below") << -1e12 << -2147483647 - 1;
        QTest::newRow("infinity") << inf << 2147483647;
        QTest::newRow("minus infinity") << -inf << -2147483647 - 1;
        QTest::newRow("nan") << std::nan("") << 0;
    }
    void clampsToInt32() {
        QFETCH(double, value);
        QFETCH(int, clamped);
        QCOMPARE(clampToInt32(value), clamped);
    }

    void frequencyFromWeightedNumber() {
        QCOMPARE(frequencyFromNumber(0.5 * 3), 2);
        QCOMPARE(frequencyFromNumber(0.5), 0);
        QCOMPARE(frequencyFromNumber(3e9 * 2), 2147483647);
        QCOMPARE(frequencyFromNumber(std::numeric_limits<double>::infinity() * 0), 0);
    }

    void splitsItemLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("isItem");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("frequency");
        QTest::newRow("plain") << QByteArray("Scout car,10") << true << QByteArray("Scout car")
                               << 10;
        QTest::newRow("blanks around comma")
            << QByteArray("Light tank , 6") << true << QByteArray("Light tank") << 6;
        QTest::newRow("inner comma")
            << QByteArray("Smith, John,3") << true << QByteArray("Smith, John") << 3;
        QTest::newRow("leading blanks kept")
            << QByteArray("  Mortar team,2.5") << true << QByteArray("  Mortar team") << 2;
        QTest::newRow("three commas") << QByteArray("a,b,c,7") << true << QByteArray("a,b,c") << 7;
        QTest::newRow("trailing comma") << QByteArray("Gun,") << true << QByteArray("Gun") << 0;
        QTest::newRow("comma only") << QByteArray(",") << true << QByteArray("") << 0;
        QTest::newRow("tab before comma kept")
            << QByteArray("Gun\t,4") << true << QByteArray("Gun\t") << 4;
        QTest::newRow("tab then blank")
            << QByteArray("Gun\t ,4") << true << QByteArray("Gun\t") << 4;
        QTest::newRow("negative") << QByteArray("Gun,-3") << true << QByteArray("Gun") << -3;
        QTest::newRow("no number") << QByteArray("Gun,many") << true << QByteArray("Gun") << 0;
        QTest::newRow("hex") << QByteArray("Gun,&H10") << true << QByteArray("Gun") << 16;
        QTest::newRow("no comma") << QByteArray("Recon company (early period)") << false
                                  << QByteArray() << 0;
        QTest::newRow("empty") << QByteArray("") << false << QByteArray() << 0;
    }
    void splitsItemLines() {
        QFETCH(QByteArray, line);
        QFETCH(bool, isItem);
        QFETCH(QByteArray, text);
        QFETCH(int, frequency);
        const std::string l = bytes(line);
        const auto item = splitItemLine(l);
        QCOMPARE(item.has_value(), isItem);
        if (item) {
            QCOMPARE(std::string(item->text), bytes(text));
            QCOMPARE(frequencyFromNumber(readLeadingNumber(item->number).value), frequency);
        }
    }

    void marks_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<bool>("crit");
        QTest::newRow("sub-file") << QByteArray("Armor.txt") << true << false;
        QTest::newRow("capitals") << QByteArray("ARMOR.TXT") << true << false;
        QTest::newRow("mixed case") << QByteArray("a.TxT") << true << false;
        QTest::newRow("only in the middle") << QByteArray("Armor.txt copy") << false << false;
        QTest::newRow("no period") << QByteArray("Armortxt") << false << false;
        QTest::newRow("crit") << QByteArray("Engine hit (crit)") << false << true;
        QTest::newRow("crit capitals") << QByteArray("Engine hit (CRIT)") << false << true;
        QTest::newRow("crit in the middle") << QByteArray("(crit) hit") << false << false;
        QTest::newRow("short") << QByteArray("txt") << false << false;
    }
    void marks() {
        QFETCH(QByteArray, text);
        QFETCH(bool, nested);
        QFETCH(bool, crit);
        QCOMPARE(endsWithTxtMark(bytes(text)), nested);
        QCOMPARE(endsWithCritMark(bytes(text)), crit);
    }

    void splitsLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("consumed");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"}
                               << QList<int>{3, 6};
        QTest::newRow("lone CR") << QByteArray("a\rb") << QStringList{"a", "b"} << QList<int>{2, 3};
        QTest::newRow("lone LF") << QByteArray("a\nb\n") << QStringList{"a", "b"}
                                 << QList<int>{2, 4};
        QTest::newRow("LF CR is two ends")
            << QByteArray("a\n\rb") << QStringList{"a", "", "b"} << QList<int>{2, 3, 4};
        QTest::newRow("mixed") << QByteArray("a\r\n\nb\rc") << QStringList{"a", "", "b", "c"}
                               << QList<int>{3, 4, 6, 7};
        QTest::newRow("blank lines")
            << QByteArray("\r\n\r\n") << QStringList{"", ""} << QList<int>{2, 4};
        QTest::newRow("no end") << QByteArray("abc") << QStringList{"abc"} << QList<int>{3};
        QTest::newRow("empty") << QByteArray("") << QStringList{} << QList<int>{};
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBFx,1\r\ny") << QStringList{"x,1", "y"} << QList<int>{8, 9};
        QTest::newRow("mark not at start") << QByteArray("a\n\xEF\xBB\xBF")
                                           << QStringList{"a", "\xEF\xBB\xBF"} << QList<int>{2, 5};
    }
    void splitsLines() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, consumed);
        const std::string t = bytes(text);
        LineReader reader(t);
        QStringList got;
        QList<int> ends;
        std::string_view line;
        while (reader.next(line)) {
            got << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
            ends << static_cast<int>(reader.consumed());
        }
        QCOMPARE(got, lines);
        QCOMPARE(ends, consumed);
    }

    void validUtf8_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("Scout car,10\r\n") << true;
        QTest::newRow("e acute") << QByteArray("Caf\xC3\xA9,1") << true;
        QTest::newRow("en dash") << QByteArray("1st \xE2\x80\x93 20th") << true;
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "a")
                                         << true;
        QTest::newRow("1252 e acute") << QByteArray("Caf\xE9,1") << false;
        QTest::newRow("cut short") << QByteArray("a\xC3") << false;
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above range") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("lone continuation") << QByteArray("abcdefgh\x80") << false;
    }
    void validUtf8() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QCOMPARE(isValidUtf8(bytes(text)), valid);
    }

    void utf16Text_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text"); // UTF-8, or the bytes unchanged
        QTest::addColumn<bool>("converted");
        const QString line = QStringLiteral("Caf\u00E9 \u2013 crew,10\r\n\U0001F600,1");
        QTest::newRow("little-endian")
            << QByteArray::fromStdString(utf16Bytes(line)) << line.toUtf8() << true;
        QTest::newRow("big-endian")
            << QByteArray::fromStdString(utf16Bytes(line, true)) << line.toUtf8() << true;
        QTest::newRow("mark alone") << QByteArray("\xFF\xFE") << QByteArray() << true;
        QTest::newRow("lone high surrogate") << QByteArray("\xFF\xFE\x3D\xD8"
                                                           "a\0",
                                                           6)
                                             << QByteArray("\xEF\xBF\xBD"
                                                           "a")
                                             << true;
        QTest::newRow("lone low surrogate")
            << QByteArray("\xFF\xFE\x00\xDC", 4) << QByteArray("\xEF\xBF\xBD") << true;
        QTest::newRow("odd last byte") << QByteArray("\xFF\xFE"
                                                     "a\0b",
                                                     5)
                                       << QByteArray("a\xEF\xBF\xBD") << true;
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                                  "a,1")
                                    << QByteArray("\xEF\xBB\xBF"
                                                  "a,1")
                                    << false;
        QTest::newRow("no mark") << QByteArray("a\0,\0", 4) << QByteArray("a\0,\0", 4) << false;
    }
    void utf16Text() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        QFETCH(bool, converted);
        std::string s = bytes.toStdString();
        QCOMPARE(utf16ToUtf8(s), converted);
        QCOMPARE(QByteArray::fromStdString(s), text);
    }

    void windows1252ToUtf8() {
        std::string out;
        appendWindows1252AsUtf8("Caf\xE9 \x80 \x96 \x93 \x81 \xFF", out);
        QCOMPARE(QString::fromStdString(out),
                 QStringLiteral("Caf\u00E9 \u20AC \u2013 \u201C \u0081 \u00FF"));
    }
};

QTEST_APPLESS_MAIN(TestUnitListFormat)
#include "test_unit_list_format.moc"
