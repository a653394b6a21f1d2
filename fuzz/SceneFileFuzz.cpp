// The scene file reader on any text: a refusal is an AssetError, never a crash or another error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/SerializeContext.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "FuzzBoot.h"
#include "Scenes/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::BootOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine::WorldBatch batch(engine::World::Current());
        engine::SceneFile::Build(engine::SceneFile::Parse(text, "fuzz.json"), "fuzz.json", nullptr);
    } catch (const engine::AssetError&) {
        return 0;
    }
    engine::World::Current().DestroyAll();
    return 0;
}
