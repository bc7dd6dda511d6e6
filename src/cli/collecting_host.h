#pragma once

#include "table/table_loader.h"

#include <string>
#include <string_view>
#include <vector>

namespace vlm::cli {

// The loader's host on the command line: keeps the lines the available-items list would
// show and the texts of the message boxes, and ignores what only a window has (caption,
// visibility, the results list).
class CollectingHost final : public LoaderHost {
public:
    struct Message {
        std::string title;
        std::string text; // line breaks CR LF, as given
    };

    void setCaption(std::string_view) override {}
    void clearAvail() override;
    void appendAvail(std::string_view line) override;
    void appendAvailLines(std::string_view lines) override;
    void insertAvailAtTop(std::string_view line) override;
    void setAvailVisible(bool) override {}
    void clearSelected() override {}
    void showMessage(std::string_view title, std::string_view text) override;

    // The list's lines, every one followed by LF.
    std::string availText() const { return top_ + body_; }
    const std::vector<Message>& messages() const { return messages_; }

private:
    // Lines inserted at the top are few (a header); the body takes the blocks whole.
    std::string top_;
    std::string body_;
    std::vector<Message> messages_;
};

// A message box as one line of text: "Title: text", each CR LF of the text one blank.
std::string messageLine(const CollectingHost::Message& message);

} // namespace vlm::cli
