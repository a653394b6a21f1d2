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

}  // namespace

void RenderingSystem::OnRender() {
    const std::uint64_t frame = Time::frameCount();
    std::erase_if(renders_, [frame](const CameraRender& r) { return r.frame != frame; });
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : Camera::allLive()) cameras.emplace_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
    for (const Ref<Camera>& camera : cameras)
        if (camera) camera->Render();
    if (RenderBackend* device = backend()) device->FinishFrame();
}

void RenderingSystem::SetBackend(std::shared_ptr<RenderBackend> backend) { Backend() = std::move(backend); }

RenderBackend* RenderingSystem::backend() { return Backend().get(); }

void RenderingSystem::Record(Camera& camera) {
    auto* system = Systems::Get<RenderingSystem>();
    if (!system) return;
    const std::string target = camera.targetTexture ? camera.targetTexture->name : std::string();
    system->renders_.push_back(
        {Ref<Camera>(&camera), camera.gameObject().name, target, camera.renderPostProcessing, Time::frameCount()});
    ++system->renderCount_;
}

ENGINE_REGISTER_SYSTEM(RenderingSystem, SystemOrder::Rendering);

}  // namespace engine
