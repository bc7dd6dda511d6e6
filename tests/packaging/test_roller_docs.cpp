// The roller's manual page and its bash completion offer every option that --help
// lists, so an option added to the roller cannot be left out of either.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestRollerDocs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyOptionDocumented_data();
    void everyOptionDocumented();

private:
    QStringList options_;
};

namespace {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The options as a reader sees them, from roff source: "\-\-count" is "--count".
QSet<QString> manPageOptions(const QString& source) {
    QString text = source;
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    QSet<QString> found;
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)"));
    for (const auto& match : option.globalMatch(text)) {
        found.insert(match.captured(1));
    }
    return found;
}

QSet<QString> completionOptions(const QString& script) {
    static const QRegularExpression words(QStringLiteral("compgen -W '([^']*)'"));
    const QRegularExpressionMatch match = words.match(script);
    const QStringList list =
        match.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

void TestRollerDocs::initTestCase() {
    QProcess roller;
    roller.start(QStringLiteral(VLM_ROLL), {QStringLiteral("--help")});
    QVERIFY(roller.waitForFinished(10000));
    QCOMPARE(roller.exitCode(), 0);
    // Option lines of the help: "  -n, --count N" and "      --seed N".
    static const QRegularExpression line(QStringLiteral("^\\s+(?:(-[a-zA-Z]), )?(--[a-z][a-z-]*)"),
                                         QRegularExpression::MultilineOption);
    const QString help = QString::fromUtf8(roller.readAllStandardOutput());
    for (const auto& match : line.globalMatch(help)) {
        if (!match.captured(1).isEmpty()) {
            options_ << match.captured(1);
        }
        options_ << match.captured(2);
    }
    QVERIFY2(options_.contains(QStringLiteral("--count")) &&
                 options_.contains(QStringLiteral("-g")),
             qPrintable(options_.join(u' ')));
}

void TestRollerDocs::everyOptionDocumented_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("manual page") << QStringLiteral(VLM_PACKAGING "/man/vellamund-roll.1.in");
    QTest::newRow("bash completion") << QStringLiteral(VLM_PACKAGING "/completion/vellamund-roll");
}

void TestRollerDocs::everyOptionDocumented() {
    QFETCH(QString, file);
    const QString text = readText(file);
    QVERIFY2(!text.isEmpty(), qPrintable(file));
    const QSet<QString> offered =
        file.contains(QStringLiteral("/man/")) ? manPageOptions(text) : completionOptions(text);
    QStringList missing;
    for (const QString& option : options_) {
        if (!offered.contains(option)) {
            missing << option;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(u' ')));
}

QTEST_GUILESS_MAIN(TestRollerDocs)
#include "test_roller_docs.moc"
