#pragma once

#include <QString>

namespace vlm {

// The kinds of file a listing is saved as: its text as Copy gives it (CR LF), CSV
// (item,count,crits) or the roller's --json listing document.
enum class ListingFormat { text, csv, json };

// The format of a listing saved as `path`: by its suffix (.txt, .csv, .json, any letter
// case), else by the dialogue's filter chosen (`filter`, one of listingFilters()).
ListingFormat listingFormatOf(const QString& path, const QString& filter);
// `path` with the format's suffix where it has none of the three.
QString withListingSuffix(const QString& path, ListingFormat format);
// The dialogue's filters, text first, in the user's language; `format`'s alone.
QString listingFilters();
QString listingFilter(ListingFormat format);

} // namespace vlm
