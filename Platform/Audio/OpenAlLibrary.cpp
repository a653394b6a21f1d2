/*
 * Binds OpenAL's functions at run time into one static table that the sound output calls through.
 * The first call to Get runs Open, and its result, table or null, is kept for the whole process,
 * so later calls neither load nor log again. A library that becomes available after a failed first
 * call is therefore not noticed until a restart.
 */
#include "Audio/OpenAlLibrary.h"

#include <string>

#include "Core/Log.h"
#include "Core/SharedLibrary.h"

namespace engine {
namespace {

constexpr const char* kLibrary = "libopenal.so.1";

const OpenAlLibrary* Open() {
    std::string why;
    void* library = SharedLibrary::Open(kLibrary, why);
    if (!library) {
        Debug::LogWarning(std::string("Sound: cannot open ") + kLibrary + ": " + why);
        return nullptr;
    }
    // Kept open for the rest of the process, as devices may be opened again.
    static OpenAlLibrary al;
    const auto bind = [library](const char* name, auto& function) {
        return SharedLibrary::Bind(library, name, function);
    };
    // The chain stops at the first name that does not bind, and one failure withholds the whole
    // table. Callers can thus use any member without a null check, but a library without the
    // loopback functions is turned down for ordinary devices too.
    const bool bound = bind("alBufferData", al.alBufferData) && bind("alDeleteBuffers", al.alDeleteBuffers) &&
                       bind("alDeleteSources", al.alDeleteSources) && bind("alGenBuffers", al.alGenBuffers) &&
                       bind("alGenSources", al.alGenSources) && bind("alGetError", al.alGetError) &&
                       bind("alGetSourcef", al.alGetSourcef) && bind("alGetSourcei", al.alGetSourcei) &&
                       bind("alListenerfv", al.alListenerfv) && bind("alSourcePause", al.alSourcePause) &&
                       bind("alSourcePlay", al.alSourcePlay) && bind("alSourceStop", al.alSourceStop) &&
                       bind("alSourcef", al.alSourcef) && bind("alSourcefv", al.alSourcefv) &&
                       bind("alSourcei", al.alSourcei) && bind("alcCloseDevice", al.alcCloseDevice) &&
                       bind("alcCreateContext", al.alcCreateContext) &&
                       bind("alcDestroyContext", al.alcDestroyContext) && bind("alcGetString", al.alcGetString) &&
                       bind("alcLoopbackOpenDeviceSOFT", al.alcLoopbackOpenDeviceSOFT) &&
                       bind("alcMakeContextCurrent", al.alcMakeContextCurrent) &&
                       bind("alcOpenDevice", al.alcOpenDevice) && bind("alcRenderSamplesSOFT", al.alcRenderSamplesSOFT);
    if (bound) return &al;
    Debug::LogWarning(std::string("Sound: ") + kLibrary + " lacks a function the output calls");
    return nullptr;
}

}  // namespace

const OpenAlLibrary* OpenAlLibrary::Get() {
    // The language runs this initialiser once, even if threads race to the first call.
    static const OpenAlLibrary* const al = Open();
    return al;
}

}  // namespace engine
