/*
 * On Awake counts the objects tagged "MusicTag", its own included, so a count of 1 keeps it and 2
 * removes it.
 */
#include "Scripts/Core/Soundmanager.h"

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"

namespace game {

void Soundmanager::Awake() {
    if (engine::GameObject::FindGameObjectsWithTag("MusicTag").size() >= 2) engine::Object::Destroy(&gameObject());
    engine::DontDestroyOnLoad(&gameObject());
}

ENGINE_REGISTER_TYPE(Soundmanager, engine::Behaviour);

}  // namespace game
