/*
 * Opens the SDL2 library at run time and fills a table of function pointers by name, with one
 * macro expanded over the header's function list. loadSdlLibrary does this for a given file;
 * sdlLibrary calls it once for the system's file and keeps the outcome for later calls.
 */
#include "front/sdl_library.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <type_traits>

namespace front {

bool loadSdlLibrary(const char* file, SdlLibrary& out, std::string& error) {
    // Never unloaded: SDL keeps threads and handlers of its own while the window lives.
    void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : std::string(file) + ": cannot be loaded";
        return false;
    }
    // Filled apart from out, which stays untouched when a function is missing.
    SdlLibrary table;
#define TAVIK_SDL_LOOKUP(name)                                                            \
    table.name = reinterpret_cast<decltype(table.name)>(::dlsym(handle, "SDL_" #name));   \
    if (!table.name) {                                                                    \
        error = std::string(file) + " has no SDL_" #name " (SDL 2.0.18 or later needed)"; \
        return false;                                                                     \
    }
    TAVIK_SDL_FUNCTIONS(TAVIK_SDL_LOOKUP)
    static_assert(
        std::is_same_v<decltype(table.GetWindowWMInfo), decltype(&::SDL_GetWindowWMInfo)>);
    TAVIK_SDL_LOOKUP(GetWindowWMInfo)
#undef TAVIK_SDL_LOOKUP
    out = table;
    return true;
}

const SdlLibrary* sdlLibrary(std::string* error) {
    struct Loaded {
        SdlLibrary table;
        std::string error;
        bool ok = false;
    };
    // A local static is initialised once, even with several threads arriving together, so a failed
    // load is not tried again.
    static const Loaded loaded = [] {
        Loaded l;
        l.ok = loadSdlLibrary(kSdlLibraryFile, l.table, l.error);
        return l;
    }();
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace front
