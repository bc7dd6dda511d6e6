// The real message box as a person sees it: lines the program broke itself stay as they
// are, however narrow the screen.
#include "platform/qt_desktop.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// What the box showed: its label's size and font, taken while it is open.
struct Shown {
    QSize label;
    QFont font;
    Qt::TextFormat format = Qt::AutoText;
};

Shown showMessage(const QString& text) {
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = {label->size(), label->font(), label->textFormat()};
        box->accept();
    });
    vlm::QtDesktop desktop;
    desktop.message(QStringLiteral("Check File"), text);
    return shown;
}

} // namespace

class TestQtDesktop : public QObject {
    Q_OBJECT

private slots:
    void ownLinesAreNotWrappedAgain() {
        const QStringList lines{
            QStringLiteral(
                "Notepad will now open the Combine file. If you would like to change the"),
            QStringLiteral(
                "probability of using each file, change the 1 at the end of each line to"),
            QStringLiteral("the frequency desired."), QString(),
            QStringLiteral(
                "When done, Save the file. You will then be able to use it for selections.")};
        const Shown shown = showMessage(lines.join(QStringLiteral("\r\n")));
        const QFontMetrics metrics(shown.font);
        int widest = 0;
        for (const QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // Wider than half this screen, where the box starts to wrap.
        QVERIFY(widest > QApplication::primaryScreen()->size().width() / 2);
        QVERIFY2(shown.label.width() >= widest,
                 qPrintable(QStringLiteral("%1 < %2").arg(shown.label.width()).arg(widest)));
        QVERIFY(shown.label.height() < (lines.size() + 1) * metrics.lineSpacing());
    }

    void textThatLooksLikeMarkupStaysText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("given");
        QTest::newRow("one line") << "File <b>.txt not found"
                                  << "File <b>.txt not found";
        QTest::newRow("own lines") << "A <b>\r\nB & C"
                                   << "<p style=\"white-space:pre\">A &lt;b&gt;<br>B &amp; C</p>";
    }
    void textThatLooksLikeMarkupStaysText() {
        QFETCH(QString, text);
        QFETCH(QString, given);
        QCOMPARE(vlm::messageBoxText(text), given);
        const Shown shown = showMessage(text);
        QCOMPARE(shown.format, text.contains(u'\n') ? Qt::RichText : Qt::PlainText);
    }
};

QTEST_MAIN(TestQtDesktop)
#include "test_qt_desktop.moc"
