// merkflunder-schnipsel: shows a teacher how Merkflunder cuts an exercise text, using the
// program's own reading and cutting code. Messages are UTF-8 literals; text from the file is
// Windows-1252 and converted on output.
#include "base/CommandLine.h"
#include "base/Encoding.h"
#include "text/Cutting.h"
#include "text/ExerciseText.h"
#include "text/FileBytes.h"
#include "text/FileMessages.h"
#include "text/Preview.h"
#include "text/TextFile.h"
#include "text/TextHints.h"

#include <iostream>
#include <string>

namespace merk::text {

namespace {

// Missing or unreadable file, and a wrong call.
constexpr int kExitFailure = 2;

// Goes to stderr after the message for a wrong call. The same two lines open kHelp, so a new
// option has to be added in both texts.
constexpr const char* kUsage = R"(Aufruf:  merkflunder-schnipsel [--json] DATEI
         merkflunder-schnipsel --help | --version
)";

// Raw string that goes to stdout unchanged. Its last paragraph promises the exit codes that main
// returns, and its option list names the JSON keys, so scripts may rely on both.
constexpr const char* kHelp = R"(Aufruf:  merkflunder-schnipsel [--json] DATEI
         merkflunder-schnipsel --help | --version

Zeigt, wie Merkflunder einen Übungstext schneidet: zuerst die Zeilen, wie das
Programm sie anzeigt, dann die Schnipsel (Teilsätze), die das Kind nacheinander
schreibt. Die Datei wird genau so gelesen wie vom Programm, als UTF-8, UTF-16
(mit Byte-Order-Mark) oder Windows-1252.

Geschnitten wird hinter den Satzzeichen . , ; : ! und ? am Ende des Wortes. Was
hinter dem letzten Satzzeichen einer Zeile steht, kommt vor den ersten Schnipsel
der nächsten Zeile mit Satzzeichen. Zeilen ohne Satzzeichen werden angezeigt,
aber nicht geübt.

Zwei Zeichen im Text steuern den Schnitt; angezeigt werden sie nie.

  #  schneidet dort, wo kein Satzzeichen steht. Schreibe es direkt hinter ein
     Wort. Die Zeilen
         Der Fuchs im Wald#
         Wir gehen heute# in den Zoo.
     ergeben die Schnipsel
         Der Fuchs im Wald
         Wir gehen heute
         in den Zoo.

  $  direkt hinter einem Satzzeichen verhindert dort den Schnitt. Die Zeile
         Er rief laut:$ Hilfe! Dann lief er.
     ergibt die Schnipsel
         Er rief laut: Hilfe!
         Dann lief er.

Leerzeichen am Anfang oder Ende einer Zeile oder eines Schnipsels erscheinen
als ␣, ein leerer Schnipsel als „(leerer Schnipsel)“. Am Ende stehen die
Hinweise, wie sie die Textwerkstatt zeigt, mit dem, was ihr Knopf dort tut:
zum Beispiel zu lange Zeilen, Zeichen wie „Ã¤“ statt „ä“, die
nach falsch gelesenem UTF-8 aussehen, Zeichen, die das Kind auf der deutschen
Tastatur nicht tippen kann, und Schnitte in Zahlen.

Zeichen, die das Programm nicht darstellen kann, werden ersetzt und am Ende mit
Zeile und Spalte aufgelistet: besondere Leerzeichen werden zum Leerzeichen
(schmale geschützte zum geschützten), Bindestriche und das Minuszeichen zu „-“,
Ligaturen wie „ﬁ“ und breite Buchstaben zu ihren Buchstaben, unsichtbare Zeichen
entfallen, alle anderen (Pfeile, Emoji, ...) werden zu „_“.
Kein Zeichen wird dabei zum Satzzeichen. Bytes einer UTF-8-Datei, die kein
gültiges UTF-8 sind, werden als Windows-1252 gelesen und ebenfalls aufgelistet.

Aus dem Menü gestartet, liest Merkflunder den Übungstext „Merkflunder.txt“ im
Ordner „Merkflunder“ im Dokumente-Ordner, zum Beispiel:
    merkflunder-schnipsel ~/Dokumente/Merkflunder/Merkflunder.txt

Optionen:
  --json     gibt {"display_lines": [...], "fragments": [...],
             "replacements": [...], "hints": [...]} in UTF-8 aus, für
             Skripte
  --help     zeigt diese Hilfe
  --version  zeigt die Version

Rückgabewert: 0, wenn die Datei gelesen wurde; 2, wenn sie fehlt oder nicht
lesbar ist oder der Aufruf nicht stimmt.
)";

