/*
 * Finds the exercise program, starts it detached and learns of its end through a process
 * descriptor. With a descriptor open, both ways of ending send SIGTERM and meet in ended(): end()
 * lets the notifier call it from the event loop, endNow() polls and calls it directly. ended()
 * clears the state before it tells anyone.
 */
#include "werkstatt/ExerciseProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace merk::werkstatt {

QString ExerciseProgramPath() {
    const QString chosen = qEnvironmentVariable("MERKFLUNDER_PROGRAM");
    if (!chosen.isEmpty()) return chosen;
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath("merkflunder"));
    if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
    return QStandardPaths::findExecutable("merkflunder");
}

ExerciseTrial::ExerciseTrial(QObject* parent) : QObject(parent) {}

ExerciseTrial::~ExerciseTrial() {
    // Closing the descriptor does not touch the process: a running trial outlives this object.
    if (pidFd_ >= 0) ::close(pidFd_);
}

bool ExerciseTrial::start(const QString& program, const QString& folder, const QString& file) {
    qint64 pid = 0;
    if (!QProcess::startDetached(program, {file}, folder, &pid) || pid <= 0) return false;
    pid_ = pid;
    // A process descriptor tells of the end of a process that is not our child.
    pidFd_ = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (pidFd_ < 0) return true; // it ended already, or the system has no process descriptors
    notifier_ = new QSocketNotifier(pidFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { ended(); });
    return true;
}

void ExerciseTrial::end(std::function<void()> then) {
    if (pidFd_ < 0) { // nothing to wait for
        pid_ = 0;
        then();
        return;
    }
    then_ = std::move(then);
    ::kill(pid_t(pid_), SIGTERM);
}

bool ExerciseTrial::endNow(int timeoutMs) {
    if (pidFd_ < 0) return pid_ == 0;
    ::kill(pid_t(pid_), SIGTERM);
    pollfd end{pidFd_, POLLIN, 0};
    int ready = 0;
    // A signal may interrupt poll before anything happened; that is no failure, so it waits again.
    do
        ready = ::poll(&end, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    ended();
    return true;
}

void ExerciseTrial::ended() {
    delete notifier_;
    notifier_ = nullptr;
    ::close(pidFd_);
    pidFd_ = -1;
    pid_ = 0;
    emit finished();
    // Emptied before the call, so the callback can start a trial and register a new callback
    // without losing it.
    if (auto then = std::exchange(then_, nullptr)) then();
}

} // namespace merk::werkstatt
