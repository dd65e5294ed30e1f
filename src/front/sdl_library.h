// SDL2, loaded when the window is chosen: the program does not link it, so that a start-up
// headless or in a terminal neither pays for loading it (and the dozens of libraries it
// brings) nor needs it installed. The window calls SDL through this table of the few
// functions it uses, each of the type SDL's own header declares.
#pragma once

#include <SDL2/SDL.h>

#include <string>

struct SDL_SysWMinfo;

namespace front {

// The library file the window loads (the name of SDL2's ABI, as the dynamic loader finds it).
inline constexpr const char* kSdlLibraryFile = "libSDL2-2.0.so.0";

// clang-format off
#define TAVIK_SDL_FUNCTIONS(X)                                                               \
    X(InitSubSystem) X(QuitSubSystem) X(GetCurrentVideoDriver) X(SetHint) X(GetTicks64)      \
    X(CreateWindow) X(DestroyWindow) X(GetWindowDisplayIndex)             \
    X(GetWindowPosition) X(SetWindowPosition) X(GetWindowSize) X(SetWindowSize)              \
    X(GetDisplayUsableBounds) X(GetCurrentDisplayMode)                                       \
    X(CreateRenderer) X(DestroyRenderer) X(GetRendererOutputSize) X(RenderSetLogicalSize)    \
    X(RenderSetIntegerScale) X(SetRenderDrawColor) X(RenderClear) X(RenderCopy)              \
    X(RenderPresent) X(RenderReadPixels)                                                     \
    X(CreateTexture) X(DestroyTexture) X(UpdateTexture)                                      \
    X(PollEvent) X(GetModState)                                                              \
    X(OpenAudioDevice) X(PauseAudioDevice) X(CloseAudioDevice)
// clang-format on

// SDL_Name as member Name.
struct SdlLibrary {
#define TAVIK_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    TAVIK_SDL_FUNCTIONS(TAVIK_SDL_MEMBER)
#undef TAVIK_SDL_MEMBER
    // Declared by SDL_syswm.h, which brings the X11 headers (and their macros) along.
    SDL_bool (*GetWindowWMInfo)(SDL_Window* window, SDL_SysWMinfo* info) = nullptr;
};

// Loads `file` (a name the dynamic loader looks up, or a path) and takes every function of
// the table from it; false, with `error` saying what is missing, when the file cannot be
// loaded or lacks one of them. A library loaded stays loaded.
bool loadSdlLibrary(const char* file, SdlLibrary& out, std::string& error);

// The system's SDL2 (kSdlLibraryFile), loaded by the first call and kept; null when it
// cannot be loaded, with the reason in `error` (on every call) when given.
const SdlLibrary* sdlLibrary(std::string* error = nullptr);

}  // namespace front
