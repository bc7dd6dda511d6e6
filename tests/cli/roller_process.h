#pragma once

// The built roller run as a separate process, the way scripts run it.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace roller_test {

struct Result {
    int exitCode = -1; // -1: it did not start, or did not end normally
    QByteArray out;
    QByteArray err;
};

inline const QString samples = QStringLiteral(VLM_FIXTURES "/samples");

// Runs the roller in `workingDir` with `input` on its standard input; `setUp` prepares the
// process before it starts (where its output goes, say).
inline Result roll(const QStringList& args, const QString& workingDir = samples,
                   const QByteArray& input = {}, const std::function<void(QProcess&)>& setUp = {}) {
    QProcess process;
    process.setWorkingDirectory(workingDir);
    if (setUp) {
        setUp(process);
    }
    process.start(QStringLiteral(VLM_ROLL), args);
    if (!process.waitForStarted()) {
        return {};
    }
    if (!input.isEmpty()) {
        process.write(input);
    }
    process.closeWriteChannel();
    process.waitForFinished(60000);
    Result r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

} // namespace roller_test
