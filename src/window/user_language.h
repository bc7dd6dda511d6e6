#pragma once

#include <QString>
#include <QStringList>

namespace vlm {

// The languages the window speaks besides English, its source text.
QStringList windowLanguages();

// The window's language for a user whose languages, most preferred first, are
// `uiLanguages` (as QLocale::uiLanguages() gives them: "de-DE", "fr", "en-US"): the first
// of them that the window speaks, English included, so that a user who puts English
// before German gets English; English when it speaks none of them.
QString languageFor(const QStringList& uiLanguages);

// Speaks `language` from now on: the window's translations and Qt's own (the standard
// buttons, the line edit's menu) installed into the application, those of the language
// spoken before removed; "en" removes them all. False, and English, for a language
// without translations. Call with an application and before the window is built.
bool useLanguage(const QString& language);

// `english` of `context` in the language the window speaks for this user, for what is
// said before the application is made (the window program's --help and usage errors):
// its translations are looked up without being installed. English where there is none.
QString translatedForUser(const char* context, const char* english);

} // namespace vlm
