#pragma once
// What the workshop's window tests share beyond testsupport/WindowTesting.h and
// testsupport/MessageBoxes.h: the window in a working folder of its own, its controls by name,
// waiting for its views, and the main of a workshop test program.
#include "kit/Application.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/TestMain.h"
#include "testsupport/WindowTesting.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopSettings.h"
#include "werkstatt/WorkshopSetup.h"
#include "werkstatt/WorkshopWindow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTest>

#include <memory>
#include <optional>

namespace merk::werkstatt::workshoptest {

// The cells of a table's column, top to bottom.
inline QStringList Column(QAbstractItemModel* model, int column) {
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, column).data().toString();
    return cells;
}

// A test class's window, shown in a new temporary working folder for each test function: init()
// calls enterFolder() and startWindow(), cleanup() closeWindow() and leaveFolder().
class WorkshopFixture {
  protected:
    void enterFolder() { folder_.emplace(); }
    // The layout a test kept (a close) is not the next test's: each starts with the defaults.
    void leaveFolder() {
        folder_.reset();
        QFile::remove(WorkshopSettings::path());
        QDir().rmdir(QFileInfo(WorkshopSettings::path()).path()); // when nothing else is there
    }
    void startWindow() {
        window_ = std::make_unique<WorkshopWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Unsaved changes are dropped: closing does not ask.
    void closeWindow() {
        if (!window_) return;
        editor()->document()->setModified(false);
        window_.reset();
    }

    TextEditor* editor() const { return window_->findChild<TextEditor*>("editor"); }
    QTableView* table(const char* name) const { return window_->findChild<QTableView*>(name); }
    QString path(const QString& name) const { return folder_->path(name); }
    void trigger(const char* action) const { window_->findChild<QAction*>(action)->trigger(); }
    // Waits until the views show the text: they are worked out on a thread of their own.
    void settle() const {
        harness::WaitFor([this] { return !window_->updatePending(); });
    }

    std::optional<harness::WorkFolder> folder_;
    std::unique_ptr<WorkshopWindow> window_;
};

} // namespace merk::werkstatt::workshoptest

// The main of a workshop window test: the test class in the workshop's application, in a home
// of its own.
#define MERK_WORKSHOP_TEST_MAIN(Test)                                                              \
    int main(int argc, char** argv) {                                                              \
        return merk::harness::RunWindowTest<Test, merk::kit::TApplication>(                        \
            argc, argv, merk::werkstatt::SetUpWorkshopApplication);                                \
    }
