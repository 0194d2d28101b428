#include "text/FragmentPlaces.h"

#include "base/Encoding.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace merk::text {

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
    CutLineFragments(line, out.carry, out.fragments);
    return out;
}

bool OnlyBlanksAfter(const std::string& line, std::size_t at) {
    return line.find_first_not_of(' ', at + 1) == std::string::npos;
}

bool IsMarker(char c) {
    return c == '#' || c == '$';
}

// The line without the characters at the indices in gone (ascending); the pieces between them
// are copied whole.
std::string Without(const std::string& line, const std::vector<std::size_t>& gone) {
    std::string out;
    out.reserve(line.size());
    std::size_t from = 0;
    for (const std::size_t at : gone) {
        out.append(line, from, at - from);
        from = at + 1;
    }
    out.append(line, from);
    return out;
}

// Notes for the markers of line i that do not do their job, by what the cutting did with them
// (uses). A marker it did not act on stays in its fragment (noted once a fragment for each of
// "#" and "$", at its first such marker). A marker in the run behind a cut "#" was dropped and
// does nothing. A marker it acted on does nothing when the line, without it and without the
// markers already found to do nothing, cuts into the same fragments and leaves the same carry:
// so all markers noted as doing nothing can be removed together, and "#$" behind a title
// keeps its "#", which makes the title a fragment.
// The line's own cut is given (its fragments, numbered from first, and the carry it left), so
// that only the cuts without a marker need to be made.
void NoteMarkers(const std::string& line, std::size_t i, const std::string& carryIn,
                 std::size_t first, std::span<const std::string> fragments,
                 const std::string& carryOut, const std::vector<LineSpan>& spans,
                 const std::vector<MarkerUse>& uses, std::vector<MarkerNote>& notes) {
    if (!HasMarker(line)) return;
    std::vector<bool> used(line.size(), false);
    std::vector<std::size_t> gone; // ascending
    for (const MarkerUse& use : uses)
        used[use.index] = true;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        bool noted[2] = {false, false};
        for (std::size_t at = spans[k].begin; at < spans[k].end; ++at) {
            const char c = line[at];
            if (!IsMarker(c) || used[at] || noted[c == '$']) continue;
            notes.push_back({{i, at}, c, MarkerEffect::Stays, first + k});
            noted[c == '$'] = true;
        }
    }
    for (const MarkerUse& use : uses)
        if (use.kind == MarkerUse::Kind::Dropped) gone.push_back(use.index);
    // Testing each marker by cutting the line without it costs time square to the length of
    // the line; longer lines lie outside the text format anyway and get their own hint.
    const bool test = line.size() <= base::kLongestLine;
    for (const MarkerUse& use : uses) {
        const std::size_t at = use.index;
        if (use.kind == MarkerUse::Kind::Dropped) {
            notes.push_back({{i, at}, line[at], MarkerEffect::None, 0});
            continue;
        }
        if (test) {
            const auto added = gone.insert(std::ranges::upper_bound(gone, at), at);
            const LineCut cut = CutOneLine(Without(line, gone), carryIn);
            if (std::ranges::equal(cut.fragments, fragments) && cut.carry == carryOut) {
                notes.push_back({{i, at}, line[at], MarkerEffect::None, 0});
                continue;
            }
            gone.erase(added);
        }
        if (line[at] == '$' && OnlyBlanksAfter(line, at))
            notes.push_back({{i, at}, '$', MarkerEffect::JoinsNone, 0});
    }
}

} // namespace

PlacedCut CutWithPlaces(const std::vector<std::string>& lines) {
    PlacedCut out;
    std::string carry;
    TextPlace carryBegin;
    std::vector<LineSpan> spans;
    std::vector<MarkerUse> uses;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t first = out.cut.fragments.size();
        const std::string carryIn = carry;
        spans.clear();
        uses.clear();
        CutLine(line, carry, out.cut.displayLines, out.cut.fragments, &spans, &uses);
        for (std::size_t k = 0; k < spans.size(); ++k) {
            const TextPlace begin =
                k == 0 && !carryIn.empty() ? carryBegin : TextPlace{i, spans[k].begin};
            out.places.push_back({begin, {i, TrimmedEnd(line, spans[k].begin, spans[k].end)}});
        }
        NoteMarkers(line, i, carryIn, first, std::span(out.cut.fragments).subspan(first), carry,
                    spans, uses, out.markers);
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

} // namespace merk::text
