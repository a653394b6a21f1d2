/*
 * Keeps its object alive across scene loads; the pause callback and the method bound by name both
 * do nothing.
 */
#include "Scripts/UI/NotificationManager.h"

#include "Core/Types.h"
#include "Scenes/SceneManager.h"

namespace game {

// The whole object is kept, along with its other components.
void NotificationManager::Awake() { engine::SceneManager::DontDestroyOnLoad(&gameObject()); }

void NotificationManager::OnApplicationPause(bool paused) { (void)paused; }

void NotificationManager::Describe(engine::TypeBuilder<NotificationManager>& t) {
    t.Method("ScheduleNotification", &NotificationManager::ScheduleNotification);
}

ENGINE_REGISTER_TYPE(NotificationManager, engine::Behaviour);

}  // namespace game
