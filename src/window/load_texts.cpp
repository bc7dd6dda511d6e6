#include "window/load_texts.h"

#include "table/list_texts.h"

#include <QCoreApplication>

#include <string>

namespace vlm {

namespace {

constexpr const char* context = "vlm::LoadTexts";

// The same texts as table/list_texts.h, written out for the translation tools, which
// read literals only; test_translations checks that each of those texts is here. The
// long ones are literals written in parts, which is no missing comma.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
[[maybe_unused]] constexpr const char* forTranslators[] = {
    QT_TRANSLATE_NOOP("vlm::LoadTexts", " == Nested file consiting of: ==============="),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", " == Results of nested file: ================="),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", "Total"),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", "File Error"),
    QT_TRANSLATE_NOOP("vlm::LoadTexts",
                      "This file appears to have both Nested and un-nested references.\r\n\r\n"
                      "Please correct the problem before using."),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", "File Not Found"),
    QT_TRANSLATE_NOOP("vlm::LoadTexts",
                      " does not exist, so is being ignored. Correct file to use."),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", " is looked for in the list's folder, as "),
    QT_TRANSLATE_NOOP("vlm::LoadTexts",
                      ", which does not exist, so is being ignored. Correct file to use."),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", "File Too Large"),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", " is larger than 256 MB, so is being ignored."),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", "Too Many Items"),
    QT_TRANSLATE_NOOP("vlm::LoadTexts",
                      "This list has more than 1,000,000 items.\r\n\r\n"
                      "The first 1,000,000 have been loaded; the rest were left out."),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", "Frequency Clamped"),
    QT_TRANSLATE_NOOP("vlm::LoadTexts",
                      ": a frequency beyond 32 bits counts as 2147483647 (-2147483648 below "
                      "zero), and so does any other."),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", "Not Enough Memory"),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", " needs more memory than is free, so it was not loaded."),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", "% loaded)"),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", "% done)"),
    QT_TRANSLATE_NOOP("vlm::LoadTexts", ", line "),
};
// NOLINTEND(bugprone-suspicious-missing-comma)

} // namespace

QString loadText(std::string_view english) {
    const std::string source(english);
    return QCoreApplication::translate(context, source.c_str());
}

QList<std::string_view> loadTexts() {
    using namespace list_text;
    return {nestedHeader,        resultsHeader, totalLabel,       mixedTitle,
            mixedText,           missingTitle,  missingText,      absoluteLookedFor,
            absoluteMissingText, tooLargeTitle, tooLargeText,     tooManyTitle,
            tooManyText,         clampedTitle,  clampedText,      outOfMemoryTitle,
            outOfMemoryText,     linesProgress, subFilesProgress, ", line "};
}

} // namespace vlm
