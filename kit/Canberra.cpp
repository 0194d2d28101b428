/*
 * Forwards calls to libcanberra functions looked up at run time, or returns CA_ERROR_NOTFOUND.
 * Each wrapper asks Available first, and the first such call makes Get load the table, which later
 * calls share. The table is either complete or wholly empty, so one check covers every function.
 */
#include "kit/Canberra.h"

#include "kit/LateLibrary.h"

namespace merk::kit::canberra {
namespace {

// decltype takes the signatures from the header without creating a link-time reference to the
// functions.
struct Functions {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_cancel) cancel = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;

    bool complete() const { return create && changeProps && open && play && cancel && destroy; }
};

Functions Load() {
    void* library = latelibrary::Open("libcanberra.so.0");
    if (!library) return {};
    Functions f;
    latelibrary::Resolve(library, f.create, "ca_context_create");
    latelibrary::Resolve(library, f.changeProps, "ca_context_change_props");
    latelibrary::Resolve(library, f.open, "ca_context_open");
    latelibrary::Resolve(library, f.play, "ca_context_play");
    latelibrary::Resolve(library, f.cancel, "ca_context_cancel");
    latelibrary::Resolve(library, f.destroy, "ca_context_destroy");
    // If a single symbol is missing, the whole table is given up, so a sequence of calls cannot
    // stop halfway for want of a function.
    return f.complete() ? f : Functions{};
}

// Loaded on first use and kept for the rest of the run.
const Functions& Get() {
    // A failed load is kept too: the library is not looked for again.
    static const Functions functions = Load();
    return functions;
}

bool Available() {
    return Get().complete();
}

} // namespace

int ContextCreate(ca_context** context) {
    return Available() ? Get().create(context) : CA_ERROR_NOTFOUND;
}

int ContextChangeApplicationName(ca_context* context, const char* name) {
    // The property list is variadic, key and value in turn, and the null pointer ends it.
    return Available() ? Get().changeProps(context, CA_PROP_APPLICATION_NAME, name, nullptr)
                       : CA_ERROR_NOTFOUND;
}

int ContextOpen(ca_context* context) {
    return Available() ? Get().open(context) : CA_ERROR_NOTFOUND;
}

int ContextPlayFile(ca_context* context, uint32_t id, const char* path, const char* description) {
    return Available()
               ? Get().play(context, id, CA_PROP_MEDIA_FILENAME, path, CA_PROP_EVENT_DESCRIPTION,
                            description, CA_PROP_MEDIA_ROLE, kCueMediaRole, nullptr)
               : CA_ERROR_NOTFOUND;
}

int ContextCancel(ca_context* context, uint32_t id) {
    return Available() ? Get().cancel(context, id) : CA_ERROR_NOTFOUND;
}

int ContextDestroy(ca_context* context) {
    return Available() ? Get().destroy(context) : CA_ERROR_NOTFOUND;
}

} // namespace merk::kit::canberra
