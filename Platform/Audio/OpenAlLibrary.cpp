#include "Audio/OpenAlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "Core/Log.h"

namespace engine {
namespace {

constexpr const char* kLibrary = "libopenal.so.1";

template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const OpenAlLibrary* Open() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Debug::LogWarning(std::string("Sound: cannot open ") + kLibrary + ": " + (why ? why : "unknown error"));
        return nullptr;
    }
    // Kept open for the rest of the process, as devices may be opened again.
    static OpenAlLibrary al;
    const bool bound =
        Bind(library, "alBufferData", al.alBufferData) && Bind(library, "alDeleteBuffers", al.alDeleteBuffers) &&
        Bind(library, "alDeleteSources", al.alDeleteSources) && Bind(library, "alGenBuffers", al.alGenBuffers) &&
        Bind(library, "alGenSources", al.alGenSources) && Bind(library, "alGetError", al.alGetError) &&
        Bind(library, "alGetSourcef", al.alGetSourcef) && Bind(library, "alGetSourcei", al.alGetSourcei) &&
        Bind(library, "alListenerfv", al.alListenerfv) && Bind(library, "alSourcePause", al.alSourcePause) &&
        Bind(library, "alSourcePlay", al.alSourcePlay) && Bind(library, "alSourceStop", al.alSourceStop) &&
        Bind(library, "alSourcef", al.alSourcef) && Bind(library, "alSourcefv", al.alSourcefv) &&
        Bind(library, "alSourcei", al.alSourcei) && Bind(library, "alcCloseDevice", al.alcCloseDevice) &&
        Bind(library, "alcCreateContext", al.alcCreateContext) &&
        Bind(library, "alcDestroyContext", al.alcDestroyContext) && Bind(library, "alcGetString", al.alcGetString) &&
        Bind(library, "alcLoopbackOpenDeviceSOFT", al.alcLoopbackOpenDeviceSOFT) &&
        Bind(library, "alcMakeContextCurrent", al.alcMakeContextCurrent) &&
        Bind(library, "alcOpenDevice", al.alcOpenDevice) &&
        Bind(library, "alcRenderSamplesSOFT", al.alcRenderSamplesSOFT);
    if (bound) return &al;
    Debug::LogWarning(std::string("Sound: ") + kLibrary + " lacks a function the output calls");
    return nullptr;
}

}  // namespace

const OpenAlLibrary* OpenAlLibrary::Get() {
    static const OpenAlLibrary* const al = Open();
    return al;
}

}  // namespace engine
