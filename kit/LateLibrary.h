#pragma once
// A shared library loaded on first use instead of at program start (dlopen), for the sound
// libraries: the start never sounds, and a missing library must leave the program running,
// silent, instead of keeping it from starting.
#include <dlfcn.h>

namespace merk::kit::latelibrary {

// The library by its versioned file name, or null when it is not installed.
inline void* Open(const char* fileName) {
    return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

// Points function at the library's symbol; null when the library lacks it.
template <class F> void Resolve(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(library, name));
}

} // namespace merk::kit::latelibrary
