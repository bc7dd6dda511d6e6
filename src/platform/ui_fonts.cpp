#include "platform/ui_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace vlm {

namespace {

QFont sansSerif(double points) {
#ifdef Q_OS_WIN
    // The face Windows uses for messages and dialogs (Segoe UI on current versions).
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies({font.family(), QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")});
#else
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
#endif
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

} // namespace

QFont windowFont() {
    return sansSerif(8.0);
}

QFont hintFont() {
    QFont font = sansSerif(8.25);
    font.setBold(true);
    return font;
}

} // namespace vlm
