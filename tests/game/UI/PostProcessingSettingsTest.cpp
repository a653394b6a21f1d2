/*
 * Checks how the post-processing switch gets its value and how it reaches volumes and cameras.
 * Boot fixes the device and any stored value, then creates a volume and a camera set to the
 * opposite of the switch. A scene load or a call to SetIsEnabled has to bring them into line,
 * which ExpectApplied confirms. A stored value decides if there is one, otherwise the device does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Prefs/PlayerPrefs.h"
#include "Rendering/Camera.h"
#include "Rendering/Volume.h"
#include "Scenes/SceneManager.h"
#include "Scripts/UI/IntensityValue.h"
#include "Scripts/UI/PostProcessingSettings.h"
#include "Services/SystemInfo.h"

namespace game {
namespace {

using engine::SystemInfo;
using engine::SystemValue;

// Both memory sizes are in megabytes.
struct Device {
    int memory, graphicsMemory, cores;
};
constexpr Device kStrong{8192, 4096, 8};
// Differs from kStrong in system memory alone, which is enough to turn the default off.
constexpr Device kWeak{3072, 4096, 8};

// A fresh run on a given device, with a volume and a camera that outlive scene loads.
class PostProcessingTest : public engine::testing::EngineTest {
protected:
    // The order matters: the overrides and the stored value must be in place before IsEnabled is
    // read below, since its result depends on them.
    void Boot(Device device, std::optional<int> stored) {
        BootWith(std::string(HOTEL_TESTS_DIR) + "/game/Assets", TempDir("data"));
        SystemInfo::Override(SystemValue::SystemMemorySize, device.memory);
        SystemInfo::Override(SystemValue::GraphicsMemorySize, device.graphicsMemory);
        SystemInfo::Override(SystemValue::ProcessorCount, device.cores);
        if (stored) engine::PlayerPrefs::SetInt(PostProcessingSettings::SaveboxKey, *stored);
        engine::GameObject* effects = engine::GameObject::Create("Effects");
        // Without this the first scene load would destroy the object and leave both pointers
        // dangling.
        engine::DontDestroyOnLoad(effects);
        volume = effects->AddComponent<engine::Volume>();
        camera = effects->AddComponent<engine::Camera>();
        // Opposite to what the switch reads, so that only an apply brings them in line.
        camera->renderPostProcessing = !PostProcessingSettings::IsEnabled();
        // On a strong device with nothing stored the switch reads as on, so both start off.
        volume->SetEnabled(camera->renderPostProcessing);
    }
    void ExpectApplied(bool on) const {
        EXPECT_EQ(volume->enabled(), on);
        EXPECT_EQ(camera->renderPostProcessing, on);
    }

    // Set by Boot and owned by the "Effects" object.
    engine::Volume* volume = nullptr;
    engine::Camera* camera = nullptr;
};

struct DeviceCase {
    const char* name;
    Device device;
    bool on;
};
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class DeviceDefaultTest : public PostProcessingTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceDefaultTest, WithNothingStoredTheFirstSceneGetsTheDevicesDefault) {
    const DeviceCase& c = GetParam();
    Boot(c.device, std::nullopt);
    engine::SceneManager::LoadScene("0_SwitchScene");
    ExpectApplied(c.on);
    EXPECT_EQ(IntensityValue::PostProcessing, c.on);
    // Working out the default must not store it, or it would later pass for the player's choice.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PostProcessingSettings::SaveboxKey));
}

// The cases mark the limits: 4096 MB of memory is off and 4097 is on, 6 cores are off and 8 are
// on, 2048 MB of graphics memory is off and 4096 is on. Zero or negative readings do not count as
// weak, so a device that reports nothing gets the effects.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceDefaultTest,
                         ::testing::Values(DeviceCase{"ThreeGigabytes", kWeak, false},
                                           DeviceCase{"Strong", kStrong, true},
                                           DeviceCase{"SixCores", {8192, 4096, 6}, false},
                                           DeviceCase{"Exactly4096Megabytes", {4096, 4096, 8}, false},
                                           DeviceCase{"Just4097Megabytes", {4097, 4096, 8}, true},
                                           DeviceCase{"SmallGraphicsMemory", {8192, 2048, 8}, false},
                                           DeviceCase{"NothingReported", {0, 0, 0}, true},
                                           DeviceCase{"NegativeReported", {-1, -1, -1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredCase {
    const char* name;
    int stored;
    Device device;
    bool on;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredSwitchTest : public PostProcessingTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSwitchTest, AStoredValueHoldsAtEverySceneLoadWhateverTheDevice) {
    const StoredCase& c = GetParam();
    Boot(c.device, c.stored);
    EXPECT_EQ(PostProcessingSettings::IsEnabled(), c.on);
    engine::SceneManager::LoadScene("0_SwitchScene");
    ExpectApplied(c.on);

    // Turned against the switch again, so the second load has to apply it anew; the result of the
    // first would not pass.
    volume->SetEnabled(!c.on);
    camera->renderPostProcessing = !c.on;
    engine::SceneManager::LoadScene("FirstNight");
    ExpectApplied(c.on);
}

// Both devices are given the value opposite to their default, so the stored value must be what
// decides. A stored 2 reads as off, so not every nonzero value means on.
INSTANTIATE_TEST_SUITE_P(Values, StoredSwitchTest,
                         ::testing::Values(StoredCase{"ZeroOnAStrongDevice", 0, kStrong, false},
                                           StoredCase{"OneOnAWeakDevice", 1, kWeak, true},
                                           StoredCase{"TwoReadsAsOff", 2, kStrong, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostProcessingTest, AVolumeSwitchedOnByTheNewSceneIsSwitchedAFrameAfterTheLoad) {
    Boot(kStrong, 0);
    engine::SceneManager::LoadScene("0_SwitchScene");
    engine::SceneManager::LoadScene("FirstNight");
    engine::SceneManager::LoadScene("SecondNight");
    // Created after the load has already applied the switch, so it is still on until the next
    // frame applies it once more.
    auto* late = engine::GameObject::Create("LateVolume")->AddComponent<engine::Volume>();
    EXPECT_TRUE(late->enabled());
    Step();
    EXPECT_FALSE(late->enabled());
    // Three loads must not pile up runners.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<PostProcessingSettings::PostProcessingApplyRunner>().size(), 1u);
}

TEST_F(PostProcessingTest, WritingTheSwitchStoresSavesAndAppliesAtOnce) {
    Boot(kStrong, std::nullopt);
    engine::SceneManager::LoadScene("0_SwitchScene");
    ExpectApplied(true);
    PostProcessingSettings::SetIsEnabled(false);
    ExpectApplied(false);
    EXPECT_FALSE(IntensityValue::PostProcessing);
    // Reloaded from disk, so the 0 below shows that the write was saved and not just set.
    engine::PlayerPrefs::Load();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PostProcessingSettings::SaveboxKey, -1), 0);
}

TEST_F(PostProcessingTest, TheSwitchReachesEveryVolumeAndCameraOnActiveObjectsEnabledOrNot) {
    Boot(kStrong, 0);
    engine::SceneManager::LoadScene("0_SwitchScene");
    engine::GameObject* idle = engine::GameObject::Create("Idle");
    auto* idleVolume = idle->AddComponent<engine::Volume>();
    auto* idleCamera = idle->AddComponent<engine::Camera>();
    // Disabled components on an active object must still be reached, so both are switched off
    // beforehand.
    idleVolume->SetEnabled(false);
    idleCamera->SetEnabled(false);
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    auto* hiddenVolume = hidden->AddComponent<engine::Volume>();
    auto* hiddenCamera = hidden->AddComponent<engine::Camera>();
    // Starts off, so that it would show if the switch reached an inactive object.
    hiddenVolume->SetEnabled(false);
    hidden->SetActive(false);
    // Leaves an object whose volume has been destroyed, which the apply below must pass over.
    engine::Object::DestroyImmediate(engine::GameObject::Create("Gone")->AddComponent<engine::Volume>());

    PostProcessingSettings::SetIsEnabled(true);
    ExpectApplied(true);
    EXPECT_TRUE(idleVolume->enabled());
    EXPECT_TRUE(idleCamera->renderPostProcessing);
    // For a camera only renderPostProcessing changes and its enabled state stays as it was. For a
    // volume, enabled is itself what gets switched.
    EXPECT_FALSE(idleCamera->enabled());
    EXPECT_FALSE(hiddenVolume->enabled());
    EXPECT_FALSE(hiddenCamera->renderPostProcessing);
}

}  // namespace
}  // namespace game
