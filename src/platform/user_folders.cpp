#include "platform/user_folders.h"

#include <QDir>

namespace vlm {

namespace {

// A relative or empty value is to be ignored.
QString absoluteOr(const QString& folder, const QString& fallback) {
    return QDir::isAbsolutePath(folder) ? folder : fallback;
}

} // namespace

QString userSettingsFolder() {
#ifdef Q_OS_WIN
    const QString base = absoluteOr(QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")),
                                    QDir::homePath() + QStringLiteral("/AppData/Roaming"));
    const QString own = QStringLiteral("/Vellamund");
#else
    const QString base = absoluteOr(qEnvironmentVariable("XDG_CONFIG_HOME"),
                                    QDir::homePath() + QStringLiteral("/.config"));
    const QString own = QStringLiteral("/vellamund");
#endif
    return QDir::cleanPath(base + own) + QLatin1Char('/');
}

} // namespace vlm
