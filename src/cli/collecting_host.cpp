#include "cli/collecting_host.h"

namespace vlm::cli {

void CollectingHost::clearAvail() {
    top_.clear();
    body_.clear();
}

void CollectingHost::appendAvail(std::string_view line) {
    body_.append(line);
    body_.push_back('\n');
}

void CollectingHost::appendAvailLines(std::string_view lines) {
    body_.append(lines);
}

void CollectingHost::insertAvailAtTop(std::string_view line) {
    top_.insert(0, std::string(line) + '\n');
}

void CollectingHost::showMessage(std::string_view title, std::string_view text) {
    messages_.push_back({std::string(title), std::string(text)});
}

std::string messageLine(const CollectingHost::Message& message) {
    std::string line = message.title + ": ";
    std::string_view text = message.text;
    for (std::size_t cut = text.find("\r\n"); cut != std::string_view::npos;
         cut = text.find("\r\n")) {
        line.append(text.substr(0, cut));
        line.push_back(' ');
        text.remove_prefix(cut + 2);
    }
    line.append(text);
    return line;
}

} // namespace vlm::cli
