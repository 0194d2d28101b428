#include "text/Cutting.h"

#include "text/ExerciseText.h"
#include "text/TextLines.h"

#include <algorithm>
#include <array>

namespace merk::text {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

constexpr std::array<bool, 256> kIsSeparator = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : std::string_view("!#$,.:;?"))
        table[c] = true;
    return table;
}();

bool IsSeparator(char c) {
    return kIsSeparator[static_cast<unsigned char>(c)];
}

// Index of the first separator character in text at or after from, or kNone.
std::size_t FindSeparator(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (IsSeparator(text[i])) return i;
    return kNone;
}

bool IsBlankOnly(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

// Cuts the fragment that starts at line[from]; sep is the index of the first separator
// character at or after from, or kNone. Returns the index where the unread rest begins.
// A join goes on with the next fragment in this loop rather than by recursion, so a chain of
// joins of any length needs no stack and copies each character once.
std::size_t CutFragmentAt(std::string_view line, std::size_t from, std::size_t sep,
                          std::string& fragment, std::vector<MarkerUse>* uses = nullptr) {
    fragment.clear();
    for (;;) {
        if (sep == kNone || from >= line.size()) {
            fragment.append(line.substr(from));
            return line.size();
        }
        if (line[sep] == '#') {
            // The "#" and the run of separators behind it belong to no fragment.
            fragment.append(line.substr(from, sep - from));
            if (uses) uses->push_back({sep, MarkerUse::Kind::Cut});
            while (++sep < line.size() && IsSeparator(line[sep]))
                if (uses && (line[sep] == '#' || line[sep] == '$'))
                    uses->push_back({sep, MarkerUse::Kind::Dropped});
            return sep;
        }
        // Extend the cut to the first blank behind the separator, or to the last character;
        // then take along the separators that follow directly.
        std::size_t end = sep;
        while (end + 1 < line.size() && line[end] != ' ')
            ++end;
        ++end;
        while (end < line.size() && IsSeparator(line[end]))
            ++end;
        const std::string_view piece = line.substr(from, end - from);
        from = end;
        const std::size_t join = piece.find('$');
        if (join == kNone) {
            fragment.append(piece);
            return from;
        }
        // Only the first "$" is removed; the next fragment is appended directly.
        if (uses) uses->push_back({from - piece.size() + join, MarkerUse::Kind::Joined});
        fragment.append(piece.substr(0, join));
        fragment.append(piece.substr(join + 1));
        sep = FindSeparator(line, from);
    }
}

} // namespace

std::size_t FirstSeparator(const std::string& s) {
    const std::size_t i = FindSeparator(s, 0);
    return i == kNone ? 0 : i + 1;
}

bool HasMarker(std::string_view s) {
    // Two memchr scans: find_first_of("#$") would call memchr for every byte of s.
    return s.find('#') != std::string_view::npos || s.find('$') != std::string_view::npos;
}

std::string StripMarkers(std::string s) {
    if (!HasMarker(s)) return s; // most lines hold no marker
    std::erase_if(s, [](char c) { return c == '#' || c == '$'; });
    return s;
}

std::string TrimRightSpaces(std::string s) {
    const std::size_t last = s.find_last_not_of(' ');
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s;
}

void CutLine(const std::string& line, std::string& carry, std::vector<std::string>& displayLines,
             std::vector<std::string>& fragments, std::vector<LineSpan>* spans,
             std::vector<MarkerUse>* uses) {
    std::string shown = StripMarkers(line);
    if (!shown.empty()) displayLines.push_back(std::move(shown));
    CutLineFragments(line, carry, fragments, spans, uses);
}

void CutLineFragments(const std::string& line, std::string& carry,
                      std::vector<std::string>& fragments, std::vector<LineSpan>* spans,
                      std::vector<MarkerUse>* uses) {
    std::size_t from = 0;
    std::size_t sep = FindSeparator(line, from);
    while (sep != kNone) {
        std::string fragment;
        const std::size_t begin = from;
        from = CutFragmentAt(line, from, sep, fragment, uses);
        if (spans) spans->push_back({begin, from});
        if (!carry.empty()) fragment = carry + ' ' + fragment;
        fragments.push_back(TrimRightSpaces(std::move(fragment)));

        from = std::min(line.find_first_not_of(' ', from), line.size());
        sep = FindSeparator(line, from);
        // Only a rest without separator is carried, so only the first fragment of a line
        // takes the carry.
        carry = sep == kNone ? line.substr(from) : std::string();
    }
}

void FinishFragments(std::string& carry, std::vector<std::string>& fragments) {
    if (!carry.empty()) fragments.push_back(TrimRightSpaces(std::move(carry)));
    carry.clear();
    while (!fragments.empty() && IsBlankOnly(fragments.back()))
        fragments.pop_back();
}

CutText CutTextLines(const std::vector<std::string>& lines) {
    CutText text;
    std::string carry;
    for (const std::string& line : lines)
        CutLine(line, carry, text.displayLines, text.fragments);
    FinishFragments(carry, text.fragments);
    return text;
}

CutText CutTextFile(std::string_view fileBytes) {
    return CutTextLines(ReadExerciseText(fileBytes).lines);
}

} // namespace merk::text
