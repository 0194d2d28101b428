#pragma once
// Finding and starting the exercise program from the text workshop.
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

namespace merk::werkstatt {

// MERKFLUNDER_PROGRAM when set; else "merkflunder" beside the workshop's own executable; else
// the one found on PATH; empty when there is none.
QString ExerciseProgramPath();

// The exercise started by "Ausprobieren". It runs on its own; the workshop learns when it ends,
// so that the next trial can end the running one first and its trial folder can go.
class ExerciseTrial : public QObject {
    Q_OBJECT
  public:
    explicit ExerciseTrial(QObject* parent = nullptr);
    ~ExerciseTrial() override;

    // Starts program in folder with file as its one argument. False when it could not start.
    bool start(const QString& program, const QString& folder, const QString& file);
    bool isRunning() const { return pid_ > 0; }
    // Asks the running trial to close its window, as its close box would (SIGTERM, which the
    // exercise takes as a close request, never a kill), and calls then once it has ended; at
    // once when none runs.
    void end(std::function<void()> then);
    // Asks the running trial to close and waits for its end, at most timeoutMs; true when none
    // runs any more. For the workshop's own end, when there is no event loop to wait in.
    bool endNow(int timeoutMs);

  signals:
    // The trial has ended (before the callback of end runs).
    void finished();

  private:
    void ended();

    qint64 pid_ = 0;
    int pidFd_ = -1; // becomes readable when the process has ended
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> then_;
};

} // namespace merk::werkstatt
