#include "werkstatt/RecoveryCopy.h"

#include "kit/CloseRequest.h"
#include "werkstatt/EditorLines.h"
#include "werkstatt/RecoveryFile.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace merk::werkstatt {

namespace {

// Every copy keeper of the program, for the signals and the exit: never destroyed, since the
// exit handler runs after the destructors of other statics.
std::vector<RecoveryCopy*>& Keepers() {
    static auto* keepers = new std::vector<RecoveryCopy*>;
    return *keepers;
}

// Never destroyed either, for the same reason.
const ProcessStamp& Self() {
    static const auto* self = new ProcessStamp(ThisProcess());
    return *self;
}

// Makes the folder and what is missing above it, for the user alone (as the state folder's
// rules ask). True when it is there.
bool MakeFolder(const std::string& folder) {
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = folder.find('/', slash + 1);
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

int PauseFromEnvironment() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("MERKFLUNDER_RECOVERY_PAUSE_MS", &ok);
    return ok && ms > 0 ? ms : RecoveryCopy::kPauseMs;
}

} // namespace

RecoveryCopy::RecoveryCopy(WorkshopDocument* document, TextEditor* editor, QObject* parent)
    : QObject(parent), document_(document), editor_(editor) {
    pause_.setSingleShot(true);
    longest_.setSingleShot(true);
    setIntervals(PauseFromEnvironment(), kLongestMs);
    connect(&pause_, &QTimer::timeout, this, &RecoveryCopy::writeSoon);
    connect(&longest_, &QTimer::timeout, this, &RecoveryCopy::writeSoon);
    connect(editor_, &TextEditor::contentChanged, this, &RecoveryCopy::edited);
    // Modified without typing too (the file deleted by another program, "Meine Fassung
    // behalten"): the text is only in the window now. Saved, or undone back to the file: the copy
    // has done its work.
    connect(editor_->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (modified)
            edited();
        else
            discard();
    });
    // Another text, or the file reloaded: its changes were dropped (setPlainText clears the
    // modified flag without telling).
    connect(document_, &WorkshopDocument::loaded, this, &RecoveryCopy::discard);
    Keepers().push_back(this);
}

RecoveryCopy::~RecoveryCopy() {
    std::erase(Keepers(), this);
    if (writer_.joinable()) writer_.join();
}

void RecoveryCopy::setIntervals(int pauseMs, int longestMs) {
    pause_.setInterval(pauseMs);
    longest_.setInterval(longestMs);
}

QString RecoveryCopy::folder() {
    return QFile::decodeName(RecoveryFolder(std::getenv("XDG_STATE_HOME"),
                                            QFile::encodeName(QDir::homePath()).toStdString())
                                 .c_str());
}

std::string RecoveryCopy::keyOf(const QString& path) {
    if (path.isEmpty()) return {};
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return QFile::encodeName(canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical)
        .toStdString();
}

// The pause restarts with every change; the longest wait runs from the first change after a copy.
void RecoveryCopy::edited() {
    if (!editor_->document()->isModified()) return;
    pause_.start();
    if (!longest_.isActive()) longest_.start();
}

void RecoveryCopy::writeSoon() {
    pause_.stop();
    longest_.stop();
    if (!editor_->document()->isModified()) return;
    if (writer_.joinable()) {
        again_ = true;
        return;
    }
    // The thread works on copies: the folder, the key, the text as it is now, the time.
    writer_ = std::thread([this, folder = folder(), key = keyOf(document_->path()),
                           text = editor_->document()->toRawText(), made = std::time(nullptr)] {
        result_ = write(folder, key, text, made);
        QMetaObject::invokeMethod(this, &RecoveryCopy::finishWrite, Qt::QueuedConnection);
    });
}

// Takes the result of the writer's thread, whoever comes first: the queued call from the
// thread, or a write or removal that must not overtake it.
void RecoveryCopy::finishWrite() {
    if (!writer_.joinable()) return;
    writer_.join();
    const Written done = *result_;
    result_.reset();
    took(done);
    if (again_) {
        again_ = false;
        writeSoon();
    }
}

bool RecoveryCopy::writeNow() {
    pause_.stop();
    longest_.stop();
    finishWrite();
    again_ = false;
    if (!editor_->document()->isModified()) return true;
    const Written done = write(folder(), keyOf(document_->path()), editor_->document()->toRawText(),
                               std::time(nullptr));
    took(done);
    return done.result.ok();
}

void RecoveryCopy::took(const Written& done) {
    if (!done.result.ok()) {
        if (!failureTold_) emit writeFailed(done.file, done.result);
        failureTold_ = true;
        return;
    }
    failureTold_ = false;
    // The text got another name (saved under a new one): the copy under the old name goes.
    if (!copyFile_.isEmpty() && copyFile_ != done.file) QFile::remove(copyFile_);
    copyFile_ = done.file;
    emit written(copyFile_);
}

void RecoveryCopy::discard() {
    pause_.stop();
    longest_.stop();
    again_ = false;
    finishWrite();
    if (!copyFile_.isEmpty()) QFile::remove(copyFile_);
    copyFile_.clear();
}

// On any thread: the text with its lines joined by LF, in the copy's file in the folder.
RecoveryCopy::Written RecoveryCopy::write(const QString& folderName, const std::string& key,
                                          const QString& rawText, std::time_t made) {
    const std::string folder = QFile::encodeName(folderName).toStdString();
    const std::string file = folder + "/" + RecoveryFileName(key, Self());
    Written done{QFile::decodeName(file.c_str()), {}};
    if (folder.empty() || !MakeFolder(folder)) {
        done.result = base::ProblemOf(folder.empty() ? ENOENT : errno);
        return done;
    }
    const std::vector<std::string> lines = Utf8Lines(rawText);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    done.result = base::ReplaceFile(file, FormatRecoveryRecord({key, made, Self(), text}));
    return done;
}

void RecoveryCopy::writeAll() {
    for (RecoveryCopy* keeper : Keepers())
        keeper->writeNow();
}

void RecoveryCopy::writeAtEnd() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Ends as the signal would have ended the program, once the copies are on the disk.
    kit::OnEndRequest({SIGTERM, SIGHUP, SIGINT}, [](int number) {
        writeAll();
        std::signal(number, SIG_DFL);
        std::raise(number);
    });
    std::atexit(&RecoveryCopy::writeAll);
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp,
                     [](QSessionManager&) { writeAll(); });
}

} // namespace merk::werkstatt
