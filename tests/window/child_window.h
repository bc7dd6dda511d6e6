#pragma once

// A window run in a child process of a test, on an X server of the test's own when Xvfb
// is there (the toolkit then paints, keeps threads and serves the clipboard as on a
// desktop), under an address-space limit as `ulimit -v` sets it.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

// The address sanitizer reserves far more address space than any such limit leaves.
#if defined(__SANITIZE_ADDRESS__)
#define VLM_UNDER_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VLM_UNDER_SANITIZER
#endif
#endif

// Starts Xvfb on a free display; its name, or nothing when there is no Xvfb.
[[maybe_unused]] inline QString startX(QProcess& server) {
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    if (!server.waitForStarted(5000)) {
        return {};
    }
    QByteArray number;
    while (!number.endsWith('\n') && server.waitForReadyRead(10'000)) {
        number += server.readAllStandardOutput();
    }
    return number.trimmed().isEmpty() ? QString()
                                      : QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

#if !defined(_WIN32)
// Runs the test's own program with `arguments`, on `display` (the offscreen platform when
// there is none), under an address-space limit of `kilobytes`.
[[maybe_unused]] inline void startChild(QProcess& child, const QStringList& arguments,
                                        const QString& display, rlim_t kilobytes) {
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([kilobytes] {
        const rlimit limit{kilobytes * 1024, kilobytes * 1024};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    child.start(QCoreApplication::applicationFilePath(), arguments);
}
#endif
