/*
 * Each volume adds itself to a shared list when constructed and removes itself when destroyed, so
 * the list keeps creation order and no destroyed volume.
 */
#include "Rendering/Volume.h"

#include "Core/Types.h"

namespace engine {
namespace {

std::vector<Volume*> existing;

}  // namespace

Volume::Volume() { existing.push_back(this); }

Volume::~Volume() { std::erase(existing, this); }

const std::vector<Volume*>& Volume::all() { return existing; }

void Volume::Describe(TypeBuilder<Volume>& t) {
    t.Field("isGlobal", &Volume::isGlobal);
    t.Field("weight", &Volume::weight);
    t.Field("profile", &Volume::profile);
}

ENGINE_REGISTER_TYPE(Volume, Behaviour);

}  // namespace engine
