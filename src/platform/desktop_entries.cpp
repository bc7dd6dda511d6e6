#include "platform/desktop_entries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

namespace vlm {

namespace {

// A desktop file or a mimeapps.list larger than this is nobody's: it is passed over.
constexpr qint64 maxFileSize = 1 << 20;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The groups of a desktop file or a mimeapps.list: each line "key=value" of each group,
// called as fn(group, key, value) in the order of the file.
template <typename Fn> void forEachKey(std::string_view text, Fn fn) {
    std::string_view group;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            fn(group, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
        }
    }
}

// The string escapes of a value: \s, \n, \t, \r and \\. Others stay for the quoting rules
// of Exec to read.
std::string unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out.push_back(value[i]);
            continue;
        }
        const char next = value[i + 1];
        const char* const replaced = next == 's'    ? " "
                                     : next == 'n'  ? "\n"
                                     : next == 't'  ? "\t"
                                     : next == 'r'  ? "\r"
                                     : next == '\\' ? "\\"
                                                    : nullptr;
        if (replaced) {
            out += replaced;
            ++i;
        } else {
            out.push_back('\\');
        }
    }
    return out;
}

std::vector<std::string> listValue(std::string_view value) {
    std::vector<std::string> items;
    while (!value.empty()) {
        const std::size_t end = value.find(';');
        const std::string_view item = trimmed(value.substr(0, end));
        if (!item.empty()) {
            items.emplace_back(item);
        }
        value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    }
    return items;
}

std::optional<std::string> readSmallFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > maxFileSize || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll().toStdString();
}

std::vector<std::string> splitFolders(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    std::string_view list = value && *value ? value : fallback;
    std::vector<std::string> folders;
    while (!list.empty()) {
        const std::size_t end = list.find(':');
        const std::string_view folder = list.substr(0, end);
        if (!folder.empty() && folder.front() == '/') {
            folders.emplace_back(folder);
        }
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return folders;
}

std::string homeFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value && *value == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + underHome;
}

// The mimeapps.list files, most important first.
std::vector<QString> mimeappsLists(const XdgFolders& folders) {
    std::vector<QString> lists;
    const auto add = [&lists, &folders](const std::string& folder) {
        for (const std::string& desktop : folders.desktops) {
            std::string name = folder;
            name.append("/").append(desktop).append("-mimeapps.list");
            lists.push_back(QFile::decodeName(QByteArray::fromStdString(name)));
        }
        lists.push_back(QFile::decodeName(QByteArray::fromStdString(folder + "/mimeapps.list")));
    };
    for (const std::string& folder : folders.config) {
        add(folder);
    }
    for (const std::string& folder : folders.data) {
        add(folder + "/applications");
    }
    return lists;
}

struct Associations {
    std::vector<std::string> defaults;
    std::vector<std::string> added;
    std::set<std::string> removed;
};

Associations associationsFor(std::string_view mimeType, const XdgFolders& folders) {
    Associations found;
    for (const QString& path : mimeappsLists(folders)) {
        const std::optional<std::string> text = readSmallFile(path);
        if (!text) {
            continue;
        }
        forEachKey(*text,
                   [&](std::string_view group, std::string_view key, std::string_view value) {
                       if (key != mimeType) {
                           return;
                       }
                       const std::vector<std::string> ids = listValue(value);
                       if (group == "Default Applications") {
                           found.defaults.insert(found.defaults.end(), ids.begin(), ids.end());
                       } else if (group == "Added Associations") {
                           found.added.insert(found.added.end(), ids.begin(), ids.end());
                       } else if (group == "Removed Associations") {
                           found.removed.insert(ids.begin(), ids.end());
                       }
                   });
    }
    return found;
}

// Every installed entry by its id, the first of a name winning; `order` lists them as
// found: folder by folder in importance, each folder's by id.
struct Installed {
    std::map<std::string, DesktopEntry> byId;
    std::vector<std::string> order;
};

