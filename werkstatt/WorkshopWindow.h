#pragma once
// The text workshop's window: the text on the left, on the right its fragments and the text as
// the exercise shows it, below the hints. Every edit updates the right side and the hints once
// the event loop is idle, so that a burst of keystrokes costs one update; for a text so long
// that an update is slower than typing, once typing pauses.
#include "werkstatt/FragmentPlaces.h"
#include "werkstatt/TextFile.h"
#include "werkstatt/TextHints.h"

#include <QMainWindow>
#include <QTimer>

class ExerciseView;
class QLabel;
class QTabWidget;
class QTableView;
class RowsModel;
class TextEditor;

class WorkshopWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit WorkshopWindow(QWidget* parent = nullptr);

    // Opens a file; a missing file is started as a new, empty one under that name.
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    void openWithDialog();
    // Saves and starts the exercise program in the file's folder.
    void tryOut();

    // The views after the last update (for tests and the benchmark).
    QString filePath() const { return path_; }
    int updateCount() const { return updates_; }
    bool updatePending() const { return updateTimer_.isActive(); }
    const PlacedCut& placedCut() const { return placed_; }
    const std::vector<Hint>& hints() const { return hints_; }
    FileEncoding fileEncoding() const { return file_.encoding; }

    // Brings the views up to date now instead of when the event loop is next idle.
    void updateViews();

  signals:
    void viewsUpdated();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createActions();
    QWidget* createEditorSide();
    QWidget* createPreviewSide();
    QWidget* createHintsSide();
    void showFragmentPlace(const QModelIndex& index);
    void showHintPlace(const QModelIndex& index);
    bool maybeSave();
    bool writeTo(const QString& path);
    bool chooseEncoding(const std::vector<std::string>& lines, FileEncoding& encoding);
    void loadFile(const TextFile& file, const QString& path, bool isNew);
    void updateTitle();
    std::string editorLine(std::size_t line) const;

    TextEditor* editor_;
    ExerciseView* exerciseView_;
    QTabWidget* tabs_;
    QTableView* fragmentsTable_;
    QTableView* hintsTable_;
    RowsModel* fragments_;
    RowsModel* hintRows_;
    QLabel* hintsTitle_;
    QLabel* fileInfo_;
    QTimer updateTimer_;

    TextFile file_;
    QString path_;
    bool isNew_ = true;
    PlacedCut placed_;
    std::vector<Hint> hints_;
    int updates_ = 0;
};
