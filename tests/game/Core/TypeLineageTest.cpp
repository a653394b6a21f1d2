#include <gtest/gtest.h>

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "EngineTest.h"

namespace engine::testing {
namespace {

class TypeLineageTest : public EngineTest {};

// Type tests follow the registered bases: a type that names anything but its nearest registered
// base would be told it is not what the language says it is.
TEST_F(TypeLineageTest, EveryRegisteredComponentAnswersTypeTestsAsTheLanguageDoes) {
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    for (const TypeDescription* made : TypeRegistry::All()) {
        if (!made->create) continue;
        SCOPED_TRACE(made->name);
        Component* c = holder->AddComponent(made->create());
        EXPECT_EQ(TypeRegistry::Of(*c), made);
        for (const TypeDescription* asked : TypeRegistry::All()) {
            EXPECT_EQ(made->IsA(*asked), asked->cast(*c) != nullptr) << "asked " << asked->name;
        }
    }
}

}  // namespace
}  // namespace engine::testing
