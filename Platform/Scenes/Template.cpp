/*
 * Loads template files through the asset system and builds instances of them. Resources::Load asks
 * Assets, which calls the loader registered here, and Instantiate builds objects from the parsed
 * document inside a world batch. Both public calls turn failures into an error line and a null
 * result.
 */
#include "Scenes/Template.h"

#include <filesystem>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "Scenes/SceneFile.h"

namespace engine {

namespace {

// Null means that the file does not exist, while an exception means that it is there but unusable
// or that the name is invalid.
std::shared_ptr<Template> LoadTemplateFile(const std::string& name) {
    const auto file = Assets::PathFor("Prefabs", name, ".json");
    if (!file) throw AssetError("template \"" + name + "\": not a valid asset name");
    const std::string& path = *file;
    // Read first and ask whether the file exists only when reading fails: a load looks each
    // template up once.
    std::string text;
    if (!Assets::ReadCapped(path, SceneFile::kMaxFileBytes, text)) {
        if (!std::filesystem::exists(path)) return nullptr;
        throw AssetError(path + ": cannot be read");
    }
    auto t = std::make_shared<Template>();
    t->file = path;
    t->document = SceneFile::Parse(text, path);
    if (!t->document.is_object()) throw AssetError(path + ": a template holds one object entry");
    return t;
}

// Initialising this constant is what registers the loader; the comma expression only supplies a
// value to store.
[[maybe_unused]] const bool registered = (Assets::RegisterLoader<Template>(LoadTemplateFile), true);

}  // namespace

GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent) {
    if (!original) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    // BuildTemplate needs an open batch, so nothing wakes until Commit.
    WorldBatch batch(World::Current());
    // Held as a Ref because Commit wakes the objects, and an Awake may destroy the root before it
    // is returned.
    Ref<GameObject> root;
    try {
        root = SceneFile::BuildTemplate(*original, parent);
    } catch (const std::exception& e) {
        batch.Discard();
        Debug::LogError(e.what());
        return nullptr;
    }
    batch.Commit();
    return root.TryGet();
}

std::shared_ptr<Template> Resources::Load(const std::string& name) {
    try {
        auto t = Assets::Load<Template>(name);
        if (!t) Debug::LogError("No template named \"" + name + "\"");
        return t;
    } catch (const AssetError& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

}  // namespace engine