Installed installedEntries(const XdgFolders& folders) {
    Installed installed;
    for (const std::string& data : folders.data) {
        const QString root = QFile::decodeName(QByteArray::fromStdString(data + "/applications"));
        std::vector<std::pair<std::string, QString>> found;
        QDirIterator files(root, {QStringLiteral("*.desktop")}, QDir::Files,
                           QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (files.hasNext()) {
            const QString path = files.next();
            std::string id = QDir(root).relativeFilePath(path).toStdString();
            std::replace(id.begin(), id.end(), '/', '-');
            found.emplace_back(std::move(id), path);
        }
        std::sort(found.begin(), found.end());
        for (const auto& [id, path] : found) {
            if (installed.byId.count(id) != 0) {
                continue;
            }
            const std::optional<std::string> text = readSmallFile(path);
            std::optional<DesktopEntry> entry = text ? parseDesktopEntry(*text) : std::nullopt;
            if (entry) {
                entry->id = id;
                installed.byId.emplace(id, std::move(*entry));
                installed.order.push_back(id);
            }
        }
    }
    return installed;
}

} // namespace

std::optional<DesktopEntry> parseDesktopEntry(std::string_view text) {
    DesktopEntry entry;
    bool found = false;
    bool application = true;
    forEachKey(text, [&](std::string_view group, std::string_view key, std::string_view value) {
        if (group != "Desktop Entry") {
            return;
        }
        found = true;
        if (key == "Type") {
            application = value == "Application";
        } else if (key == "Exec") {
            entry.exec = unescaped(value);
        } else if (key == "TryExec") {
            entry.tryExec = unescaped(value);
        } else if (key == "Terminal") {
            entry.terminal = value == "true";
        } else if (key == "Hidden") {
            entry.hidden = value == "true";
        } else if (key == "MimeType") {
            entry.mimeTypes = listValue(value);
        }
    });
    if (!found || !application) {
        return std::nullopt;
    }
    return entry;
}

std::optional<std::vector<std::string>> execArguments(std::string_view exec,
                                                      const std::string& file) {
    std::vector<std::string> arguments;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    bool fileGiven = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '%' && i + 1 < exec.size()) {
            const char code = exec[++i];
            if (code == '%') {
                word.push_back('%');
                inWord = true;
            } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                // One file: a second file code has nothing more to give.
                if (!fileGiven) {
                    word += file;
                    inWord = true;
                }
                fileGiven = true;
            }
            // The other codes (%i, %c, %k and the deprecated ones) give nothing here.
        } else if (quoted && c == '\\' && i + 1 < exec.size() &&
                   std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
            word.push_back(exec[++i]);
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) {
                arguments.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    if (inWord) {
        arguments.push_back(std::move(word));
    }
    if (arguments.empty()) {
        return std::nullopt;
    }
    if (!fileGiven) {
        arguments.push_back(file);
    }
    return arguments;
}

XdgFolders xdgFoldersFromEnvironment() {
    XdgFolders folders;
    folders.config.push_back(homeFolder("XDG_CONFIG_HOME", "/.config"));
    for (std::string& folder : splitFolders("XDG_CONFIG_DIRS", "/etc/xdg")) {
        folders.config.push_back(std::move(folder));
    }
    folders.data.push_back(homeFolder("XDG_DATA_HOME", "/.local/share"));
    for (std::string& folder : splitFolders("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) {
        folders.data.push_back(std::move(folder));
    }
    const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
    std::string_view list = desktops ? desktops : "";
    while (!list.empty()) {
        const std::size_t end = list.find(':');
        std::string desktop(list.substr(0, end));
        std::transform(desktop.begin(), desktop.end(), desktop.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!desktop.empty()) {
            folders.desktops.push_back(std::move(desktop));
        }
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return folders;
}

std::vector<DesktopEntry> applicationsFor(std::string_view mimeType, const XdgFolders& folders) {
    const Associations associations = associationsFor(mimeType, folders);
    const Installed installed = installedEntries(folders);
    std::vector<DesktopEntry> result;
    std::set<std::string> taken;
    const auto take = [&](const std::string& id, bool removable) {
        const auto entry = installed.byId.find(id);
        if (entry == installed.byId.end() || entry->second.hidden ||
            (removable && associations.removed.count(id) != 0) || !taken.insert(id).second) {
            return;
        }
        result.push_back(entry->second);
    };
    for (const std::string& id : associations.defaults) {
        take(id, false);
    }
    for (const std::string& id : associations.added) {
        take(id, true);
    }
    for (const std::string& id : installed.order) {
        const std::vector<std::string>& types = installed.byId.at(id).mimeTypes;
        if (std::find(types.begin(), types.end(), mimeType) != types.end()) {
            take(id, true);
        }
    }
    return result;
}

} // namespace vlm
