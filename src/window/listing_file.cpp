#include "window/listing_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace vlm {

namespace {

QString suffixOf(ListingFormat format) {
    switch (format) {
    case ListingFormat::csv:
        return QStringLiteral("csv");
    case ListingFormat::json:
        return QStringLiteral("json");
    case ListingFormat::text:
        break;
    }
    return QStringLiteral("txt");
}

std::optional<ListingFormat> formatOfSuffix(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const ListingFormat format :
         {ListingFormat::text, ListingFormat::csv, ListingFormat::json}) {
        if (suffix == suffixOf(format)) {
            return format;
        }
    }
    return std::nullopt;
}

} // namespace

QString listingFilter(ListingFormat format) {
    switch (format) {
    case ListingFormat::csv:
        return QCoreApplication::translate("vlm::ListingFile", "CSV: item, count, crits (*.csv)");
    case ListingFormat::json:
        return QCoreApplication::translate("vlm::ListingFile",
                                           "JSON, as vellamund-roll --json (*.json)");
    case ListingFormat::text:
        break;
    }
    return QCoreApplication::translate("vlm::ListingFile", "Text, as Copy gives it (*.txt)");
}

QString listingFilters() {
    return QStringList{listingFilter(ListingFormat::text), listingFilter(ListingFormat::csv),
                       listingFilter(ListingFormat::json)}
        .join(QStringLiteral(";;"));
}

ListingFormat listingFormatOf(const QString& path, const QString& filter) {
    if (const auto bySuffix = formatOfSuffix(path)) {
        return *bySuffix;
    }
    for (const ListingFormat format : {ListingFormat::csv, ListingFormat::json}) {
        if (filter == listingFilter(format)) {
            return format;
        }
    }
    return ListingFormat::text;
}

QString withListingSuffix(const QString& path, ListingFormat format) {
    return formatOfSuffix(path) ? path : path + QLatin1Char('.') + suffixOf(format);
}

} // namespace vlm
