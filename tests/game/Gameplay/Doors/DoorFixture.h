#pragma once

#include <string>

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "EngineTest.h"
#include "Input/Input.h"
#include "Physics/CharacterController.h"
#include "Scenes/SceneFile.h"
#include "Scenes/Template.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "UI/Outline.h"

namespace game {

// The input state and a guest's body, and one door template of the game placed in its gap. Places
// are given in the door's own frame: the wall along x, the entering side at -z, the exiting side
// at +z, the floor at y 0.
class DoorFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        engine::GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();
        player = engine::GameObject::Create("Player");
        player->tag = "Player";
        player->layer = 8;
        player->transform().SetPosition({0.0f, 60.0f, 0.0f});
        player->AddComponent<engine::CharacterController>();
    }

    // The template instance; its components start with the next frame.
    engine::GameObject* PlaceDoor(const std::string& name) {
        door = engine::Instantiate(engine::Resources::Load(name));
        doorAnimator = door->GetComponent<engine::Animator>();
        prompt = door->transform().Find("Prompt")->gameObject().GetComponent<engine::Animator>();
        return door;
    }

    // Objects from a template's text; references name paths from its root, and it may place templates.
    static engine::GameObject* Build(const std::string& json) {
        auto original = std::make_shared<engine::Template>();
        original->document = engine::SceneFile::Parse(json, "fixture.json");
        return engine::Instantiate(original);
    }
    // Door template `name` placed under a root "Room" that also holds a bed's outline group "Room/Bed".
    engine::GameObject* PlaceDoorBesideBed(const std::string& name, const std::string& type) {
        engine::GameObject* room = Build(R"({"name": "Room", "children": [{"template": ")" + name +
                                         R"(", "overrides": [{"components": {")" + type +
                                         R"(": {"bedOutline": {"ref": "Room/Bed", "type": "OutlinedObjects"}}}}]},
            {"name": "Bed", "components": [{"type": "Outline", "enabled": false},
              {"type": "OutlinedObjects", "objects": [{"ref": "Room/Bed", "type": "Outline"}]}]}]})");
        door = &room->transform().GetChild(0)->gameObject();
        doorAnimator = door->GetComponent<engine::Animator>();
        prompt = door->transform().Find("Prompt")->gameObject().GetComponent<engine::Animator>();
        bedLight = room->transform().Find("Bed")->gameObject().GetComponent<engine::Outline>();
        return door;
    }

    engine::Vector3 AtDoor(engine::Vector3 local) const { return door->transform().TransformPoint(local); }
    // The guest's body at (x, z) of the door's frame, 1.1 above its floor, looking at the gap's centre.
    void StandAt(float x, float z) {
        player->transform().SetPosition(AtDoor({x, 1.1f, z}));
        FaceDoor();
        Step(3);
    }
    void FaceDoor() { player->transform().LookAt(AtDoor({0.0f, 1.1f, 0.0f})); }
    void LookAway() {
        const engine::Vector3 at = player->transform().position();
        player->transform().LookAt(at * 2.0f - AtDoor({0.0f, 1.1f, 0.0f}));
    }
    void Away() {
        player->transform().SetPosition({0.0f, 60.0f, 0.0f});
        Step(3);
    }
    void Tap(engine::KeyCode key) {
        Press(key);
        Step(2);
    }

    bool PromptShown() const { return prompt->GetBool("FadeIn"); }
    bool Opened(const char* which) const { return doorAnimator->GetBool(which); }
    // How often the log says a line containing `text`.
    static int Count(const std::string& text) {
        int n = 0;
        for (const auto& line : engine::Debug::Captured()) n += line.text.find(text) != std::string::npos;
        return n;
    }
    static int LockedSounds() { return Count("plays \"DoorLocked\""); }
    static int OpenSounds() { return Count("plays \"DoorOpen\""); }

    engine::GameObject* player = nullptr;
    engine::GameObject* door = nullptr;
    engine::Animator* doorAnimator = nullptr;
    engine::Animator* prompt = nullptr;
    engine::Outline* bedLight = nullptr;
};

}  // namespace game
