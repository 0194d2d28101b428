/*
 * Turns the results of failed reads and saves into German sentences for the user, in Windows-1252.
 * A problem is first looked up as a pair of cause and advice; where none is known, a general
 * sentence with the system's own message takes its place. The literals are UTF-8 and are converted
 * as the sentences are put together, so text that is already Windows-1252 must be joined on after
 * that conversion.
 */
#include "text/FileMessages.h"

#include "base/Encoding.h"

#include <cerrno>
#include <cstring>

namespace merk::text {

namespace {

// Both pointers are null in an empty Reason, which means that no specific cause is known. Callers
// test what before they pass it to Sentences, which would otherwise build a string from a null
// pointer.
struct Reason {
    const char* what; // UTF-8, like every text in this file
    const char* todo;
};

std::string Sentences(const Reason& reason) {
    return base::Utf8ToWindows1252(std::string(reason.what) + " " + reason.todo);
}

// The system's message is in the user's language where the C library has it, as UTF-8.
std::string SystemMessage(int error) {
    return base::Utf8ToWindows1252(std::string("Grund: ") + std::strerror(error) + ".");
}

// Shared by saving and reading, so that a lost disk is described the same way in both.
const Reason kDiskGone{"Der Datenträger wurde entfernt oder ist nicht erreichbar.",
                       "Bitte ihn wieder anschließen und es noch einmal versuchen."};

// Covers the problems whose text needs nothing but the problem itself. The missing folder is
// handled by SaveProblemText, since its sentence contains the folder's name.
Reason SaveReason(base::SaveProblem problem) {
    switch (problem) {
    case base::SaveProblem::ReadOnlyFile:
        return {"Die Datei ist schreibgeschützt.",
                "Bitte den Schreibschutz aufheben oder unter einem anderen Namen speichern."};
    case base::SaveProblem::NoPermission:
        return {"Keine Berechtigung.",
                "Bitte die Rechte am Ordner prüfen lassen oder an einem anderen Ort speichern."};
    case base::SaveProblem::DiskFull:
        return {"Der Datenträger ist voll.",
                "Bitte Platz schaffen oder auf einem anderen Datenträger speichern."};
    case base::SaveProblem::ReadOnlyDisk:
        return {"Der Datenträger ist schreibgeschützt.",
                "Bitte den Schreibschutz aufheben oder auf einem anderen Datenträger speichern."};
    case base::SaveProblem::Locked:
        return {"Ein anderes Programm hält die Datei gesperrt.",
                "Bitte das andere Programm schließen und es noch einmal versuchen."};
    case base::SaveProblem::Exists:
        return {"Unter dem Namen gibt es inzwischen eine Datei.",
                "Bitte einen anderen Namen wählen."};
    case base::SaveProblem::NotAFile:
        return {"Unter dem Namen steht ein Ordner oder ein Gerät, keine Datei.",
                "Bitte einen anderen Namen wählen."};
    case base::SaveProblem::BrokenLink:
        return {"Unter dem Namen steht eine Verknüpfung, die ins Leere führt.",
                "Bitte die Verknüpfung löschen oder einen anderen Namen wählen."};
    case base::SaveProblem::Unreachable:
        return kDiskGone;
    case base::SaveProblem::Unsupported:
        return {"Dieser Datenträger unterstützt das Speichern so nicht.",
                "Bitte auf einem anderen Datenträger speichern."};
    // The empty Reason sends the caller to the general sentence with the system's message.
    default:
        return {};
    }
}

// The reason an errno gives for a file that could not be opened or read, where one is known.
Reason ReadReason(ReadResult result, int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return {"Es gibt sie nicht (mehr).", "Bitte den Namen und den Ordner prüfen."};
    case EISDIR:
        return {"Das ist ein Ordner, keine Textdatei.", "Bitte eine Textdatei wählen."};
    case EACCES:
    case EPERM:
        return {"Dieses Benutzerkonto darf sie nicht lesen.",
                "Bitte die Leseberechtigung der Datei prüfen lassen."};
    case ELOOP:
        return {"Eine Verknüpfung auf dem Weg zu ihr führt im Kreis.",
                "Bitte die Verknüpfung prüfen."};
    case ENOTCONN:
    case EIO:
    case ENODEV:
        return kDiskGone;
    case EINVAL: // what the open gives for a device, FIFO or socket
        // EINVAL points to a device, FIFO or socket only when it comes from opening. From a failed
        // read it says nothing of the kind, so the system's message is used instead.
        if (result == ReadResult::CannotOpen)
            return {"Das ist keine Datei, sondern ein Gerät oder eine Verbindung zwischen "
                    "Programmen.",
                    "Bitte eine Textdatei wählen."};
        return {};
    default:
        return {};
    }
}

// bytes in MB with one decimal and a decimal comma, rounded up or down.
std::string Megabytes(std::uint64_t bytes, bool up) {
    constexpr std::uint64_t kMB = 1024 * 1024;
    // Works in whole tenths of a megabyte; adding kMB - 1 before the division rounds up. With a
    // limit of 4194304 bytes, a file of 4194305 bytes gives 41 tenths, "4,1 MB", while the limit
    // gives 40, "4,0 MB".
    const std::uint64_t tenths = up ? (bytes * 10 + kMB - 1) / kMB : bytes * 10 / kMB;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB";
}

} // namespace

std::string OverLimitText(std::uint64_t size, std::uint64_t limit) {
    // The size is rounded up and the limit down, so a file just over the limit is not shown with
    // the same figure as the limit. The sentence starts with its verb; the caller puts the subject
    // in front.
    return base::Utf8ToWindows1252("ist " + Megabytes(size, true) +
                                   " groß; die Übung liest höchstens " + Megabytes(limit, false) +
                                   ". Bitte den Text kürzen oder auf mehrere Dateien verteilen.");
}

std::string SaveProblemText(const base::SaveResult& result, std::string_view folderName) {
    if (result.ok()) return {};
    // folderName is inserted unconverted between two converted pieces, so it must already be
    // Windows-1252. Converting the whole sentence at once would turn its umlauts into "?".
    if (result.problem == base::SaveProblem::MissingFolder)
        return base::Utf8ToWindows1252("Der Ordner „") + std::string(folderName) +
               base::Utf8ToWindows1252("“ fehlt. Bitte den Ordner wieder anlegen.");
    const Reason reason = SaveReason(result.problem);
    if (reason.what) return Sentences(reason);
    return base::Utf8ToWindows1252("Das Speichern ist fehlgeschlagen. ") +
           SystemMessage(result.error);
}

std::string ReadProblemText(ReadResult result, const ReadDetail& detail, std::uint64_t maxBytes) {
    if (result == ReadResult::Ok) return {};
    // Here detail.size is what counts; detail.error is used only for the other failures.
    if (result == ReadResult::TooLarge) return "Sie " + OverLimitText(detail.size, maxBytes);
    const Reason reason = ReadReason(result, detail.error);
    if (reason.what) return Sentences(reason);
    // Reached for an errno without a sentence of its own, so the system's message is the only clue
    // the user gets.
    return base::Utf8ToWindows1252("Sie ließ sich nicht lesen. ") + SystemMessage(detail.error);
}

} // namespace merk::text
