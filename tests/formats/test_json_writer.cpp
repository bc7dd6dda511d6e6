// The JSON writer: whatever bytes a text holds, the document is valid JSON.
#include "formats/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class TestJsonWriter : public QObject {
    Q_OBJECT

private slots:
    void jsonStrings_data();
    void jsonStrings();
};

void TestJsonWriter::jsonStrings_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reads");
    QTest::newRow("quotes and backslash") << QByteArray("a\"b\\c") << "a\"b\\c";
    QTest::newRow("controls") << QByteArray("\x01\b\f\n\r\t\x1f\x7f", 8)
                              << QString::fromLatin1("\x01\b\f\n\r\t\x1f\x7f", 8);
    QTest::newRow("nul") << QByteArray("a\0b", 3) << QString::fromLatin1("a\0b", 3);
    QTest::newRow("UTF-8 kept") << QByteArray("Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2")
                                << QString::fromUtf8("Caf\u00e9 \u20ac \U0001F3B2");
    const QString bad = QString(QChar(0xFFFD));
    QTest::newRow("stray continuation") << QByteArray("a\x80z") << "a" + bad + "z";
    QTest::newRow("overlong") << QByteArray("\xc0\xaf") << bad + bad;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << bad + bad + bad;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << bad + bad + bad + bad;
    QTest::newRow("cut short") << QByteArray("x\xe2\x82") << "x" + bad + bad;
}

// Whatever bytes a text holds, the string is valid JSON that reads back as the text,
// with each byte that is not UTF-8 standing as U+FFFD.
void TestJsonWriter::jsonStrings() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reads);
    vlm::JsonWriter json;
    json.beginArray().value(std::string_view(text.constData(), text.size())).endArray();
    const QByteArray doc = QByteArray::fromStdString(json.text());
    QJsonParseError error;
    const QJsonArray array = QJsonDocument::fromJson(doc, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(array[0].toString(), reads);
}

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "test_json_writer.moc"
