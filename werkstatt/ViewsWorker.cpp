/*
 * Computes a text's views and table rows on a std::thread and brings them back as a queued call to
 * the worker object's own thread, where finish joins the thread and passes the result to done_. A
 * joinable thread_ is what marks the worker as busy, from start until that join.
 */
#include "werkstatt/ViewsWorker.h"

#include "base/Encoding.h"
#include "text/Preview.h"
#include "werkstatt/EditorLines.h"

#include <utility>

namespace merk::werkstatt {

namespace {

TableRow FragmentRow(std::size_t index, const std::string& fragment,
                     const text::FragmentPlace& place) {
    const bool empty = fragment.empty();
    // Places count lines from 0, the table from 1: begin 4 and end 6 give "5–7", begin and end 4
    // give "5".
    const QString line = place.begin.line == place.end.line
                             ? QString::number(place.begin.line + 1)
                             : QString("%1–%2").arg(place.begin.line + 1).arg(place.end.line + 1);
    return {
        {QString::number(index + 1),
         QString::fromStdString(empty ? std::string(text::kEmptyFragmentText)
                                      : text::MarkEdgeBlanks(base::Windows1252ToUtf8(fragment))),
         line},
        empty};
}

} // namespace

ViewsResult WorkOutViewsResult(const ViewsRequest& request) {
    ViewsResult result;
    result.revision = request.revision;
    result.views = WorkOutViews(*request.file, Utf8Lines(request.rawText));
    const text::PlacedCut& placed = result.views.placed;
    result.fragmentRows.reserve(placed.cut.fragments.size());
    // Fragments and places run in parallel, so places needs an entry for each fragment.
    for (std::size_t k = 0; k < placed.cut.fragments.size(); ++k)
        result.fragmentRows.push_back(FragmentRow(k, placed.cut.fragments[k], placed.places[k]));
    return result;
}

ViewsWorker::ViewsWorker(Done done, QObject* parent) : QObject(parent), done_(std::move(done)) {}

ViewsWorker::~ViewsWorker() {
    // The result it posts is taken back with this object's posted events.
    if (thread_.joinable()) thread_.join();
}

void ViewsWorker::start(ViewsRequest request) {
    // Assigning over a thread that is still joinable would end the program through std::terminate.
    thread_ = std::thread([this, request = std::move(request)] {
        auto result = std::make_shared<ViewsResult>(WorkOutViewsResult(request));
        QMetaObject::invokeMethod(
            this, [this, result] { finish(std::move(*result)); }, Qt::QueuedConnection);
    });
}

void ViewsWorker::finish(ViewsResult result) {
    thread_.join(); // it has posted its result: nothing is left to wait for
    // With the thread joined, busy() is already false here, so done_ may call start again at once.
    done_(std::move(result));
}

} // namespace merk::werkstatt
