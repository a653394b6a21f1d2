// The template reader: any text as a template, instantiated; a refusal gives no object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Core/SerializeContext.h"
#include "Core/World.h"
#include "FuzzBoot.h"
#include "Scenes/SceneFile.h"
#include "Scenes/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::BootOnce();
    auto original = std::make_shared<engine::Template>();
    original->name = "Fuzzed";
    original->file = "Fuzzed.json";
    try {
        original->document =
            engine::SceneFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "Fuzzed.json");
    } catch (const engine::AssetError&) {
        return 0;
    }
    // Text that parses may still be an array or a bare number; only an object goes on to be
    // instantiated.
    if (!original->document.is_object()) return 0;
    engine::Instantiate(original);
    // The engine stays booted from one input to the next, so objects left here would pile up in
    // the world.
    engine::World::Current().DestroyAll();
    return 0;
}
