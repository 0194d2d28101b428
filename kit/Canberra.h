#pragma once
// libcanberra, loaded when the first cue is opened rather than at program start: the library
// and the decoders it links added about 1.5 ms to every start, and the start never sounds.
// Without the library every call reports CA_ERROR_NOTFOUND, so the cues stay silent.
#include <canberra.h>

namespace merk::kit::canberra {

// The cues are part of the exercise, not desktop notifications: as "game" streams they follow
// the program's own volume, where the default role "event" puts them under the desktop's
// system-sounds volume, which many desktops keep low or muted.
constexpr const char* kCueMediaRole = "game";

int ContextCreate(ca_context** context);
int ContextChangeApplicationName(ca_context* context, const char* name);
int ContextOpen(ca_context* context);
int ContextPlayFile(ca_context* context, uint32_t id, const char* path, const char* description);
int ContextCancel(ca_context* context, uint32_t id);
int ContextDestroy(ca_context* context);

} // namespace merk::kit::canberra
