/*
 * Forwards transform and tag queries to the owning object, which must be set.
 */
#include "Core/Component.h"

#include "Core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

}  // namespace engine
