#pragma once
// The private working folder of a trial of the exercise ("Ausprobieren"): the trial text, the
// working folder's documentation, cues and picture as links, and a copy of the class's records,
// so that the exercise runs as in the working folder while nothing there changes.
//
// Each trial folder lies under a per-user place (TrialFoldersBase) and holds a marker file that
// its workshop keeps locked (flock) for as long as the folder is in use. The descriptor is
// inherited by the exercise the workshop starts, so the lock lasts while either of them runs.
// A folder whose marker nobody holds is left over from a crash: the next workshop removes it.
#include <memory>
#include <string>

namespace merk::werkstatt {

class TrialFolder {
  public:
    // Makes a new trial folder under base (created, mode 0700, when missing) from workFolder.
    // Empty when it could not be made; why then tells the cause (strerror, Windows-1252).
    static std::unique_ptr<TrialFolder> make(const std::string& base, const std::string& workFolder,
                                             std::string& why);
    TrialFolder(const TrialFolder&) = delete;
    TrialFolder& operator=(const TrialFolder&) = delete;
    // Removes the folder and everything in it; links are removed, never followed.
    ~TrialFolder();

    // Lets go of the folder without removing it, for a trial that still runs: the trial holds
    // its lock, and the next workshop removes the folder once the trial has ended.
    void leaveToItsTrial();

    const std::string& path() const { return path_; }
    // Writes the trial text under name (a plain file name) in the folder. False on failure.
    bool writeText(const std::string& name, const std::string& bytes) const;

  private:
    TrialFolder(std::string path, int lock) : path_(std::move(path)), lock_(lock) {}
    std::string path_;
    int lock_ = -1; // the locked marker
};

// The per-user place of the trial folders: "merkflunder-probelauf" in $XDG_RUNTIME_DIR, else in
// $XDG_CACHE_HOME or ~/.cache. Empty when there is none.
std::string TrialFoldersBase();

// Removes the trial folders under base that no workshop or trial holds any more, and returns
// how many. Only entries named as trial folders, that are real folders (no links) owned by the
// user and hold a marker, are looked at; anything else under base stays.
int RemoveStaleTrialFolders(const std::string& base);

} // namespace merk::werkstatt
