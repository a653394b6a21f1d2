/*
 * Enters objects in the ObjectTable for their lifetime and passes destruction requests to the
 * current World.
 */
#include "Core/Object.h"

#include "Core/Types.h"
#include "Core/World.h"

namespace engine {

// Add reads id_, so id_ must stay declared before slot_.
Object::Object() : id_(ObjectTable::NextId()), slot_(ObjectTable::Add(this, id_)) {}

Object::~Object() { ObjectTable::Remove(slot_); }

bool Object::DescribedAs(const TypeDescription& type) const { return type_->IsA(type); }

void Object::Destroy(Object* object, float delay) {
    if (!object || !World::Exists()) return;
    World::Current().Destroy(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !World::Exists()) return;
    World::Current().DestroyImmediate(*object);
}

}  // namespace engine
