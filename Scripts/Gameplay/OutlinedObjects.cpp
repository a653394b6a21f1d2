/*
 * Switches a group of outlines as one, while a separate permission decides whether they may show.
 * SetOutlineActive takes the wanted state and SetCanShowOutlines the permission. activeStates
 * carries the states through a barred period and matches objects index for index, so both setters
 * even out the sizes first.
 */
#include "Scripts/Gameplay/OutlinedObjects.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"

namespace game {

void OutlinedObjects::Start() {
    if (objects.empty() || !objects.front()) {
        engine::Debug::LogWarning("Outline group '" + gameObject().name + "' has no first member; it shows nothing");
    }
    activeStates.assign(objects.size(), false);
    SetOutlineActive(false);
}

void OutlinedObjects::SetOutlineActive(bool v) {
    if (activeStates.size() != objects.size()) activeStates.resize(objects.size(), false);
    if (!canShowOutline) {
        activeStates.assign(objects.size(), v);
        return;
    }
    // The first member stands for the whole group: if it already has the wanted state, the others
    // are not touched.
    if (objects.empty() || !objects.front() || objects.front()->enabled() == v) return;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]) objects[i]->SetEnabled(v);
        activeStates[i] = v;
    }
}

void OutlinedObjects::SetCanShowOutlines(bool v) {
    canShowOutline = v;
    engine::Debug::Log(std::string("Can Show Outline: ") + (v ? "True" : "False"));
    if (activeStates.size() != objects.size()) activeStates.resize(objects.size(), false);
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        // Allowing restores the stored states, including requests made meanwhile: a group that was
        // on, then barred, then asked to go off stays off.
        if (v) {
            objects[i]->SetEnabled(activeStates[i]);
            continue;
        }
        activeStates[i] = objects[i]->enabled();
        objects[i]->SetEnabled(false);
    }
}

void OutlinedObjects::Describe(engine::TypeBuilder<OutlinedObjects>& t) {
    t.Field("objects", &OutlinedObjects::objects);
    t.Method("SetOutlineActive", &OutlinedObjects::SetOutlineActive);
    t.Method("SetCanShowOutlines", &OutlinedObjects::SetCanShowOutlines);
}

ENGINE_REGISTER_TYPE(OutlinedObjects, engine::Behaviour);

}  // namespace game
