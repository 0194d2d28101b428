#pragma once
// Saving a whole file so that a reader, a crash or a kill finds either the old bytes or the
// new ones, never a torn file and never a temporary file left for good; and telling in the
// user's words why a save failed.
#include <string>
#include <string_view>

#include <sys/stat.h>

// Why a save failed, as the user is told.
enum class SaveProblem {
    None,
    ReadOnlyFile,  // "Die Datei ist schreibgeschützt."
    NoPermission,  // "Keine Berechtigung."
    DiskFull,      // "Der Datenträger ist voll."
    ReadOnlyDisk,  // "Der Datenträger ist schreibgeschützt."
    MissingFolder, // "Der Ordner „NAME“ fehlt."
    Locked,        // "Ein anderes Programm hält die Datei gesperrt."
    Exists,        // a file appeared at a name that was to be new
    Other          // the system's own message for error
};

struct SaveResult {
    SaveProblem problem = SaveProblem::None;
    int error = 0; // the errno behind the problem

    bool ok() const { return problem == SaveProblem::None; }
    explicit operator bool() const { return ok(); }
};

// The German reason for a failed save, one sentence in Windows-1252. folderName is the folder
// the file was to be saved in, as the user knows it ("sub").
std::string SaveProblemText(const SaveResult& result, std::string_view folderName);

// The problem an errno stands for where nothing more is known about the failed step.
SaveResult ProblemOf(int error);

struct SaveOptions {
    // Fail with Exists instead of replacing a file that is at the name.
    bool mustBeNew = false;
    // In a folder that other users may write to, follow a link only when it belongs to the user
    // or to the folder's owner: a link another user planted cannot make us write elsewhere.
    bool sharedFolderLinks = false;
    // A new file in a folder with the set-group-ID bit is made 0660, for the folder's group.
    bool groupShared = false;
};

// The file a path leads to after its links, as far as a save may follow them.
struct SaveTarget {
    std::string path; // no link at the end
    bool exists = false;
    struct stat info {};
};

// Follows the links at path. Fails for a link to nothing, a loop, a link refused by the shared
// folder rule, and anything at the end that is not a regular file.
SaveResult ResolveSaveTarget(const std::string& path, const SaveOptions& options,
                             SaveTarget& target);

// The problem when an existing file refuses to be opened for writing with error: the user's
// own file, or one nobody may write, is write-protected; another user's is not the user's to
// write.
SaveResult WriteRefusal(const SaveTarget& target, int error);

// Writes bytes into a new file in the target's folder, flushed to the disk, and puts it at the
// target's name: over the existing file (taking over its mode, and its owner and group where
// the user may set them), or as a new file that never replaces one that appeared meanwhile.
// The new file has no name until it is complete where the file system allows; otherwise its
// name carries this computer's name and the process number, and saves in the same folder
// remove such files of the user's whose process is gone. Every step is checked; a failure
// leaves the old file as it was and no temporary file.
SaveResult WriteBeside(const SaveTarget& target, std::string_view bytes,
                       const SaveOptions& options);

// Overwrites an open regular file in place and cuts it to the new length: for a file the user
// may write in a folder that takes no new file. A crash part way can leave it torn.
SaveResult OverwriteInPlace(int fd, std::string_view bytes);

// Writes bytes as the whole content of path, following links as ResolveSaveTarget does; a
// writable file in a folder that takes no new file is overwritten in place. The folder is
// never created.
SaveResult ReplaceFile(const std::string& path, std::string_view bytes,
                       const SaveOptions& options = {});

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
