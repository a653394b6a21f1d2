#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Animation/Animator.h"
#include "Animation/AnimatorController.h"
#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Input/Input.h"
#include "Physics/BoxCollider.h"
#include "Physics/CharacterController.h"
#include "Rendering/Camera.h"
#include "Scenes/SceneFile.h"
#include "Scenes/Template.h"
#include "Scripts/Core/SaveTasks.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "UI/Text.h"

namespace game {

// The progress store, the input state, a guest with its main camera, and a host's conversation
// object at the origin: a trigger volume 6 x 2 x 6 whose first child, the host's point, stands
// 2 m north of the volume's centre, with a subtitle panel and an E prompt wired in.
class ConversationFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        store = engine::GameObject::Create("Store")->AddComponent<SaveTasks>();
        engine::GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();
        player = engine::GameObject::Create("Player");
        player->tag = "Player";
        player->layer = 8;
        player->transform().SetPosition(kOutside);
        player->AddComponent<engine::CharacterController>();
        camera = engine::GameObject::Create("Camera", &player->transform());
        camera->tag = "MainCamera";
        camera->transform().SetLocalPosition({0.0f, 0.7f, 0.0f});
        camera->AddComponent<engine::Camera>();

        panel = engine::GameObject::Create("Subtitle");
        hostText = engine::GameObject::Create("BrommText", &panel->transform())->AddComponent<engine::Text>();
        playerText = engine::GameObject::Create("PlayerText", &panel->transform())->AddComponent<engine::Text>();
        prompt = engine::GameObject::Create("Prompt");
        engine::GameObject::Create("Label", &prompt->transform());
        promptAnimator = prompt->AddComponent<engine::Animator>();
        promptAnimator->controller = engine::Assets::Load<engine::AnimatorController>("Prompt");
    }

    // A conversation object of class C, wired to the panel and prompt; it starts with the next frame.
    template <class C>
    C* MakeConversation(int sceneIndex) {
        host = engine::GameObject::Create("Host");
        host->transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto* volume = host->AddComponent<engine::BoxCollider>();
        volume->SetSize({6.0f, 2.0f, 6.0f});
        volume->SetIsTrigger(true);
        engine::GameObject::Create("HostPoint", &host->transform())->transform().SetLocalPosition({0.0f, 0.8f, 2.0f});
        host->AddComponent<C>();
        return Wire<C>(*host, sceneIndex);
    }

    // Objects from a template's text, as a scene file writes them; references name paths from its root.
    static engine::GameObject* Build(const std::string& json) {
        auto original = std::make_shared<engine::Template>();
        original->document = engine::SceneFile::Parse(json, "fixture.json");
        return engine::Instantiate(original);
    }
    // A conversation built from a template: its public fields wired to the fixture's panel and prompt.
    template <class C>
    C* Wire(engine::GameObject& object, int sceneIndex) {
        host = &object;
        C* c = object.GetComponent<C>();
        c->sceneIndex = sceneIndex;
        c->Subtitle = panel;
        c->BrommText = hostText;
        c->PlayerText = playerText;
        c->E_UiLocked = promptAnimator;
        return c;
    }

    engine::Vector3 HostPoint() const { return host->transform().GetChild(0)->position(); }
    void Enter() {
        player->transform().SetPosition({0.0f, 1.1f, 0.0f});
        Step(3);
    }
    void Leave() {
        player->transform().SetPosition(kOutside);
        Step(3);
    }
    // Turns the view so that the dot of the view and the direction to the host's point is `dot`.
    void FaceWithDot(float dot) {
        const engine::Vector3 eye = camera->transform().position();
        const engine::Vector3 to = glm::normalize(HostPoint() - eye);
        const engine::Vector3 side = glm::normalize(glm::cross(to, engine::Vector3(0.0f, 1.0f, 0.0f)));
        const float s = std::sqrt(std::max(0.0f, 1.0f - dot * dot));
        camera->transform().LookAt(eye + to * dot + side * s);
        Step();
    }
    void Face() { FaceWithDot(1.0f); }
    void LookAway() { FaceWithDot(-1.0f); }
    // One key press, seen by the frame after the call.
    void Tap(engine::KeyCode key) {
        Press(key);
        Step(2);
    }
    bool PromptShown() const { return promptAnimator->GetBool("FadeIn"); }
    std::optional<ValuesToSave> Saved(int sceneIndex) const {
        std::optional<ValuesToSave> record;
        store->LoadSceneData(sceneIndex, record);
        return record;
    }
    // A record stored before the scene "starts again".
    void StoreRecord(int sceneIndex, ValuesToSave values) { store->SaveSceneData(sceneIndex, values); }

    static constexpr engine::Vector3 kOutside{0.0f, 1.1f, -30.0f};

    SaveTasks* store = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* hostText = nullptr;
    engine::Text* playerText = nullptr;
    engine::GameObject* prompt = nullptr;
    engine::Animator* promptAnimator = nullptr;
    engine::GameObject* host = nullptr;
};

inline Segment MakeSegment(std::initializer_list<Line> lines) {
    Segment s;
    s.spokenLines = lines;
    return s;
}

}  // namespace game
