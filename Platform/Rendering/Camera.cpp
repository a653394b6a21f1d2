/*
 * Tracks cameras in two lists of non-owning pointers: one holds a camera from constructor to
 * destructor, the other from OnEnable to OnDisable. Render passes the camera to the device backend
 * or, without one, fills its target texture, and then records the render either way.
 */
#include "Rendering/Camera.h"

#include "Core/GameObject.h"
#include "Core/LiveList.h"
#include "Core/Types.h"
#include "Rendering/RenderingSystem.h"

namespace engine {
namespace {
LiveList<Camera> live;
std::vector<Camera*> existing;
}  // namespace

Camera::Camera() { existing.push_back(this); }

Camera::~Camera() { std::erase(existing, this); }

// This is the list itself, not a copy, so creating or destroying a camera while looping over it
// invalidates the loop.
const std::vector<Camera*>& Camera::all() { return existing; }

std::vector<Camera*> Camera::allLive() { return live.Get(); }

void Camera::allLive(std::vector<Camera*>& out) { live.Get(out); }

void Camera::OnEnable() { live.Add(*this); }

void Camera::OnDisable() { live.Remove(*this); }

Camera* Camera::main() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("MainCamera")) {
        // A disabled camera does not end the search; a later one on the same object or on another
        // tagged object can still be chosen.
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->enabled()) return camera;
    }
    return nullptr;
}

void Camera::Render() {
    if (RenderBackend* device = RenderingSystem::backend()) {
        device->RenderCamera(*this);
    } else if (targetTexture) {
        targetTexture->Fill(backgroundColor);
    }
    RenderingSystem::Record(*this);
}

void Camera::CopyFrom(const Camera& other) {
    backgroundColor = other.backgroundColor;
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    cullingMask = other.cullingMask;
    depth = other.depth;
    // The pointer is shared, not the pixels copied, so both cameras then render into the same
    // texture.
    targetTexture = other.targetTexture;
    renderPostProcessing = other.renderPostProcessing;
    transform().SetPositionAndRotation(other.transform().position(), other.transform().rotation());
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("depth", &Camera::depth);
    t.Field("targetTexture", &Camera::targetTexture);
    t.Field("renderPostProcessing", &Camera::renderPostProcessing);
    t.Method("Render", &Camera::Render);
}

ENGINE_REGISTER_TYPE(Camera, Behaviour);

}  // namespace engine