// What the command line asked for. With help or version set, path may be empty, so main handles
// both before it reads a file.
struct Options {
    bool json = false;
    bool help = false;
    bool version = false;
    std::string path;
    std::string error; // not empty for a wrong call
};

// Goes through the arguments from left to right, so options may stand before or behind the file
// name. An unknown option ends the scan at once, and because main looks at error first, "--help
// --foo" reports the unknown option instead of showing the help.
Options ParseArguments(int argc, char** argv) {
    Options options;
    bool optionsEnded = false;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Behind the first "--" everything counts as a file name, so "-- --json" reads a file
        // called "--json". A second "--" is then a file name too.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            options.help = true;
        } else if (!optionsEnded && arg == "--version") {
            options.version = true;
        } else if (!optionsEnded && arg == "--json") {
            options.json = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // Only arguments longer than one character get here. A lone "-" falls through to the
            // branch below and is taken as a file name.
            options.error = "Unbekannte Option „" + arg + "“.";
            return options;
        } else {
            // A later name overwrites an earlier one; the count, not the path, reveals that there
            // were two.
            options.path = arg;
            ++files;
        }
    }
    // The number of files matters only when a file will be read, so "--version" alone is a correct
    // call.
    if (!options.help && !options.version && files != 1)
        options.error =
            files == 0 ? "Bitte eine Textdatei angeben." : "Bitte nur eine Textdatei angeben.";
    return options;
}

// Builds one UTF-8 message: the path goes in as it was typed, while the problem text is
// Windows-1252 and has to be converted first. The limit is the one main reads with, so message and
// reading agree.
std::string ReadFailure(const std::string& path, ReadResult result, const ReadDetail& detail) {
    return "Die Datei „" + path + "“ konnte nicht geöffnet werden. " +
           base::Windows1252ToUtf8(ReadProblemText(result, detail, kMaxExerciseTextBytes));
}

// Returns the exit code, so that main can report and leave in one statement. Writing to stderr
// keeps stdout empty for scripts that expect JSON there.
int Fail(const std::string& message) {
    std::cerr << "merkflunder-schnipsel: " << message << '\n';
    return kExitFailure;
}

} // namespace

} // namespace merk::text

// The order of the checks decides which request wins: a wrong call before --version, --version
// before --help, and all of them before the file is touched.
int main(int argc, char** argv) {
    using namespace merk;
    using namespace merk::text;
    const Options options = ParseArguments(argc, argv);
    if (!options.error.empty())
        return Fail(options.error + "\n\n" + kUsage +
                    "\nHilfe gibt es mit: merkflunder-schnipsel --help");
    if (options.version) {
        base::PrintVersion("merkflunder-schnipsel");
        return 0;
    }
    if (options.help) {
        std::cout << kHelp;
        return 0;
    }

    std::string bytes;
    ReadDetail detail;
    const ReadResult result = ReadFileBytes(options.path, bytes, kMaxExerciseTextBytes, &detail);
    // The last way to fail: from here on the exit code is 0, even if there are replacements or
    // hints.
    if (result != ReadResult::Ok) return Fail(ReadFailure(options.path, result, detail));

    // Read and cut as the exercise does it, keeping the list of replacements, and checked as
    // the workshop checks the lines it shows of the file.
    const ExerciseText text = ReadExerciseText(bytes);
    // The same bytes are read a second time because the check needs both views of a line: as it is
    // shown and as the exercise reads it.
    std::vector<std::string> shown;
    for (const SourceLine& line : ReadTextFile(bytes).lines)
        shown.push_back(line.shown);
    const CheckedText checked = CheckText(shown, text.lines);
    // Refers into checked, which has to live until the output is written.
    const CutText& cut = checked.placed.cut;
    if (options.json) {
        // Prints neither path nor encoding, since a heading in front would make the output invalid
        // JSON.
        std::cout << PreviewJson(cut, text.replaced, checked.hints);
        return 0;
    }
    std::cout << options.path << ", gelesen als " << EncodingName(text.encoding) << "\n\n"
              << PreviewListing(cut, text.replaced, checked.hints);
    return 0;
}
