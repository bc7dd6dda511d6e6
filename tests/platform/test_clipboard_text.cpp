// The clipboard's text: its UTF-8 bytes handed out as they are, a conversion only with
// room for it.
#include "output/copy_command.h"
#include "platform/clipboard_text.h"

#include "failing_new.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

class TestClipboardText : public QObject {
    Q_OBJECT

private slots:
    // Asked for as bytes, by either name, the text is the bytes it was given, the very
    // same ones; asked for as a text, it is those bytes read as UTF-8.
    void servesItsOwnBytes() {
        const QByteArray listing = "3 x \xc3\x89"
                                   "clair\r\n1 x Tank\r\n";
        QVERIFY(vlm::copyText(std::string_view(listing.constData(), listing.size())));
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(held->hasText());
        const QByteArray first = held->data(QStringLiteral("text/plain"));
        QCOMPARE(first, listing);
        for (const char* name : {"text/plain", "text/plain;charset=utf-8"}) {
            QCOMPARE(held->data(QString::fromLatin1(name)).constData(), first.constData());
        }
        QCOMPARE(held->text(), QString::fromUtf8(listing));
        QVERIFY(held->data(QStringLiteral("text/html")).isEmpty());
    }

    // The copy a program makes of a text it asks for is made where nothing here could
    // catch its failure: without room for it, the text is empty. The bytes need no room.
    void convertsOnlyWithRoom() {
        const QByteArray listing(1000, 'x');
        vlm::ClipboardText text(listing);
        failingFrom = 2000;
        const QString converted = text.text();
        const QByteArray bytes = text.data(QStringLiteral("text/plain"));
        failingFrom = 0;
        QVERIFY(converted.isEmpty());
        QCOMPARE(bytes, listing);
        QCOMPARE(text.text(), QString::fromLatin1(listing));
    }
};

QTEST_MAIN(TestClipboardText)
#include "test_clipboard_text.moc"
