#pragma once
// Saving a whole file so that a reader, a crash or a kill finds either the old bytes or the
// new ones, never a torn file and never a temporary file left for good; and which problem made
// a save fail (text/FileMessages.h words it for the user).
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace merk::base {

// Why a save failed.
enum class SaveProblem {
    None,
    ReadOnlyFile,  // the file itself may not be written
    NoPermission,  // the user may not write there
    DiskFull,      // no room, or a limit on the user's space or the file's size
    ReadOnlyDisk,  // the file system is mounted read-only
    MissingFolder, // the folder to save in is gone
    Locked,        // another program holds the lock on the file
    Exists,        // a file appeared at a name that was to be new
    NotAFile,      // a folder, device or FIFO is at the name
    BrokenLink,    // a link at the name leads nowhere, or in a loop
    Unreachable,   // the disk was pulled or its connection is lost
    Unsupported,   // the file system lacks every way of saving that was tried
    Other          // only the errno tells
};

struct SaveResult {
    SaveProblem problem = SaveProblem::None;
    int error = 0; // the errno behind the problem

    bool ok() const { return problem == SaveProblem::None; }
    explicit operator bool() const { return ok(); }
};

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
// Where the file system can neither link a file nor rename one without replacing (FAT and
// exFAT through FUSE), a new file is created at its name and written there: a kill part way
// leaves it short, but there were no old bytes to lose. A replacement never takes that way.
SaveResult WriteBeside(const SaveTarget& target, std::string_view bytes,
                       const SaveOptions& options);

// Overwrites an open regular file in place and cuts it to the new length: for a file the user
// may write in a folder that takes no new file. A crash part way can leave it torn.
SaveResult OverwriteInPlace(int fd, std::string_view bytes);

// True for a file with more than one name (hard links): a new file put at one name would leave
// the others with the old bytes, so such a file is written in place.
bool HasOtherNames(const SaveTarget& target);

// Writes bytes over the open file fd (the target) in place, keeping its inode: first into a
// complete temporary copy beside it, so that a disk without room for them fails before the
// file is touched, then over the file, flushed. A failure before the overwrite leaves the file
// as it was; a crash or kill during it can leave it torn, and the complete copy stays until the
// next save in the folder removes it.
SaveResult WriteKeepingInode(int fd, const SaveTarget& target, std::string_view bytes);

// Writes bytes as the whole content of path, following links as ResolveSaveTarget does; a
// file with other names, or a writable file in a folder that takes no new file, is written in
// place. The folder is never created.
SaveResult ReplaceFile(const std::string& path, std::string_view bytes,
                       const SaveOptions& options = {});

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

} // namespace merk::base
