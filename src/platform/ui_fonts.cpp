#include "platform/ui_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace vlm {

namespace {

// Whether the toolkit draws `face` in that face itself, not in one it falls back to.
bool hasFace(const QString& face) {
    return !face.isEmpty() &&
           QFontInfo(QFont(face)).family().compare(face, Qt::CaseInsensitive) == 0;
}

#ifdef Q_OS_WIN
// What Windows' own font mapper gives for a sans-serif face of no name: the face a
// dialog of the system falls back to. Empty when it is no sans-serif face.
QString systemSansSerif() {
    LOGFONTW request{};
    request.lfHeight = -11;
    request.lfCharSet = DEFAULT_CHARSET;
    request.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    HFONT font = CreateFontIndirectW(&request);
    HDC screen = GetDC(nullptr);
    HGDIOBJ before = SelectObject(screen, font);
    wchar_t face[LF_FACESIZE] = {};
    TEXTMETRICW metrics{};
    const bool found = GetTextFaceW(screen, LF_FACESIZE, face) > 0 &&
                       GetTextMetricsW(screen, &metrics) &&
                       (metrics.tmPitchAndFamily & 0xF0) == FF_SWISS;
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return found ? QString::fromWCharArray(face) : QString();
}
#endif

// A face Windows does not bring itself (what its font mapper gives in a profile without
// its own faces) is drawn without hinting across: under Windows' full hinting such a
// free face can lose its thinnest letters (Liberation Sans its capital I at 8 points).
void hintAsItsFaceNeeds(QFont& font) {
#ifdef Q_OS_WIN
    if (!wantedUiFaces().contains(font.family(), Qt::CaseInsensitive)) {
        font.setHintingPreference(QFont::PreferVerticalHinting);
    }
#else
    Q_UNUSED(font);
#endif
}

QFont uiFont(double points) {
    QFont font(uiFace());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    hintAsItsFaceNeeds(font);
    return font;
}

} // namespace

QStringList wantedUiFaces() {
#ifdef Q_OS_WIN
    // The face of the system's dialogs (Segoe UI on current versions), then the faces
    // every Windows has.
    return {QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(),
            QStringLiteral("Segoe UI"),
            QStringLiteral("Tahoma"),
            QStringLiteral("MS Shell Dlg 2"),
            QStringLiteral("Arial"),
            QStringLiteral("Microsoft Sans Serif")};
#else
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
            QStringLiteral("DejaVu Sans")};
#endif
}

QString firstAvailableFace(const QStringList& wanted,
                           const std::function<bool(const QString&)>& available,
                           const QString& fallback) {
    for (const QString& face : wanted) {
        if (available(face)) {
            return face;
        }
    }
    return fallback;
}

QString uiFace() {
#ifdef Q_OS_WIN
    const QString fallback = systemSansSerif();
#else
    // fontconfig gives a sans-serif face for this name on every free desktop.
    const QString fallback = QStringLiteral("sans-serif");
#endif
    return firstAvailableFace(wantedUiFaces(), hasFace, fallback);
}

QFont windowFont() {
    return uiFont(8.0);
}

QFont hintFont() {
    QFont font = uiFont(8.25);
    font.setBold(true);
    return font;
}

void replaceMissingSystemFaces() {
#ifdef Q_OS_WIN
    // The fonts the toolkit keeps for widget classes of its own besides the default one.
    static const char* const classes[] = {nullptr,
                                          "QMenu",
                                          "QMenuBar",
                                          "QMessageBox",
                                          "QMessageBoxLabel",
                                          "QTipLabel",
                                          "QHeaderView",
                                          "QStatusBar",
                                          "QAbstractItemView",
                                          "QToolButton",
                                          "QComboMenuItem",
                                          "QDockWidgetTitle",
                                          "QMdiSubWindowTitleBar",
                                          "QLabel",
                                          "QPushButton"};
    const QString face = uiFace();
    for (const char* name : classes) {
        QFont font = name ? QApplication::font(name) : QApplication::font();
        if (!hasFace(font.family())) {
            font.setFamilies({face});
            font.setStyleHint(QFont::SansSerif);
            hintAsItsFaceNeeds(font);
            QApplication::setFont(font, name);
        }
    }
#endif
}

} // namespace vlm
