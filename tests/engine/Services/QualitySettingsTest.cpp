/*
 * Boots the engine on a settings.json written by the test, then checks the level names, the
 * starting level and the change notifications of QualitySettings. The settings must be on disk
 * before the boot, so each test goes through BootWithSettings first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "Services/QualitySettings.h"

namespace engine::testing {
namespace {

class QualitySettingsTest : public EngineTest {
protected:
    void BootWithSettings(const std::string& settings) {
        const std::string assets = TempDir("assets");
        std::ofstream(assets + "/settings.json") << settings;
        BootWith(assets, TempDir("data"));
    }
};

TEST_F(QualitySettingsTest, LevelsAreClampedAndChangesAnnouncedOnce) {
    BootWithSettings(R"({"qualityLevels": ["Low", "Medium", "High"], "defaultQualityLevel": 2})");
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    std::vector<std::pair<int, bool>> changes;
    QualitySettings::levelChanged().AddListener(
        [&](int level, bool expensive) { changes.emplace_back(level, expensive); });

    QualitySettings::SetQualityLevel(0, false);
    QualitySettings::SetQualityLevel(0);
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(Logged("there is no quality level 7"));
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // From level 2, the first call gives {0, false} and repeating 0 gives nothing. Level 7 is
    // clamped to 2 and logged, and -1 is clamped to 0; both carry true, the default of the second
    // argument.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}, {0, true}}));
}

TEST_F(QualitySettingsTest, ARunStartsAtTheDefaultLevelWhateverTheLastRunSet) {
    // Missing settings and unusable ones, a string for the list and a default of 5, both end at
    // Low and High with level 1.
    for (const char* settings : {R"({})", R"({"qualityLevels": "High", "defaultQualityLevel": 5})"}) {
        SCOPED_TRACE(settings);
        BootWithSettings(settings);
        QualitySettings::SetQualityLevel(0);
        BootWithSettings(settings);
        EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "High"}));
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    }
}

}  // namespace
}  // namespace engine::testing
