#pragma once
// Works out a text's views and the rows of its fragment table on a thread of its own, one text
// at a time, and hands the result to the window's thread. An update of a long text then never
// holds up typing: the editor goes on while the views catch up.
#include "werkstatt/RowsModel.h"
#include "werkstatt/TextViews.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace merk::werkstatt {

// All a piece of work needs, as the thread's own copy: the file is shared and never changed.
struct ViewsRequest {
    std::uint64_t revision = 0; // the window's count of text changes, handed back with the result
    std::shared_ptr<const text::TextFile> file;
    QString rawText; // the editor's document, QTextDocument::toRawText()
};

struct ViewsResult {
    std::uint64_t revision = 0;
    TextViews views;
    std::vector<TableRow> fragmentRows;
};

// The work itself, on whatever thread calls it.
ViewsResult WorkOutViewsResult(const ViewsRequest& request);

class ViewsWorker : public QObject {
  public:
    using Done = std::function<void(ViewsResult)>;
    // done runs on the window's thread, from the event loop, once for each start.
    explicit ViewsWorker(Done done, QObject* parent = nullptr);
    // Waits for the work still running; its result is dropped.
    ~ViewsWorker() override;

    bool busy() const { return thread_.joinable(); }
    // Starts working on request; only when not busy.
    void start(ViewsRequest request);

  private:
    void finish(ViewsResult result);

    Done done_;
    std::thread thread_;
};

} // namespace merk::werkstatt
