#include "base/file_source.h"
#include "loader_test_support.h"
#include "table/table_loader.h"

#include <QtTest>

#include <string>

using namespace vlm;
using namespace vlm::test;

// Lists kept deep in a folder tree: paths past Windows' old limit of 260 characters
// load, and so do the sub-lists a nested list names there.
class TestLongPaths : public QObject {
    Q_OBJECT

private slots:
    void listAndSubListBeyond260Characters() {
        QTemporaryDir dir;
        QString deep = dir.path();
        const QString part =
            QStringLiteral("Lists of the campaign ") + QString(60, QLatin1Char('x'));
        while (deep.size() < 300) {
            deep += QLatin1Char('/') + part;
        }
        QVERIFY(QDir().mkpath(deep));
        const std::string folder = deep.toStdString() + "/";
        QVERIFY(folder.size() > 300);
        QFile sub(deep + QStringLiteral("/Armor.txt"));
        QVERIFY(sub.open(QIODevice::WriteOnly));
        sub.write("Light tank,3\r\nHeavy tank,1\r\n");
        sub.close();
        QFile nested(deep + QStringLiteral("/Nested.txt"));
        QVERIFY(nested.open(QIODevice::WriteOnly));
        nested.write("Armor.txt,2\r\n");
        nested.close();

        // The same folder spelt with "." and "..", which a long path must still resolve.
        const std::string roundabout = folder + "./../" + part.toStdString() + "/";
        const DiskFileSource disk;
        for (const std::string& at : {folder, roundabout}) {
            for (const char* name : {"Armor.txt", "Nested.txt"}) {
                RecordingHost host;
                StopAtJob job;
                const LoadResult r = loadUnitList(at + name, at, host, job, disk);
                QCOMPARE(r.outcome, LoadResult::Outcome::loaded);
                QCOMPARE(host.messages, QStringList());
                QCOMPARE(r.table->ItemCount(), 2);
                QCOMPARE(r.table->TotalFreq(),
                         std::int64_t{name == std::string("Armor.txt") ? 4 : 8});
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestLongPaths)
#include "test_long_paths.moc"
