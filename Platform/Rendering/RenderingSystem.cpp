/*
 * Renders the frame's cameras in order, journals their renders and lets the device finish the
 * frame. OnRender drops old journal entries, calls Render on the sorted cameras, then calls
 * FinishFrame. Record is static and reaches the running system through `current`, while the device
 * lives apart from any system.
 */
#include "Rendering/RenderingSystem.h"

#include <algorithm>
#include <vector>

#include "Core/GameObject.h"
#include "Rendering/Camera.h"
#include "Time/Time.h"

namespace engine {
namespace {

std::shared_ptr<RenderBackend>& Backend() {
    static std::shared_ptr<RenderBackend> backend;
    return backend;
}

RenderingSystem* current = nullptr;

}  // namespace

RenderingSystem::RenderingSystem() { current = this; }

RenderingSystem::~RenderingSystem() {
    // Tested first so that destroying an older system leaves a newer one in place.
    if (current == this) current = nullptr;
}

// The live cameras come in creation order, so ordering by depth then creation is the stable
// order by depth.
void RenderingSystem::OnRender() {
    const std::uint64_t frame = Time::frameCount();
    // Entries already recorded during this frame, before the pass, are kept.
    std::erase_if(renders_, [frame](const CameraRender& r) { return r.frame != frame; });
    Camera::allLive(live_);
    std::sort(live_.begin(), live_.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->GetInstanceID() < b->GetInstanceID();
    });
    // Refs replace the raw pointers because one camera's render may destroy another; the check
    // below then skips it.
    cameras_.assign(live_.begin(), live_.end());
    for (const Ref<Camera>& camera : cameras_)
        if (camera) camera->Render();
    if (RenderBackend* device = backend()) device->FinishFrame();
}

void RenderingSystem::SetBackend(std::shared_ptr<RenderBackend> backend) { Backend() = std::move(backend); }

RenderBackend* RenderingSystem::backend() { return Backend().get(); }

void RenderingSystem::Record(Camera& camera) {
    RenderingSystem* system = current;
    if (!system) return;
    CameraRender& render = system->renders_.emplace_back();
    render.camera = &camera;
    render.cameraName = camera.gameObject().name;
    if (camera.targetTexture) render.target = camera.targetTexture->name;
    render.postProcessing = camera.renderPostProcessing;
    render.frame = Time::frameCount();
    ++system->renderCount_;
}

ENGINE_REGISTER_SYSTEM(RenderingSystem, SystemOrder::Rendering);

}  // namespace engine
