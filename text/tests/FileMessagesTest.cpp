/*
 * Pins down the German sentences a user reads when a save fails, a read fails or a file is over
 * the size limit. The tests run tables of outcomes through the message functions, whose
 * Windows-1252 results are turned into UTF-8 before they are compared. Some expected texts are
 * themselves made by SaveProblemText, which checks that several errors share one message. Messages
 * that carry the system's own reason are put together at run time.
 */
#include "text/FileMessages.h"

#include "base/Encoding.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace merk::text {

namespace {

// The message functions return Windows-1252 while the literals here are UTF-8; without this step
// the comparison would fail at the first umlaut.
std::string Utf8(const std::string& windows1252) {
    return base::Windows1252ToUtf8(windows1252);
}

// Takes the reason from strerror, because its wording differs between C libraries and locales and
// cannot stand here as a literal.
std::string System(int error) {
    return std::string("Grund: ") + std::strerror(error) + ".";
}

// What a user is told for each way a save fails: the problems the save finds itself, and the
// errno of a failed step as the save maps it.
TEST(SaveProblemText, SaysWhatHappenedAndWhatToDo) {
    // Where the expected text is another SaveProblemText call, the row only proves that both share
    // a message: EDQUOT and EFBIG are compared with ENOSPC, whose own row holds the literal
    // wording. A bare EACCES must read like NoPermission, not like ReadOnlyFile, although both of
    // those rows carry EACCES. A default SaveResult gives an empty text.
    const std::pair<base::SaveResult, std::string> rows[] = {
        {{base::SaveProblem::ReadOnlyFile, EACCES},
         "Die Datei ist schreibgeschützt. Bitte den Schreibschutz aufheben oder unter einem "
         "anderen Namen speichern."},
        {{base::SaveProblem::NoPermission, EACCES},
         "Keine Berechtigung. Bitte die Rechte am Ordner prüfen lassen oder an einem anderen "
         "Ort speichern."},
        {{base::SaveProblem::MissingFolder, ENOENT},
         "Der Ordner „sub“ fehlt. Bitte den Ordner wieder anlegen."},
        {{base::SaveProblem::Locked, EAGAIN},
         "Ein anderes Programm hält die Datei gesperrt. Bitte das andere Programm schließen und "
         "es noch einmal versuchen."},
        {{base::SaveProblem::Exists, EEXIST},
         "Unter dem Namen gibt es inzwischen eine Datei. Bitte einen anderen Namen wählen."},
        {{base::SaveProblem::NotAFile, EINVAL},
         "Unter dem Namen steht ein Ordner oder ein Gerät, keine Datei. Bitte einen anderen "
         "Namen wählen."},
        {{base::SaveProblem::BrokenLink, ENOENT},
         "Unter dem Namen steht eine Verknüpfung, die ins Leere führt. Bitte die Verknüpfung "
         "löschen oder einen anderen Namen wählen."},
        {base::ProblemOf(ENOSPC),
         "Der Datenträger ist voll. Bitte Platz schaffen oder auf einem anderen Datenträger "
         "speichern."},
        {base::ProblemOf(EDQUOT), Utf8(SaveProblemText(base::ProblemOf(ENOSPC), "sub"))},
        {base::ProblemOf(EFBIG), Utf8(SaveProblemText(base::ProblemOf(ENOSPC), "sub"))},
        {base::ProblemOf(EROFS),
         "Der Datenträger ist schreibgeschützt. Bitte den Schreibschutz aufheben oder auf einem "
         "anderen Datenträger speichern."},
        {base::ProblemOf(EACCES),
         Utf8(SaveProblemText({base::SaveProblem::NoPermission, EACCES}, "sub"))},
        {base::ProblemOf(EISDIR),
         Utf8(SaveProblemText({base::SaveProblem::NotAFile, EINVAL}, "sub"))},
        {base::ProblemOf(ELOOP),
         Utf8(SaveProblemText({base::SaveProblem::BrokenLink, ENOENT}, "sub"))},
        {base::ProblemOf(ENOTCONN),
         "Der Datenträger wurde entfernt oder ist nicht erreichbar. Bitte ihn wieder anschließen "
         "und es noch einmal versuchen."},
        {base::ProblemOf(EIO), Utf8(SaveProblemText(base::ProblemOf(ENOTCONN), "sub"))},
        {base::ProblemOf(ENODEV), Utf8(SaveProblemText(base::ProblemOf(ENOTCONN), "sub"))},
        {base::ProblemOf(EINVAL),
         "Dieser Datenträger unterstützt das Speichern so nicht. Bitte auf einem anderen "
         "Datenträger speichern."},
        {base::ProblemOf(ENOSYS), Utf8(SaveProblemText(base::ProblemOf(EINVAL), "sub"))},
        {base::ProblemOf(EOPNOTSUPP), Utf8(SaveProblemText(base::ProblemOf(EINVAL), "sub"))},
        // Only an error the table does not know shows the system's message.
        {base::ProblemOf(EMFILE), "Das Speichern ist fehlgeschlagen. " + System(EMFILE)},
        {base::SaveResult{}, ""},
    };
    // The folder name "sub" is passed for each row but shows up only in the MissingFolder text.
    for (const auto& [result, text] : rows)
        EXPECT_EQ(Utf8(SaveProblemText(result, "sub")), text) << result.error;
}

// The result and the errno choose the text together: EINVAL means a device or a pipe under
// CannotOpen, but gives the general sentence with the system's reason under ReadError.
TEST(ReadProblemText, SaysWhatHappenedAndWhatToDo) {
    constexpr std::uint64_t kLimit = 4 * 1024 * 1024;
    struct Row {
        ReadResult result;
        // The errno comes first, the file size second; just the TooLarge row fills in a size.
        ReadDetail detail;
        std::string text;
    };
    const Row rows[] = {
        {ReadResult::CannotOpen,
         {ENOENT, 0},
         "Es gibt sie nicht (mehr). Bitte den Namen und den Ordner prüfen."},
        {ReadResult::CannotOpen,
         {EISDIR, 0},
         "Das ist ein Ordner, keine Textdatei. Bitte eine Textdatei wählen."},
        {ReadResult::CannotOpen,
         {EINVAL, 0},
         "Das ist keine Datei, sondern ein Gerät oder eine Verbindung zwischen Programmen. Bitte "
         "eine Textdatei wählen."},
        {ReadResult::CannotOpen,
         {EACCES, 0},
         "Dieses Benutzerkonto darf sie nicht lesen. Bitte die Leseberechtigung der Datei prüfen "
         "lassen."},
        {ReadResult::CannotOpen,
         {ELOOP, 0},
         "Eine Verknüpfung auf dem Weg zu ihr führt im Kreis. Bitte die Verknüpfung prüfen."},
        {ReadResult::ReadError,
         {EIO, 0},
         "Der Datenträger wurde entfernt oder ist nicht erreichbar. Bitte ihn wieder anschließen "
         "und es noch einmal versuchen."},
        {ReadResult::TooLarge,
         {0, kLimit + 1},
         "Sie ist 4,1 MB groß; die Übung liest höchstens 4,0 MB. Bitte den Text kürzen oder auf "
         "mehrere Dateien verteilen."},
        {ReadResult::ReadError, {EINVAL, 0}, "Sie ließ sich nicht lesen. " + System(EINVAL)},
        {ReadResult::ReadError, {EMFILE, 0}, "Sie ließ sich nicht lesen. " + System(EMFILE)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Utf8(ReadProblemText(row.result, row.detail, kLimit)), row.text)
            << row.detail.error;
}

// The size shown is never as small as the limit, however little it is over.
TEST(OverLimitText, ShowsTheSizeAboveTheLimit) {
    // A megabyte counts as 1024 * 1024 bytes here, so 5000000 bytes are about 4.77 and show as
    // 4,8.
    constexpr std::uint64_t kMB = 1024 * 1024;
    // Sizes are rounded up to a tenth. kMB / 10 is 104857 in whole numbers, just under a tenth, so
    // that row still shows 4,1; one byte more passes the tenth and shows 4,2. An exact 50 MB is
    // not raised.
    const std::pair<std::uint64_t, const char*> rows[] = {
        {4 * kMB + 1, "4,1"}, {4 * kMB + kMB / 10, "4,1"}, {4 * kMB + kMB / 10 + 1, "4,2"},
        {5000000, "4,8"},     {50 * kMB, "50,0"},
    };
    for (const auto& [size, shown] : rows)
        EXPECT_EQ(Utf8(OverLimitText(size, 4 * kMB)),
                  std::string("ist ") + shown +
                      " MB groß; die Übung liest höchstens 4,0 MB. Bitte den Text kürzen oder "
                      "auf mehrere Dateien verteilen.")
            << size;
    // This limit is about 4.05 MB and shows as 4,0: it is not rounded up as the size is, or both
    // numbers would read 4,1.
    EXPECT_EQ(Utf8(OverLimitText(4 * kMB + 1, 4 * kMB + kMB / 20)),
              "ist 4,1 MB groß; die Übung liest höchstens 4,0 MB. Bitte den Text kürzen oder "
              "auf mehrere Dateien verteilen.");
}

} // namespace

} // namespace merk::text
