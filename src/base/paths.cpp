#include "base/paths.h"

namespace vlm {

namespace {

std::size_t afterLastSeparator(std::string_view path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (isPathSeparator(path[i - 1])) {
            return i;
        }
    }
#ifdef _WIN32
    // "C:name" names a file in the current folder of drive C.
    if (path.size() >= 2 && path[1] == ':') {
        return 2;
    }
#endif
    return 0;
}

} // namespace

bool isPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

std::string_view folderOfPath(std::string_view path) {
    return path.substr(0, afterLastSeparator(path));
}

std::string_view nameOfPath(std::string_view path) {
    return path.substr(afterLastSeparator(path));
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    bool ended = folder.empty() || isPathSeparator(folder.back());
#ifdef _WIN32
    ended = ended || (folder.size() == 2 && folder[1] == ':');
#endif
    if (!ended) {
        path.push_back('/');
    }
    path.append(name);
    return path;
}

} // namespace vlm
