/*
 * Checks that the service turns preset names into haptic requests and logs them, does neither
 * while switched off, and gives way to an instance that already exists, with requests read back
 * from the headless haptics backend.
 */
#include <gtest/gtest.h>

#include "GameTest.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Services/Haptics.h"

namespace game {
namespace {

using engine::HapticType;

class VibrationsManagerTest : public GameTest {
protected:
    VibrationsManager* service = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        service = engine::GameObject::Create("Haptics")->AddComponent<VibrationsManager>();
    }
    static const std::vector<HapticType>& Played() { return engine::Haptics::headless()->requests(); }
};

TEST_F(VibrationsManagerTest, EachPresetPlaysItsTypeAndOtherNamesOnlyLog) {
    // Nine names go in and seven requests come out: "heavy" in lower case is logged but matches no
    // preset, so the match is case-sensitive.
    for (const char* name : {"Selection", "Success", "Warning", "Failure", "Light", "Medium", "Heavy", "heavy", ""}) {
        service->Play(name);
        EXPECT_TRUE(Logged(std::string("Vibration: ") + name)) << name;
    }
    EXPECT_EQ(Played(), (std::vector<HapticType>{HapticType::Selection, HapticType::Success, HapticType::Warning,
                                                 HapticType::Failure, HapticType::LightImpact, HapticType::MediumImpact,
                                                 HapticType::HeavyImpact}));
}

TEST_F(VibrationsManagerTest, SwitchedOffItNeitherLogsNorPlays) {
    service->SetActive(false);
    service->Play("Heavy");
    EXPECT_FALSE(service->IsActive());
    EXPECT_FALSE(Logged("Vibration: Heavy"));
    EXPECT_TRUE(Played().empty());
}

TEST_F(VibrationsManagerTest, ALaterServiceDestroysItself) {
    auto* second = engine::GameObject::Create("Haptics 2")->AddComponent<VibrationsManager>();
    // The Ref turns empty once its object is destroyed, which a raw pointer could not show; the
    // step gives the destruction time to take effect.
    engine::Ref<engine::GameObject> object(&second->gameObject());
    Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(VibrationsManager::Instance.TryGet(), service);
}

}  // namespace
}  // namespace game
