#include "table/nested_list.h"

#include "table/text_encoding.h"

#include "base/file_source.h"
#include "base/paths.h"
#include "table/item_line.h"

#include <optional>

namespace vlm {

namespace {

bool isAnySeparator(char c) {
    return c == '/' || c == '\\';
}

bool isAbsoluteName(std::string_view name) {
    return (!name.empty() && isAnySeparator(name.front())) ||
           (name.size() >= 3 && name[1] == ':' && isAnySeparator(name[2]) &&
            ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')));
}

char foldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) {
            return false;
        }
    }
    return true;
}

// The entry of `folder` that `part` names: itself when it is there, else the one entry
// matching it without regard to letter case. Nothing when there is none, or several.
std::optional<std::string> entryNamed(const std::string& folder, std::string_view part,
                                      bool mustBeFolder, const FileSource& files) {
    const auto entries = files.list(folder);
    if (!entries) {
        return std::nullopt;
    }
    const FolderEntry* match = nullptr;
    int matches = 0;
    for (const FolderEntry& entry : *entries) {
        if (mustBeFolder && entry.kind != FolderEntry::Kind::folder) {
            continue;
        }
        if (entry.name == part) {
            return entry.name;
        }
        if (equalIgnoringCase(entry.name, part)) {
            match = &entry;
            ++matches;
        }
    }
    if (matches != 1) {
        return std::nullopt;
    }
    return match->name;
}

// The path that a name written on Windows means in `folder`, part by part.
std::optional<std::string> windowsMeaning(const std::string& folder, std::string_view name,
                                          const FileSource& files) {
    std::string path = folder;
    while (!name.empty()) {
        std::size_t end = 0;
        while (end < name.size() && !isAnySeparator(name[end])) {
            ++end;
        }
        const std::string_view part = name.substr(0, end);
        name.remove_prefix(end == name.size() ? end : end + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            path = joinPath(path, part);
            continue;
        }
        const auto entry = entryNamed(path, part, !name.empty(), files);
        if (!entry) {
            return std::nullopt;
        }
        path = joinPath(path, *entry);
    }
    return path;
}

} // namespace

SubFilePlace findSubFile(const std::string& folder, std::string_view name, const FileSource& files,
                         std::string_view stored) {
    SubFilePlace place;
    place.absoluteName = isAbsoluteName(name);
    // An absolute name, too, is looked for inside the folder.
    const auto inFolder = [](std::string_view n) {
        while (!n.empty() && isPathSeparator(n.front())) {
            n.remove_prefix(1);
        }
        return n;
    };
    place.path = joinPath(folder, inFolder(name));
    if (name.find('\0') != std::string_view::npos) {
        // The system would read the name only up to the NUL: another file than the one
        // the line names.
        return place;
    }
    place.found = files.exists(place.path);
    // Then the other ways the name may have been meant, each only while nothing is found.
    const auto tryPath = [&](const std::string& path) {
        if (!place.found && path != place.path && files.exists(path)) {
            place.path = path;
            place.found = true;
        }
    };
    const bool storedDiffers =
        !stored.empty() && stored != name && stored.find('\0') == std::string_view::npos;
    if (storedDiffers) {
        tryPath(joinPath(folder, inFolder(stored)));
    }
    for (const std::string_view written : {name, storedDiffers ? stored : std::string_view()}) {
        if (written.empty() || place.found) {
            continue;
        }
        if (const auto meant = windowsMeaning(folder, inFolder(written), files)) {
            tryPath(*meant);
        }
    }
    return place;
}

SubFileRead readSubFileAt(const SubFilePlace& place, std::size_t limit, const FileSource& files,
                          ReadSteps* steps) {
    SubFileRead sub;
    sub.path = place.path;
    sub.absoluteName = place.absoluteName;
    if (place.found) {
        sub.file = steps != nullptr ? files.readInSteps(place.path, limit, *steps)
                                    : files.read(place.path, limit);
    }
    if (sub.file) {
        sub.bytesOnDisk = sub.file->size();
        utf16ToUtf8(*sub.file);
    }
    return sub;
}

SubFileRead readSubFile(const std::string& folder, std::string_view name, std::size_t limit,
                        const FileSource& files, std::string_view stored, ReadSteps* steps) {
    return readSubFileAt(findSubFile(folder, name, files, stored), limit, files, steps);
}

} // namespace vlm
