#pragma once

#include <QString>

#include <string_view>

namespace vlm {

// A fixed text of the core that the window shows (table/list_texts.h: the headings of
// Avail, its total, the messages of a load), in the user's language. The core and the
// roller keep their English; the window translates it here, at its edge. A text the
// translations do not know is shown as it is.
QString loadText(std::string_view english);

// Every text of table/list_texts.h the window shows, for the translations' tests.
QList<std::string_view> loadTexts();

} // namespace vlm
