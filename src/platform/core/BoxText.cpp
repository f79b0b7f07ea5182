#include "platform/core/BoxText.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <vector>

namespace orbitraid {

namespace {

using Lines = std::vector<std::string>;

constexpr const char* ELLIPSIS = "...";
// A paragraph shortened in the middle keeps at least its first and last line.
constexpr std::size_t SHORTEST_SHORTENED = 3;

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Where a line that starts at `start` may end.
struct LineEnd {
    std::size_t hard = 0;  // just past its first `columns` characters, or the text's end
    std::size_t soft = 0;  // the last place before that after a '/' or at a space; 0 if none
};

LineEnd FindLineEnd(const std::string& text, std::size_t start, int columns) {
    LineEnd end{text.size(), 0};
    int counted = 0;
    for (std::size_t at = start; at < text.size(); ++at) {
        if (!StartsCharacter(text[at])) continue;
        if (counted == columns) {
            end.hard = at;
            if (text[at] == ' ') end.soft = at;  // the space that ends a full line
            break;
        }
        ++counted;
        if (text[at] == '/' && at > start) end.soft = at + 1;
        if (text[at] == ' ' && at > start) end.soft = at;
    }
    return end;
}

Lines WrapParagraph(const std::string& paragraph, int columns) {
    Lines lines;
    std::size_t start = 0;
    while (true) {
        const LineEnd end = FindLineEnd(paragraph, start, columns);
        if (end.hard == paragraph.size()) {
            lines.push_back(paragraph.substr(start));
            return lines;
        }
        const std::size_t cut = end.soft > start ? end.soft : end.hard;
        lines.push_back(paragraph.substr(start, cut - start));
        start = cut;
        while (start < paragraph.size() && paragraph[start] == ' ') ++start;  // spaces do not begin a line
        if (start == paragraph.size()) return lines;
    }
}

std::size_t CountLines(const std::vector<Lines>& paragraphs) {
    std::size_t count = 0;
    for (const Lines& lines : paragraphs) count += lines.size();
    return count;
}

// Cuts `excess` lines out of the middle of `lines`, or as many as it can.
void ShortenInTheMiddle(Lines& lines, std::size_t excess) {
    const std::size_t kept = std::max(SHORTEST_SHORTENED, lines.size() - std::min(excess, lines.size())) - 1;
    const std::size_t head = kept / 2;
    const std::size_t tail = kept - head;
    Lines shortened(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(head));
    shortened.emplace_back(ELLIPSIS);
    shortened.insert(shortened.end(), lines.end() - static_cast<std::ptrdiff_t>(tail), lines.end());
    lines = std::move(shortened);
}

void ShortenToFit(std::vector<Lines>& paragraphs, std::size_t maxLines) {
    std::vector<bool> shortened(paragraphs.size(), false);
    while (CountLines(paragraphs) > maxLines) {
        std::size_t longest = paragraphs.size();
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            if (shortened[i] || paragraphs[i].size() <= SHORTEST_SHORTENED) continue;
            if (longest == paragraphs.size() || paragraphs[i].size() > paragraphs[longest].size()) longest = i;
        }
        if (longest == paragraphs.size()) return;  // nothing left that shortening helps
        ShortenInTheMiddle(paragraphs[longest], CountLines(paragraphs) - maxLines);
        shortened[longest] = true;
    }
}

}  // namespace

std::string FitTextToBox(const std::string& text, BoxTextLimits limits) {
    std::vector<Lines> paragraphs;
    std::istringstream input(text);
    for (std::string paragraph; std::getline(input, paragraph);) {
        paragraphs.push_back(WrapParagraph(paragraph, limits.columns));
    }
    ShortenToFit(paragraphs, static_cast<std::size_t>(limits.lines));
    std::string fitted;
    for (const Lines& lines : paragraphs) {
        for (const std::string& line : lines) fitted += line + '\n';
    }
    if (!fitted.empty() && (text.empty() || text.back() != '\n')) fitted.pop_back();
    return fitted;
}

std::string AsciiForBox(const std::string& text) {
    std::string ascii;
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            ascii += byte;
        } else if (StartsCharacter(byte)) {
            ascii += '?';
        }
    }
    return ascii;
}

}  // namespace orbitraid
