// Each program's manual page and its bash completion offer every option that its --help
// lists, so an option added to a program cannot be left out of either.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestProgramDocs : public QObject {
    Q_OBJECT

private slots:
    void everyOptionDocumented_data();
    void everyOptionDocumented();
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

// The options the program's --help lists: "  -n, --count N" and "      --seed N".
QStringList helpOptions(const QString& program) {
    QProcess process;
    process.start(program, {QStringLiteral("--help")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        return {};
    }
    static const QRegularExpression line(QStringLiteral("^\\s+(?:(-[a-zA-Z]), )?(--[a-z][a-z-]*)"),
                                         QRegularExpression::MultilineOption);
    QStringList options;
    for (const auto& match : line.globalMatch(QString::fromUtf8(process.readAllStandardOutput()))) {
        if (!match.captured(1).isEmpty()) {
            options << match.captured(1);
        }
        options << match.captured(2);
    }
    return options;
}

} // namespace

void TestProgramDocs::everyOptionDocumented_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("some"); // options its help must list, so it was read
    const QStringList roller{QStringLiteral("--count"), QStringLiteral("-g")};
    QTest::newRow("the roller's manual page")
        << QStringLiteral(VLM_ROLL) << QStringLiteral(VLM_PACKAGING "/man/vellamund-roll.1.in")
        << roller;
    QTest::newRow("the roller's bash completion")
        << QStringLiteral(VLM_ROLL) << QStringLiteral(VLM_PACKAGING "/completion/vellamund-roll")
        << roller;
#ifdef VLM_WINDOW_PROGRAM
    const QStringList window{QStringLiteral("--help"), QStringLiteral("--version")};
    QTest::newRow("the window's manual page")
        << QStringLiteral(VLM_WINDOW_PROGRAM) << QStringLiteral(VLM_PACKAGING "/man/vellamund.1.in")
        << window;
    QTest::newRow("the window's bash completion")
        << QStringLiteral(VLM_WINDOW_PROGRAM)
        << QStringLiteral(VLM_PACKAGING "/completion/vellamund") << window;
#endif
}

void TestProgramDocs::everyOptionDocumented() {
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(QStringList, some);
    const QStringList options = helpOptions(program);
    for (const QString& option : some) {
        QVERIFY2(options.contains(option), qPrintable(options.join(u' ')));
    }
    const QString text = readText(file);
    QVERIFY2(!text.isEmpty(), qPrintable(file));
    const QSet<QString> offered =
        file.contains(QStringLiteral("/man/")) ? manPageOptions(text) : completionOptions(text);
    QStringList missing;
    for (const QString& option : options) {
        if (!offered.contains(option)) {
            missing << option;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(u' ')));
}

QTEST_GUILESS_MAIN(TestProgramDocs)
#include "test_program_docs.moc"
