#include "base/paths.h"

#include <QTest>

using namespace vlm;

class TestPaths : public QObject {
    Q_OBJECT

private slots:
    void splitAndJoin_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("bare name") << "List.txt"
                                   << ""
                                   << "List.txt";
        QTest::newRow("relative") << "lists/List.txt"
                                  << "lists/"
                                  << "List.txt";
        QTest::newRow("absolute") << "/home/u/lists/List.txt"
                                  << "/home/u/lists/"
                                  << "List.txt";
        QTest::newRow("root") << "/List.txt"
                              << "/"
                              << "List.txt";
        QTest::newRow("folder only") << "/home/u/"
                                     << "/home/u/"
                                     << "";
#ifdef _WIN32
        QTest::newRow("backslash") << "C:\\lists\\List.txt"
                                   << "C:\\lists\\"
                                   << "List.txt";
        QTest::newRow("both") << "C:\\lists/sub\\List.txt"
                              << "C:\\lists/sub\\"
                              << "List.txt";
        QTest::newRow("drive") << "C:List.txt"
                               << "C:"
                               << "List.txt";
#else
        // Elsewhere a backslash is an ordinary character of a name.
        QTest::newRow("backslash") << "/lists/a\\b.txt"
                                   << "/lists/"
                                   << "a\\b.txt";
#endif
    }
    void splitAndJoin() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        const std::string p = path.toStdString();
        QCOMPARE(QString::fromStdString(std::string(folderOfPath(p))), folder);
        QCOMPARE(QString::fromStdString(std::string(nameOfPath(p))), name);
        // Joining the parts gives the path back.
        QCOMPARE(QString::fromStdString(joinPath(folderOfPath(p), nameOfPath(p))), path);
    }

    void joinAddsOneSeparator() {
        QCOMPARE(joinPath("/home/u", "List.txt"), std::string("/home/u/List.txt"));
        QCOMPARE(joinPath("/home/u/", "List.txt"), std::string("/home/u/List.txt"));
        QCOMPARE(joinPath("", "List.txt"), std::string("List.txt"));
    }

    void extendedLengthForm_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extended");
        QTest::newRow("drive") << R"(C:\lists\List.txt)"
                               << R"(\\?\C:\lists\List.txt)";
        QTest::newRow("share") << R"(\\server\share\List.txt)"
                               << R"(\\?\UNC\server\share\List.txt)";
        QTest::newRow("already extended") << R"(\\?\C:\lists)"
                                          << R"(\\?\C:\lists)";
        QTest::newRow("device") << R"(\\.\COM1)"
                                << R"(\\.\COM1)";
        QTest::newRow("relative") << R"(lists\List.txt)"
                                  << R"(lists\List.txt)";
        QTest::newRow("drive-relative") << R"(C:List.txt)"
                                        << R"(C:List.txt)";
        QTest::newRow("no drive letter's colon") << R"(\lists\List.txt)"
                                                 << R"(\lists\List.txt)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void extendedLengthForm() {
        QFETCH(QString, path);
        QFETCH(QString, extended);
        QCOMPARE(QString::fromStdString(extendedLengthPath(path.toStdString())), extended);
    }
};

QTEST_APPLESS_MAIN(TestPaths)
#include "test_paths.moc"
