/*
 * Shared base for tests of objects the guest uses with E while looking at them. SetUp boots the
 * hotel assets, creates the progress store, haptics and input services, and then a tagged player
 * with a main camera as its child. A derived test calls this SetUp first, adds its own objects,
 * then moves with WalkTo, turns with LookAt and presses with PressE, each of which steps the
 * frames needed for the result to show. Starts and Count then read the mixer's and the log's
 * record of what happened.
 */
#pragma once

#include <string>
#include <string_view>

#include "Animation/Animator.h"
#include "Animation/AnimatorController.h"
#include "Audio/AudioClip.h"
#include "Audio/AudioMixer.h"
#include "Audio/AudioSource.h"
#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "EngineTest.h"
#include "Input/Input.h"
#include "Physics/BoxCollider.h"
#include "Physics/CharacterController.h"
#include "Rendering/Camera.h"
#include "Scenes/SceneFile.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/SaveTasks.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

// The services a night's interactables use (progress store, haptics, input state) and a guest
// with its main camera, who walks into trigger volumes and turns his view.
class InteractFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        store = engine::GameObject::Create("Store")->AddComponent<SaveTasks>();
        engine::GameObject::Create("Haptics")->AddComponent<VibrationsManager>();
        engine::GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();
        player = engine::GameObject::Create("Player");
        player->tag = "Player";
        player->layer = 8;
        player->transform().SetPosition(kAway);
        player->AddComponent<engine::CharacterController>();
        camera = engine::GameObject::Create("Camera", &player->transform());
        camera->tag = "MainCamera";
        // The camera follows the body at 0.7 above it. Standing at y 1.1, the guest therefore
        // looks out from y 1.8.
        camera->transform().SetLocalPosition({0.0f, 0.7f, 0.0f});
        camera->AddComponent<engine::Camera>();
    }

    // Builds the objects of a scene file's text at the root; references name objects of the text.
    static void Build(const std::string& text) {
        engine::WorldBatch batch(engine::World::Current());
        engine::SceneFile::Build(engine::SceneFile::Parse(text, "fixture.json"), "fixture.json", nullptr);
        batch.Commit();
    }
    static engine::GameObject* Object(std::string_view path) {
        return engine::SceneManager::FindByPath(path, engine::PathScope::ActiveScene);
    }
    // Null means either that the path names no object or that the object lacks the component, so a
    // test that needs to tell them apart should call Object first.
    template <class T>
    static T* Find(std::string_view path) {
        engine::GameObject* object = Object(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static engine::Animator* Prompt(const char* name) {
        auto* prompt = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
        prompt->controller = engine::Assets::Load<engine::AnimatorController>("Prompt");
        return prompt;
    }
    static engine::AudioSource* Sound(const char* name) {
        auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        // Nothing plays until the object under test starts it, so Starts does not count the
        // creation of the source.
        source->playOnAwake = false;
        source->clip = engine::AudioClip::Create(name, 1.0f);
        return source;
    }
    // How often a source of that name has started, one-shots included.
    static int Starts(const std::string& source) {
        int n = 0;
        // Reads the mixer's list of started sounds, not what is playing now, so a sound that has
        // already ended is still counted. Sources are told apart by name, so two with the same
        // name are counted together.
        for (const auto& s : engine::AudioMixer::Current()->started()) n += s.source == source;
        return n;
    }
    static int Count(const std::string& line) {
        int n = 0;
        for (const auto& l : engine::Debug::Captured()) n += l.text == line;
        return n;
    }

    // Places the body directly at the point, which is the transform's position, and steps so that
    // trigger volumes notice the change. The view keeps its direction.
    void WalkTo(const engine::Vector3& feet) {
        player->transform().SetPosition(feet);
        Step(3);
    }
    void WalkAway() { WalkTo(kAway); }
    void LookAt(const engine::Vector3& point) {
        // Turns the camera alone, not the body. Call it after WalkTo, since the direction depends
        // on where the camera stands at that moment.
        camera->transform().LookAt(point);
        Step();
    }
    // One E, seen by the frame after the call.
    static void PressE() {
        Press(engine::KeyCode::E);
        Step(2);
    }

    static constexpr engine::Vector3 kAway{0.0f, 1.1f, -40.0f};

    SaveTasks* store = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* camera = nullptr;
};

}  // namespace game
