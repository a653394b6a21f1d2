#pragma once

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Sits with the party room: 15 s (scaled) after it is enabled it closes the room, shows the
// hotel again and tells every `GoParty` to put its render look back.
class ExitGame1 : public engine::Behaviour {
    static engine::Event<> WithEmptyHandler();

public:
    engine::Ref<engine::GameObject> party;
    engine::Ref<engine::GameObject> mainGame;
    // Starts with one empty handler, so raising it always finds one.
    static inline engine::Static<engine::Event<>> OnExitHiddenSecret{WithEmptyHandler()};

    void ExitGameA();

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<ExitGame1>& t);

private:
    static constexpr float kStaySeconds = 15.0f;
};

}  // namespace game
