#pragma once

#include "table/unit_table.h"

#include <memory>
#include <string>
#include <string_view>

namespace vlm {

class FileSource;
class Job;

// What a load shows while it runs, implemented by the window (and by the command line
// and tests). All texts are UTF-8.
class LoaderHost {
public:
    virtual ~LoaderHost() = default;
    virtual void setCaption(std::string_view caption) = 0;
    virtual void clearAvail() = 0;
    virtual void appendAvail(std::string_view line) = 0;
    virtual void insertAvailAtTop(std::string_view line) = 0;
    // Hiding the list uncovers its placeholder ("(Loading Available Items)").
    virtual void setAvailVisible(bool visible) = 0;
    virtual void clearSelected() = 0;
    // An information box: title and text; the text's line breaks are CR LF.
    virtual void showMessage(std::string_view title, std::string_view text) = 0;
};

struct LoadResult {
    enum class Outcome {
        unchanged, // the path was not a unit-list file that exists: nothing was touched
        loaded,    // a plain or nested file (possibly cut short by a missing sub-file)
        rejected,  // a mixed file: the table has nothing to draw from
        cancelled, // stopped by the job: the table is empty
    };
    Outcome outcome = Outcome::unchanged;
    // The new table; null when the outcome is `unchanged`.
    std::shared_ptr<const UnitTable> table;
};

// Reads the unit-list file at `path` (a full path). Sub-files of a nested file are
// `folder` followed by their names as written; `folder` ends in a separator.
// `appTitle` begins every caption.
LoadResult loadUnitList(const std::string& path, const std::string& folder,
                        std::string_view appTitle, LoaderHost& host, Job& job,
                        const FileSource& files);

} // namespace vlm
