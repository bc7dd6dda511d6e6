#include "window/user_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>
#include <vector>

// The translations are built into the window's library: named once, so that the linker
// keeps them.
static void initTranslations() {
    Q_INIT_RESOURCE(vlm_translations);
}

namespace vlm {

namespace {

// The translators installed now, owned by the application.
std::vector<QPointer<QTranslator>>& installed() {
    static std::vector<QPointer<QTranslator>> translators;
    return translators;
}

QString translationFile(const QString& language) {
    static const bool resources = (initTranslations(), true);
    (void)resources;
    return QStringLiteral(":/translations/vellamund_") + language + QStringLiteral(".qm");
}

bool install(const QString& file) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed().emplace_back(translator);
    return true;
}

} // namespace

QStringList windowLanguages() {
    return {QStringLiteral("de"), QStringLiteral("fr")};
}

QString languageFor(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        // "de-AT", "fr_CA", "de": the language before any region or script.
        QString language =
            tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("en") || windowLanguages().contains(language)) {
            return language;
        }
    }
    return QStringLiteral("en");
}

bool useLanguage(const QString& language) {
    for (const QPointer<QTranslator>& translator : installed()) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator.data();
        }
    }
    installed().clear();
    if (language == QLatin1String("en")) {
        return true;
    }
    if (!windowLanguages().contains(language) || !install(translationFile(language))) {
        return false;
    }
    // Qt's own may be missing for a language without them; the window still speaks it.
    install(QStringLiteral(":/translations/qtbase_") + language + QStringLiteral(".qm"));
    return true;
}

QString translatedForUser(const char* context, const char* english) {
    static const std::unique_ptr<QTranslator> translator = [] {
        auto loaded = std::make_unique<QTranslator>();
        const QString language = languageFor(QLocale::system().uiLanguages());
        if (language != QLatin1String("en")) {
            (void)loaded->load(translationFile(language));
        }
        return loaded;
    }();
    const QString text = translator->translate(context, english);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

} // namespace vlm
