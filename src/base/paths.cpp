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

std::string extendedLengthPath(std::string_view fullPath) {
    const bool drive = fullPath.size() >= 3 && fullPath[1] == ':' && fullPath[2] == '\\';
    const bool prefixed = fullPath.starts_with("\\\\?\\") || fullPath.starts_with("\\\\.\\");
    const bool share = !prefixed && fullPath.size() > 2 && fullPath.starts_with("\\\\");
    if (drive) {
        return "\\\\?\\" + std::string(fullPath);
    }
    if (share) {
        return "\\\\?\\UNC\\" + std::string(fullPath.substr(2));
    }
    return std::string(fullPath);
}

} // namespace vlm
