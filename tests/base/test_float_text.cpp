// The library conversions stand in for the standard ones where a standard library lacks
// them: they must give the very same bytes, so both are run side by side here, on the
// awkward values and on a spread of random ones.
#include "base/float_text.h"

#include <QTest>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace vlm;

namespace {

struct Read {
    double value;
    std::ptrdiff_t used;
    std::errc error;
};

template <typename F> Read readWith(F read, const std::string& text) {
    double value = -12.5; // left as it is on an error
    const auto r = read(text.data(), text.data() + text.size(), value);
    return {value, r.ptr - text.data(), r.ec};
}

Read standardRead(const std::string& text) {
    return readWith([](const char* f, const char* l,
                       double& v) { return std::from_chars(f, l, v, std::chars_format::general); },
                    text);
}

template <typename T, typename F> std::string writeWith(F write, T value) {
    char buffer[400];
    const auto r = write(buffer, buffer + sizeof buffer, value);
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("(error)");
}

std::string standardShortest(double v) {
    return writeWith([](char* f, char* l, double x) { return std::to_chars(f, l, x); }, v);
}

std::string standardFixed(float v) {
    return writeWith(
        [](char* f, char* l, float x) { return std::to_chars(f, l, x, std::chars_format::fixed); },
        v);
}

std::string portableShortest(double v) {
    return writeWith(portable::writeShortest, v);
}

std::string portableFixed(float v) {
    return writeWith(portable::writeFixed, v);
}

// Doubles of every magnitude and every bit pattern: a mantissa at random, an exponent
// at random.
double randomDouble(std::mt19937_64& bits) {
    for (;;) {
        const double v = std::bit_cast<double>(bits());
        if (std::isfinite(v)) {
            return v;
        }
    }
}

} // namespace

class TestFloatText : public QObject {
    Q_OBJECT

private slots:
    void reading_data() {
        QTest::addColumn<QString>("text");
        for (const char* text : {"0",
                                 "-0",
                                 "1",
                                 "0.25",
                                 "3.14159",
                                 "1e2",
                                 "1E-2",
                                 "12e",
                                 "1e+",
                                 "  1",
                                 "+1",
                                 ".5",
                                 "5.",
                                 ".",
                                 "-",
                                 "",
                                 "abc",
                                 "1,5",
                                 "0x10",
                                 "inf",
                                 "-Infinity",
                                 "nan",
                                 "nan(12)",
                                 "infinit",
                                 "1e400",
                                 "-1e400",
                                 "1e-400",
                                 "4.9e-324",
                                 "2.4e-324",
                                 "2.5e-324",
                                 "2.2250738585072011e-308",
                                 "1.7976931348623157e308",
                                 "1.7976931348623159e308",
                                 "0.999999999999999999999",
                                 "9007199254740993",
                                 "123456789012345678901234567890",
                                 "0.000000000000000000000000000000000000000000001e-280",
                                 "1e-5xyz",
                                 "2.5 ",
                                 "00000000000000000000000000000000000001e-10",
                                 "0e999999"}) {
            QTest::newRow(text) << QString::fromLatin1(text);
        }
    }
    void reading() {
        QFETCH(QString, text);
        const std::string bytes = text.toStdString();
        const Read standard = standardRead(bytes);
        const Read portable = readWith(portable::readDouble, bytes);
        QCOMPARE(portable.error, standard.error);
        QCOMPARE(portable.used, standard.used);
        QCOMPARE(std::bit_cast<std::uint64_t>(portable.value),
                 std::bit_cast<std::uint64_t>(standard.value));
    }

    void writingShortest_data() {
        QTest::addColumn<double>("value");
        const double awkward[] = {0.0,
                                  -0.0,
                                  1.0,
                                  -2.5,
                                  0.1,
                                  0.345,
                                  1e-5,
                                  1e-4,
                                  123456.0,
                                  1e15,
                                  1e16,
                                  1e20,
                                  1e21,
                                  1e22,
                                  1e23,
                                  123456789012345680000.0,
                                  9007199254740993.0,
                                  4503599627370497.0,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::epsilon(),
                                  0.3157894736842105,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
        for (const double v : awkward) {
            QTest::newRow(standardShortest(v).c_str()) << v;
        }
    }
    void writingShortest() {
        QFETCH(double, value);
        QCOMPARE(portableShortest(value), standardShortest(value));
    }

    void writingFixed_data() {
        QTest::addColumn<float>("value");
        const float awkward[] = {0.0F,     -0.0F, 0.345F, 0.5F,    1.0F / 3,   16777217.0F,
                                 3e10F,    1e20F, 1e-10F, -0.125F, 123.456F,   1e38F,
                                 1.5e-45F, 0.35F, 0.3F,   1234.5F, 8388609.5F, 2e-38F};
        for (const float v : awkward) {
            QTest::newRow(standardFixed(v).c_str()) << v;
        }
    }
    void writingFixed() {
        QFETCH(float, value);
        QCOMPARE(portableFixed(value), standardFixed(value));
    }

    void randomValues() {
        std::mt19937_64 bits(20260101);
        for (int i = 0; i < 200000; ++i) {
            const double v = randomDouble(bits);
            QCOMPARE(portableShortest(v), standardShortest(v));
            const std::string text = standardShortest(v);
            const Read standard = standardRead(text);
            const Read portable = readWith(portable::readDouble, text);
            QCOMPARE(std::bit_cast<std::uint64_t>(portable.value),
                     std::bit_cast<std::uint64_t>(standard.value));
            const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
            if (std::isfinite(f)) {
                QCOMPARE(portableFixed(f), standardFixed(f));
            }
        }
        // Draws and ratios, the values that are written and read most.
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int i = 0; i < 100000; ++i) {
            const double v = unit(bits);
            QCOMPARE(portableShortest(v), standardShortest(v));
            QCOMPARE(portableFixed(static_cast<float>(v)), standardFixed(static_cast<float>(v)));
        }
    }
};

QTEST_APPLESS_MAIN(TestFloatText)
#include "test_float_text.moc"
