#include "werkstatt/FragmentPlaces.h"

#include <string_view>

namespace {

std::size_t TrimmedEnd(const std::string& line, std::size_t begin, std::size_t end) {
    while (end > begin && line[end - 1] == ' ')
        --end;
    return end;
}

struct LineCut {
    std::vector<std::string> fragments;
    std::string carry;
};

LineCut CutOneLine(const std::string& line, const std::string& carryIn) {
    LineCut out{{}, carryIn};
    std::vector<std::string> display;
    CutLine(line, out.carry, display, out.fragments);
    return out;
}

bool OnlyBlanksAfter(const std::string& line, std::size_t at) {
    return line.find_first_not_of(' ', at + 1) == std::string::npos;
}

// Testing each marker by cutting the line without it costs time square to the length of the
// line; longer lines lie outside the text format anyway and get their own hint.
constexpr std::size_t kLongestLineForMarkerTest = 254;

// Notes for the markers of line i that do not do their job. A marker that is still in a
// fragment stays ("#" at its first place in the fragment's part of the line, "$" at its last,
// since a join removes the first). A marker does nothing when the line cuts into the same
// fragments and leaves the same carry without it.
void NoteMarkers(const std::string& line, std::size_t i, const std::string& carryIn,
                 const std::vector<std::string>& fragments, std::size_t first,
                 const std::vector<LineSpan>& spans, std::vector<MarkerNote>& notes) {
    if (line.find_first_of("#$") == std::string::npos) return;
    std::vector<bool> noted(line.size(), false);
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const std::string_view part(line.data() + spans[k].begin, spans[k].end - spans[k].begin);
        for (const char c : {'#', '$'}) {
            if (fragments[first + k].find(c) == std::string::npos) continue;
            const std::size_t at = spans[k].begin + (c == '#' ? part.find(c) : part.rfind(c));
            if (at >= spans[k].end) continue;
            notes.push_back({{i, at}, c, MarkerEffect::Stays, first + k});
            noted[at] = true;
        }
    }
    const bool test = line.size() <= kLongestLineForMarkerTest;
    const LineCut with = test ? CutOneLine(line, carryIn) : LineCut{};
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if ((c != '#' && c != '$') || noted[at]) continue;
        if (test) {
            std::string without = line;
            without.erase(at, 1);
            const LineCut cut = CutOneLine(without, carryIn);
            if (cut.fragments == with.fragments && cut.carry == with.carry) {
                notes.push_back({{i, at}, c, MarkerEffect::None, 0});
                continue;
            }
        }
        if (c == '$' && OnlyBlanksAfter(line, at))
            notes.push_back({{i, at}, c, MarkerEffect::JoinsNone, 0});
    }
}

} // namespace

PlacedCut CutWithPlaces(const std::vector<std::string>& lines) {
    PlacedCut out;
    std::string carry;
    TextPlace carryBegin;
    std::vector<LineSpan> spans;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t first = out.cut.fragments.size();
        const std::string carryIn = carry;
        spans.clear();
        CutLine(line, carry, out.cut.displayLines, out.cut.fragments, &spans);
        for (std::size_t k = 0; k < spans.size(); ++k) {
            const TextPlace begin =
                k == 0 && !carryIn.empty() ? carryBegin : TextPlace{i, spans[k].begin};
            out.places.push_back({begin, {i, TrimmedEnd(line, spans[k].begin, spans[k].end)}});
        }
        NoteMarkers(line, i, carryIn, out.cut.fragments, first, spans, out.markers);
        // A line with a separator sets the carry anew; it is always the end of that line.
        if (!spans.empty() && !carry.empty()) carryBegin = {i, line.size() - carry.size()};
    }
    if (!carry.empty()) {
        const std::string& line = lines[carryBegin.line];
        out.places.push_back(
            {carryBegin, {carryBegin.line, TrimmedEnd(line, carryBegin.column, line.size())}});
    }
    FinishFragments(carry, out.cut.fragments);
    out.places.resize(out.cut.fragments.size());
    return out;
}
