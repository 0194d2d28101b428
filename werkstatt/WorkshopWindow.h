#pragma once
// The text workshop's window: the text on the left, on the right its fragments and the text as
// the exercise shows it, below the hints. Every edit updates the right side and the hints: they
// are worked out on a thread of their own (ViewsWorker) and shown when ready, so that typing never
// waits for them. The keystrokes typed while the worker is busy cost one more update.
//
// The file behind the text and its rules are the document's (WorkshopDocument); the window asks
// its questions and shows its messages (WorkshopFiles.cpp).
#include "text/FragmentPlaces.h"
#include "text/TextHints.h"
#include "werkstatt/SpellChecker.h"
#include "werkstatt/ViewsWorker.h"
#include "werkstatt/WorkshopDocument.h"

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <memory>

class QLabel;
class QMenu;
class QPagedPaintDevice;
class QPushButton;
class QTabWidget;
class QTableView;

namespace merk::werkstatt {

class ExerciseTrial;
class ExerciseView;
class FindBar;
class InfoBar;
class RecoveryCopy;
class RowsModel;
class TextEditor;
class TrialFolder;

// What the status bar says while a trial runs.
inline constexpr const char* kTrialMessage = "Probelauf: Rekorde und Text bleiben unverändert";

class WorkshopWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit WorkshopWindow(QWidget* parent = nullptr);
    ~WorkshopWindow() override;

    // Opens a file. A name that does not exist starts a new, empty text under that name. A file
    // that cannot be read or is refused (too large, a folder) keeps the text shown, and its
    // file: a message says why, and the result is false.
    // A recovery copy left for the file by a workshop that ended without saving is offered.
    bool openFile(const QString& path);
    // At start: offers the recovery copies of untitled texts, while the text shown is unchanged.
    void offerUntitledRecovery();
    // Saves to the file shown; an untitled text asks for a name first.
    bool save();
    bool saveAs();
    void openWithDialog();
    // Starts an untitled text, after asking about unsaved changes.
    void newText();
    // Opens a file dropped onto the window, after asking about unsaved changes.
    void openDropped(const QString& path);
    // Prints the worksheet: the text as the exercise shows it, under the file's title.
    void printTo(QPagedPaintDevice* device);
    // Prints the text as it stands in the file, markers and all.
    void printSourceTo(QPagedPaintDevice* device) const;
    // Through the print dialog: the worksheet, or with source the text as it stands.
    void print(bool source);
    // Saves the worksheet as a PDF file chosen in a dialog; a failure is told.
    void exportPdf();
    // Starts the exercise program with the text as shown, unsaved or not, in a trial folder
    // filled from the workshop's working folder (where it was started, as the launcher's
    // per-user folder); nothing there changes. A trial still running is closed first.
    void tryOut();
    // The trial folder of the running trial, empty when there is none (for tests).
    QString trialFolder() const;

    // The views after the last update (for tests and the benchmark).
    QString filePath() const { return document_->path(); } // empty while untitled
    int updateCount() const { return updates_; }
    // True while the views show an older text than the editor's.
    bool updatePending() const { return shownRevision_ != revision_; }
    bool viewsBeingWorkedOut() const { return viewsWorker_->busy(); }
    const text::PlacedCut& placedCut() const { return placed_; }
    const std::vector<text::Hint>& hints() const { return hints_; }
    base::TextEncoding fileEncoding() const { return document_->file()->encoding; }
    RecoveryCopy* recovery() const { return recovery_; }

    // Brings the views up to date now, on this thread; a result the worker brings later for an
    // older text is dropped.
    void updateViews();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void createActions();
    void setUpTables();
    void createFileMenu();
    void createEditMenu();
    void createViewMenu();
    void fillRecentMenu();
    void setUpSpelling();
    void tellWordListNotWritten(const QString& word, bool added);
    // The layout kept from the last close, and keeping it (WorkshopLayout.cpp).
    void restoreLayout();
    void keepLayout() const;
    void showCursorPlace();
    QString title() const;
    QString sheetTitle() const;
    QWidget* createEditorSide();
    QWidget* createPreviewSide();
    QWidget* createHintsSide();
    void showFragmentPlace(const QModelIndex& index);
    void showHintPlace(const QModelIndex& index);
    void hintClicked(const QModelIndex& index);
    // Replaces the untypeable characters of the hints given, as one step of undo.
    void replaceCharacters(const std::vector<text::Hint>& hints);
    void replaceAll();
    bool maybeSave();
    // The document's questions and messages.
    void connectDocument();
    WorkshopDocument::Answer answer(const WorkshopDocument::Question& question);
    void tellSaveRefused(const QString& path, WorkshopDocument::SaveRefusal why, std::size_t size);
    void updateTitle();
    // Has the views worked out anew for the text and file as they are now.
    void requestViews();
    ViewsRequest viewsRequest() const;
    void startViewsWork();
    void viewsWorkedOut(ViewsResult result);
    void showViews(ViewsResult result);
    void addTooWideHints(const std::vector<std::string>& lines);
    void showHints();
    void showFileInfo(base::TextEncoding saveEncoding);
    void startTrial();
    void trialEnded();
    std::string editorLine(std::size_t line) const;

    TextEditor* editor_;
    ExerciseView* exerciseView_;
    QTabWidget* tabs_;
    QTableView* fragmentsTable_;
    QTableView* hintsTable_;
    RowsModel* fragments_;
    RowsModel* hintRows_;
    QLabel* hintsTitle_;
    QPushButton* replaceAll_;
    QLabel* fileInfo_;
    QLabel* cursorInfo_;
    QLabel* spellInfo_;
    FindBar* findBar_;
    InfoBar* infoBar_;
    // The first show gives the splitters their default sizes, where none were kept.
    bool splitColumns_ = false;
    bool fitHints_ = false;
    QMenu* recentMenu_ = nullptr;
    std::unique_ptr<SpellChecker> spell_;
    ViewsWorker* viewsWorker_;
    std::uint64_t revision_ = 0;      // counts the text's changes
    std::uint64_t shownRevision_ = 0; // the change the views show

    WorkshopDocument* document_;
    RecoveryCopy* recovery_;
    // The folder the workshop was started in: the exercise's records, cues and picture are there.
    const QString workFolder_;
    ExerciseTrial* trial_;
    std::unique_ptr<TrialFolder> trialFolder_; // while a trial runs
    text::PlacedCut placed_;
    std::vector<text::Hint> hints_;
    int updates_ = 0;
};

} // namespace merk::werkstatt
