#include "text/TextHints.h"

#include "base/Encoding.h"
#include "base/Fallback.h"
#include "base/Keyboard.h"
#include "text/ExerciseCharacters.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace merk::text {

namespace {

std::string Quoted(const std::string& utf8) {
    return "„" + utf8 + "“";
}

std::string Quoted(char c) {
    return Quoted(std::string(1, c));
}

// The exercise takes a typed blank for the character (a tab or a no-break space).
bool AcceptsBlank(char32_t code) {
    const std::string read = ExerciseFormOf(code);
    return read.size() == 1 && base::AcceptedInstead(read[0]) == ' ';
}

// What the exercise makes of one character, in words: a blank or a dropped character would
// not show between quotes, and a composed accent looks the same before and after.
std::string Described(const ReplacedCharacter& r) {
    if (r.composed) {
        const std::string letter = r.original.substr(0, r.original.size() - 2);
        return Quoted(letter) + " mit dem Akzent " + CodeName(r.code) + " durch " +
               Quoted(r.replacement);
    }
    if (r.replacement.empty()) return CodeName(r.code) + " fällt weg";
    const std::string original = IsInvisible(r.code) ? CodeName(r.code) : Quoted(r.original);
    if (r.replacement == " ") return original + " durch ein Leerzeichen";
    if (r.replacement == "\u00A0") return original + " durch ein geschütztes Leerzeichen";
    return original + " durch " + Quoted(r.replacement);
}

// One hint a line naming each character once, and only a few: a line of special characters
// needs no list. The characters that become a look-alike get a hint with a fix, which writes
// into the text what the exercise reads anyway; those that become the stand-in "_" get one
// without, since only the author knows what to put instead. The untypeable characters have
// hints of their own.
void AddReplacedGroup(std::vector<Hint>& hints, std::size_t line,
                      const std::vector<ReplacedCharacter>& replaced, bool fixed) {
    if (replaced.empty()) return;
    std::vector<std::string> named;
    std::vector<Fix> fixes;
    for (const ReplacedCharacter& r : replaced) {
        std::string said = Described(r);
        if (std::find(named.begin(), named.end(), said) == named.end())
            named.push_back(std::move(said));
        if (fixed) {
            const std::size_t column = r.composed ? r.column - 1 : r.column;
            fixes.push_back({line, column, r.original, r.replacement});
        }
    }
    constexpr std::size_t kNamed = 3;
    std::string text = replaced.size() == 1
                           ? "Die Übung ersetzt ein Zeichen: "
                           : "Die Übung ersetzt " + std::to_string(replaced.size()) + " Zeichen: ";
    for (std::size_t k = 0; k < named.size() && k < kNamed; ++k) {
        if (k) text += ", ";
        text += named[k];
    }
    const std::size_t more = named.size() > kNamed ? named.size() - kNamed : 0;
    if (more == 1) text += " und 1 weiteres Zeichen";
    if (more > 1) text += " und " + std::to_string(more) + " weitere Zeichen";
    text += ".";
    hints.push_back({line, replaced[0].column, 1, HintKind::Replaced, text, std::move(fixes),
                     fixed ? "Ersetzen" : ""});
}

void AddReplaced(std::vector<Hint>& hints, std::size_t line, const std::string& editorLine) {
    std::vector<ReplacedCharacter> replaced = ReplacedCharacters(editorLine);
    std::erase_if(replaced, [](const ReplacedCharacter& r) { return IsUntypeable(r.code); });
    std::vector<ReplacedCharacter> standIns;
    std::erase_if(replaced, [&](const ReplacedCharacter& r) {
        if (r.replacement != std::string(1, base::kStandIn)) return false;
        standIns.push_back(r);
        return true;
    });
    AddReplacedGroup(hints, line, replaced, true);
    AddReplacedGroup(hints, line, standIns, false);
}

// What a fix button says for a replacement (UTF-8).
std::string ReplaceLabel(const std::string& replacement) {
    if (replacement.empty()) return "Entfernen";
    const std::size_t from = replacement.find_first_not_of(' ');
    if (from == std::string::npos) return "Durch Leerzeichen ersetzen";
    return "Durch " + Quoted(replacement.substr(from)) + " ersetzen";
}

void AddUntypeable(std::vector<Hint>& hints, std::size_t line, const std::string& editorLine) {
    for (const UntypeableCharacter& u : UntypeableCharacters(editorLine)) {
        std::string text = u.name + " in Spalte " + std::to_string(u.column + 1) +
                           ": Das Kind kann dieses Zeichen nicht tippen";
        if (u.code == base::kSoftHyphen)
            text += "; die Übung lässt es weg.";
        else if (u.replacement == " " && AcceptsBlank(u.code))
            text += "; die Übung lässt dafür ein Leerzeichen gelten.";
        else
            text += ".";
        std::string original;
        base::AppendUtf8(original, u.code);
        hints.push_back({line,
                         u.column,
                         1,
                         HintKind::Untypeable,
                         text,
                         {{line, u.column, std::move(original), u.replacement}},
                         ReplaceLabel(u.replacement)});
    }
}

// "…" looks like the three dots that end a sentence, but is no separator: the line is not cut
// behind it.
void AddEllipsis(std::vector<Hint>& hints, std::size_t line, const std::string& editorLine) {
    static const std::string kEllipsis = "…";
    const std::size_t end = editorLine.find_last_not_of(' ');
    if (end == std::string::npos || end + 1 < kEllipsis.size() ||
        editorLine.compare(end + 1 - kEllipsis.size(), kEllipsis.size(), kEllipsis) != 0)
        return;
    const std::size_t column = base::CodePoints(editorLine.substr(0, end + 1)).size() - 1;
    hints.push_back({line, column, 1, HintKind::Ellipsis,
                     "„…“ am Zeilenende ist kein Satzzeichen zum Schneiden: Hier wird nicht "
                     "geschnitten. Drei Punkte „...“ schneiden."});
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos;
}

std::string MarkerText(const MarkerNote& note) {
    switch (note.effect) {
    case MarkerEffect::Stays:
        return Quoted(note.marker) + " wirkt hier nicht und bleibt in Schnipsel " +
               std::to_string(note.fragment + 1) +
               " stehen: Das Kind müsste es tippen, sieht es im Text aber nicht.";
    case MarkerEffect::None:
        return Quoted(note.marker) + " hat hier keine Wirkung.";
    case MarkerEffect::JoinsNone:
        break;
    }
    return "„$“ am Zeilenende verbindet nicht mit der nächsten Zeile: Der Schnipsel endet hier.";
}

HintKind MarkerKind(MarkerEffect effect) {
    switch (effect) {
    case MarkerEffect::Stays:
        return HintKind::MarkerStays;
    case MarkerEffect::None:
        return HintKind::MarkerNoEffect;
    case MarkerEffect::JoinsNone:
        break;
    }
    return HintKind::JoinAtLineEnd;
}

// The number of bytes the exercise reads for a character; most need no conversion to tell.
std::size_t ExerciseLength(char32_t code) {
    if (code < 0x80 || base::IsLatin1AsIs(code)) return 1;
    return ExerciseFormOf(code).size();
}

// Which keys type a character that needs AltGr for what its key does not show, or a dead key:
// once a text, at the first place of each such character. Typing it is no fault.
void AddKeys(std::vector<Hint>& hints, const std::vector<std::string>& editorLines) {
    std::array<bool, 256> named{};
    for (std::size_t line = 0; line < editorLines.size(); ++line) {
        const std::string& text = editorLines[line];
        std::size_t column = 0;
        for (std::size_t at = 0; at < text.size(); ++column) {
            // Of ASCII only "^" and "`" need a dead key; the rest is decoded on the way.
            const auto lead = static_cast<unsigned char>(text[at]);
            const base::Utf8Sequence d =
                lead < 0x80 ? base::Utf8Sequence{lead, 1, true} : base::DecodeUtf8At(text, at);
            at += d.valid ? d.length : 1;
            if (lead < 0x80 && lead != '^' && lead != '`') continue;
            const int byte = d.valid ? base::CodePointToWindows1252(d.code) : -1;
            if (byte < 0 || named[std::size_t(byte)] || !base::NeedsKeyHint(char(byte))) continue;
            named[std::size_t(byte)] = true;
            hints.push_back({line, column, 1, HintKind::Keys,
                             Quoted(base::Windows1252ToUtf8(std::string(1, char(byte)))) +
                                 " tippt das Kind mit " + base::KeysFor(char(byte)) + "."});
        }
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Words that follow an ordinal number ("am 12. Mai", "in der 3. Klasse"): behind "12." they
// show that the point belongs to the number, not to the end of a sentence.
constexpr std::array<std::string_view, 36> kAfterOrdinal = {
    "Januar",      "Jänner",     "Februar", "März",     "April",     "Mai",      "Juni",   "Juli",
    "August",      "September",  "Oktober", "November", "Dezember",  "Klasse",   "Mal",    "Platz",
    "Stock",       "Etage",      "Reihe",   "Runde",    "Stunde",    "Tag",      "Woche",  "Monat",
    "Jahrhundert", "Geburtstag", "Kapitel", "Teil",     "Schuljahr", "Schultag", "Advent", "Liga",
    "Weltkrieg",   "Strophe",    "Lektion", "Stufe"};

// The word of line that ends at end, or begins at begin (Windows-1252, without blanks).
std::string_view WordBefore(std::string_view line, std::size_t from, std::size_t end) {
    const std::size_t blank = line.substr(0, end).find_last_of(' ');
    const std::size_t begin = blank == std::string_view::npos ? 0 : blank + 1;
    return line.substr(std::max(begin, from), end - std::max(begin, from));
}
std::string_view WordAfter(std::string_view line, std::size_t begin) {
    const std::size_t end = std::min(line.find(' ', begin), line.size());
    return line.substr(begin, end - begin);
}

// A cut at a number: the word before it is a number with a separator inside ("2,50", "16:30",
// "12.5.2010"), or an ordinal number ("12.") that a date, a month or a word counted with it
// follows ("12. Mai", "3. Klasse", "12. 3. 2024"). A sentence that ends in a number ("Er wurde
// 12. Dann ...") and a list of numbers ("1, 2, 3") keep their cuts.
bool CutsANumber(std::string_view before, std::string_view after) {
    if (before.empty() || after.empty() || before.find_first_of("#$") != std::string_view::npos)
        return false;
    const auto separatorInNumber = [&] {
        for (std::size_t i = 1; i + 1 < before.size(); ++i)
            if (std::string_view(".,:").find(before[i]) != std::string_view::npos &&
                IsDigit(before[i - 1]) && IsDigit(before[i + 1]))
                return true;
        return false;
    };
    if (IsDigit(before.back())) return separatorInNumber();
    if (before.back() != '.' || before.size() < 2 || !IsDigit(before[before.size() - 2]))
        return false;
    if (IsDigit(after.front())) return true;
    const std::string_view word = after.substr(0, after.find_first_of(".,:;!?\"“”)"));
    return std::find(kAfterOrdinal.begin(), kAfterOrdinal.end(), base::Windows1252ToUtf8(word)) !=
           kAfterOrdinal.end();
}

void AddNumberCuts(std::vector<Hint>& hints, const std::vector<std::string>& editorLines,
                   const std::vector<std::string>& exerciseLines, const PlacedCut& placed) {
    static const std::string kNone;
    for (std::size_t k = 0; k + 1 < placed.places.size(); ++k) {
        const TextPlace end = placed.places[k].end, next = placed.places[k + 1].begin;
        if (next.line != end.line || end.line >= exerciseLines.size()) continue;
        const std::string& line = exerciseLines[end.line];
        const std::size_t from =
            placed.places[k].begin.line == end.line ? placed.places[k].begin.column : 0;
        const std::string_view before = WordBefore(line, from, end.column);
        const std::string_view after = WordAfter(line, next.column);
        if (!CutsANumber(before, after)) continue;
        const std::string& editorLine =
            end.line < editorLines.size() ? editorLines[end.line] : kNone;
        const std::size_t wordColumn = EditorColumn(editorLine, end.column - before.size());
        const std::size_t behind = EditorColumn(editorLine, end.column);
        const std::string number = base::Windows1252ToUtf8(before);
        hints.push_back({end.line,
                         wordColumn,
                         behind - wordColumn,
                         HintKind::NumberCut,
                         "Schnitt bei einer Zahl: Schnipsel " + std::to_string(k + 1) +
                             " endet mit " + Quoted(number) + ", Schnipsel " +
                             std::to_string(k + 2) + " beginnt mit " +
                             Quoted(base::Windows1252ToUtf8(after)) + ". Ein „$“ hinter " +
                             Quoted(number) + " verhindert den Schnitt.",
                         {{end.line, behind, "", "$"}},
                         "„$“ einfügen"});
    }
}

// A character whose bytes spell the UTF-8 form of a Windows-1252 character beyond ASCII ("Ã¤"
// for "ä"): what a UTF-8 text looks like after it was once read as Windows-1252. The first of a
// line is named.
void AddMisreadUtf8(std::vector<Hint>& hints, std::size_t line, const std::string& exerciseLine,
                    const std::string& editorLine) {
    for (std::size_t at = 0; at < exerciseLine.size(); ++at) {
        if (static_cast<unsigned char>(exerciseLine[at]) < 0xC2) continue;
        const base::Utf8Sequence d = base::DecodeUtf8At(exerciseLine, at);
        if (!d.valid || d.length < 2 || base::CodePointToWindows1252(d.code) < 0x80) continue;
        const std::string meant =
            base::Windows1252ToUtf8(std::string(1, char(base::CodePointToWindows1252(d.code))));
        const std::size_t column = EditorColumn(editorLine, at);
        hints.push_back({line, column, EditorColumn(editorLine, at + d.length) - column,
                         HintKind::MisreadUtf8,
                         Quoted(base::Windows1252ToUtf8(exerciseLine.substr(at, d.length))) +
                             " sieht nach falsch gelesenem UTF-8 aus; gemeint ist wohl " +
                             Quoted(meant) + "."});
        return;
    }
}

} // namespace

std::size_t EditorColumn(const std::string& editorLine, std::size_t exerciseColumn) {
    const std::vector<char32_t> codes = base::CodePoints(editorLine);
    std::size_t exercise = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        exercise += ExerciseLength(codes[i]);
        if (exercise > exerciseColumn) return i;
    }
    return codes.size();
}

bool ReplacesCharacters(const Hint& hint) {
    return !hint.fixes.empty() &&
           (hint.kind == HintKind::Untypeable || hint.kind == HintKind::Replaced);
}

void SortHints(std::vector<Hint>& hints) {
    std::stable_sort(hints.begin(), hints.end(), [](const Hint& a, const Hint& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
}

std::vector<Hint> TextHints(const std::vector<std::string>& editorLines,
                            const std::vector<std::string>& exerciseLines,
                            const PlacedCut& placed) {
    std::vector<Hint> hints;
    static const std::string kNone;
    auto editorLine = [&](std::size_t i) -> const std::string& {
        return i < editorLines.size() ? editorLines[i] : kNone;
    };
    for (std::size_t i = 0; i < exerciseLines.size(); ++i) {
        const std::string& line = exerciseLines[i];
        if (line.size() > base::kLongestLine)
            hints.push_back(
                {i, EditorColumn(editorLine(i), base::kLongestLine), 1, HintKind::LineTooLong,
                 "Die Zeile hat " + std::to_string(line.size()) + " Zeichen; mehr als " +
                     std::to_string(base::kLongestLine) + " sollten es nicht sein."});
        if (FirstSeparator(line) == 0 && !IsBlank(line))
            hints.push_back({i, 0, 0, HintKind::NoPunctuation,
                             "Ohne Satzzeichen: Die Zeile wird angezeigt, aber nicht geübt."});
        AddMisreadUtf8(hints, i, line, editorLine(i));
    }
    // The exercise's lines are the editor's up to a line that starts with Ctrl-Z.
    const std::size_t read = exerciseLines.size();
    if (read < editorLines.size() && editorLine(read).starts_with('\x1A'))
        hints.push_back({read, 0, 1, HintKind::EndOfText,
                         "Strg-Z am Zeilenanfang: Hier endet der Text für die Übung, was folgt, "
                         "liest sie nicht."});
    for (std::size_t i = 0; i < editorLines.size(); ++i) {
        AddReplaced(hints, i, editorLines[i]);
        AddUntypeable(hints, i, editorLines[i]);
        AddEllipsis(hints, i, editorLines[i]);
    }
    AddKeys(hints, editorLines);
    AddNumberCuts(hints, editorLines, exerciseLines, placed);
    for (const MarkerNote& note : placed.markers) {
        const std::size_t column = EditorColumn(editorLine(note.place.line), note.place.column);
        hints.push_back({note.place.line, column, 1, MarkerKind(note.effect), MarkerText(note)});
    }
    for (std::size_t k = 0; k < placed.cut.fragments.size(); ++k) {
        if (!placed.cut.fragments[k].empty()) continue;
        const TextPlace& at = placed.places[k].begin;
        hints.push_back({at.line, EditorColumn(editorLine(at.line), at.column), 1,
                         HintKind::EmptyFragment,
                         "Schnipsel " + std::to_string(k + 1) +
                             " ist leer: Das Kind bekommt ein leeres Feld."});
    }
    SortHints(hints);
    return hints;
}

CheckedText CheckText(const std::vector<std::string>& editorLines,
                      const std::vector<std::string>& exerciseLines) {
    CheckedText checked;
    checked.placed = CutWithPlaces(exerciseLines);
    checked.hints = TextHints(editorLines, exerciseLines, checked.placed);
    return checked;
}

std::vector<Hint> TooWideHints(const PlacedCut& placed, const std::vector<std::string>& editorLines,
                               const std::vector<int>& boxLines, int visibleLines) {
    std::vector<Hint> hints;
    static const std::string kNone;
    for (std::size_t k = 0; k < placed.places.size() && k < boxLines.size(); ++k) {
        if (boxLines[k] <= visibleLines) continue;
        const TextPlace& begin = placed.places[k].begin;
        const std::string& line = begin.line < editorLines.size() ? editorLines[begin.line] : kNone;
        hints.push_back({begin.line, EditorColumn(line, begin.column), 1, HintKind::FragmentTooWide,
                         "Schnipsel " + std::to_string(k + 1) + " braucht " +
                             std::to_string(boxLines[k]) + " Zeilen im Eingabefeld; es zeigt " +
                             std::to_string(visibleLines) + " auf einmal."});
    }
    return hints;
}

} // namespace merk::text
