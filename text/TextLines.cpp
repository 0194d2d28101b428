#include "text/TextLines.h"

namespace merk::text {

namespace {

constexpr char kEndOfText = 26; // Ctrl-Z

// Index of the first CR, LF or Ctrl-Z at or after from, or npos. (find_first_of would call
// memchr on the three of them for every byte of the text.)
std::size_t FindLineStop(std::string_view bytes, std::size_t from) {
    for (; from < bytes.size(); ++from) {
        const char c = bytes[from];
        if (c == '\n' || c == '\r' || c == kEndOfText) return from;
    }
    return std::string_view::npos;
}

// Reads the line that starts at `from` into line; returns the index behind its line end.
std::size_t ReadLine(std::string_view bytes, std::size_t from, std::string& line) {
    while (from < bytes.size()) {
        const std::size_t stop = FindLineStop(bytes, from);
        if (stop == std::string_view::npos) {
            line.append(bytes.substr(from));
            return bytes.size();
        }
        line.append(bytes.substr(from, stop - from));
        from = stop + 1;
        if (bytes[stop] == '\n') return from;
        if (bytes[stop] == kEndOfText) {
            const std::size_t lineFeed = bytes.find('\n', from);
            return lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
        }
        if (from < bytes.size() && bytes[from] == '\n') return from + 1;
        // A lone CR is dropped and the line goes on.
    }
    return from;
}

} // namespace

std::vector<std::string> ReadTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size() && bytes[from] != kEndOfText) {
        std::string line;
        from = ReadLine(bytes, from, line);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> SplitDocLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t stop = bytes.find_first_of("\r\n", from);
        if (stop == std::string_view::npos) {
            lines.emplace_back(bytes.substr(from));
            break;
        }
        lines.emplace_back(bytes.substr(from, stop - from));
        from = stop + 1;
        if (bytes[stop] == '\r' && from < bytes.size() && bytes[from] == '\n') ++from;
    }
    return lines;
}

} // namespace merk::text
