/*
 * Empties the immediate-mode label list whenever the system's render step runs.
 */
#include "UI/GUISystem.h"

#include "UI/GUI.h"

namespace engine {

void GUISystem::OnRender() { GUI::BeginFrame(); }

ENGINE_REGISTER_SYSTEM(GUISystem, SystemOrder::GUI);

}  // namespace engine
