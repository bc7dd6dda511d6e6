#include "formats/plain_format.h"

namespace vlm {

namespace {

// LF-ended lines in the chosen line end.
std::string inLineEnd(std::string_view lines, std::string_view lineEnd) {
    if (lineEnd == "\n") {
        return std::string(lines);
    }
    std::string out;
    out.reserve(lines.size() + lines.size() / 8);
    for (std::size_t cut = lines.find('\n'); cut != std::string_view::npos;
         cut = lines.find('\n')) {
        out.append(lines.substr(0, cut));
        out.append(lineEnd);
        lines.remove_prefix(cut + 1);
    }
    out.append(lines);
    return out;
}

class PlainFormat final : public DocumentFormat {
public:
    Rendered listing(const ListingDocument& d, std::string_view lineEnd) const override {
        // The listing's lines end in CR LF, as the window copies them.
        return {std::string(), d.listing, lineEnd != "\r\n"};
    }

    std::string table(const TableDocument& d, std::string_view lineEnd) const override {
        return inLineEnd(d.shownLines, lineEnd);
    }

    std::string odds(const OddsDocument& d, std::string_view lineEnd) const override {
        return oddsLines(d.odds, d.count, lineEnd);
    }

    std::string check(const CheckDocument& d, std::string_view lineEnd) const override {
        std::string out;
        for (const ListProblem& p : d.problems) {
            out += p.file;
            if (p.line > 0) {
                out += ':';
                out += std::to_string(p.line);
            }
            out += ": ";
            out += p.text;
            out += lineEnd;
        }
        return out;
    }

    std::string failure(const DocumentHead&, std::string_view, std::string_view) const override {
        return {};
    }
};

} // namespace

const DocumentFormat& plainFormat() {
    static const PlainFormat format;
    return format;
}

std::string oddsLines(const std::vector<ItemOdds>& odds, std::int32_t count,
                      std::string_view lineEnd) {
    std::string out;
    for (const ItemOdds& item : odds) {
        out.append(item.text);
        out.push_back('\t');
        out.append(chanceText(item.chance));
        out.push_back('\t');
        out.append(expectedCountText(item.chance, count));
        out.append(lineEnd);
    }
    return out;
}

} // namespace vlm
