#include <gtest/gtest.h>

#include <array>

#include "Core/GameObject.h"
#include "Core/Statics.h"
#include "EngineTest.h"

namespace {

struct Flags {
    static inline engine::Static<bool> Locked{true};
    static inline engine::Static<int> Count{0};
    static inline engine::Static<std::array<bool, 3>> Seen{{false, false, false}};
    static inline engine::Static<engine::Ref<engine::GameObject>> Instance;
};

TEST(StaticsTest, EveryStaticFieldGoesBackToItsDeclaredValueAtReset) {
    Flags::Locked = false;
    Flags::Count += 4;
    ++Flags::Count;
    Flags::Seen[1] = true;
    ASSERT_FALSE(Flags::Locked);
    ASSERT_EQ(Flags::Count, 5);
    ASSERT_TRUE(Flags::Seen[1]);

    engine::Statics::ResetAll();

    EXPECT_TRUE(Flags::Locked);
    EXPECT_EQ(Flags::Count, 0);
    EXPECT_FALSE(Flags::Seen[1]);
}

class StaticHandleTest : public engine::testing::EngineTest {};

TEST_F(StaticHandleTest, AStaticHandleReadsAsItsObjectUntilTheNextBoot) {
    engine::GameObject* object = engine::GameObject::Create("Kept");
    Flags::Instance = object;
    ASSERT_TRUE(Flags::Instance);
    EXPECT_EQ(Flags::Instance.TryGet(), object);
    EXPECT_EQ(Flags::Instance->name, "Kept");
    BootWith(TestAssets());
    EXPECT_FALSE(Flags::Instance);
    EXPECT_EQ(Flags::Instance.id(), 0u) << "reset to null, not merely dead";
}

}  // namespace
