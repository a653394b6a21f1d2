#pragma once

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace engine {

// OpenAL Soft's functions as the sound output calls them, from the library opened the first time
// a device is: a headless run, which plays into the silent mixer, never loads it.
struct OpenAlLibrary {
    // Null, with the reason in the log once, when the library cannot be opened or lacks a function.
    static const OpenAlLibrary* Get();

    decltype(&::alBufferData) alBufferData;
    decltype(&::alDeleteBuffers) alDeleteBuffers;
    decltype(&::alDeleteSources) alDeleteSources;
    decltype(&::alGenBuffers) alGenBuffers;
    decltype(&::alGenSources) alGenSources;
    decltype(&::alGetError) alGetError;
    decltype(&::alGetSourcef) alGetSourcef;
    decltype(&::alGetSourcei) alGetSourcei;
    decltype(&::alListenerfv) alListenerfv;
    decltype(&::alSourcePause) alSourcePause;
    decltype(&::alSourcePlay) alSourcePlay;
    decltype(&::alSourceStop) alSourceStop;
    decltype(&::alSourcef) alSourcef;
    decltype(&::alSourcefv) alSourcefv;
    decltype(&::alSourcei) alSourcei;
    decltype(&::alcCloseDevice) alcCloseDevice;
    decltype(&::alcCreateContext) alcCreateContext;
    decltype(&::alcDestroyContext) alcDestroyContext;
    decltype(&::alcGetString) alcGetString;
    decltype(&::alcLoopbackOpenDeviceSOFT) alcLoopbackOpenDeviceSOFT;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent;
    decltype(&::alcOpenDevice) alcOpenDevice;
    decltype(&::alcRenderSamplesSOFT) alcRenderSamplesSOFT;
};

}  // namespace engine
