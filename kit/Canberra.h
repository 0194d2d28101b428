#pragma once
// libcanberra, loaded when the first cue is opened rather than at program start: the library
// and the decoders it links take a few milliseconds to load, and most of the start-up path
// never needs them. Without the library every call reports CA_ERROR_NOTFOUND.
#include <canberra.h>

namespace canberra {

// Whether the library is loaded; loads it on the first call.
bool Available();

int ContextCreate(ca_context** context);
int ContextChangeApplicationName(ca_context* context, const char* name);
int ContextOpen(ca_context* context);
int ContextPlayFile(ca_context* context, uint32_t id, const char* path, const char* description);
int ContextCancel(ca_context* context, uint32_t id);
int ContextDestroy(ca_context* context);

} // namespace canberra
