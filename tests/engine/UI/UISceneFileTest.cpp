/*
 * Builds UI objects from JSON scene text and checks the state the components end up in, then
 * clicks a loaded button to prove its listener was bound. A second case feeds an invalid enum name
 * and expects a refusal that leaves no object behind. Both go through Load, which turns an
 * AssetError into a string the test can compare or search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "Core/Asset.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "Recorder.h"
#include "Rendering/Texture2D.h"
#include "Scenes/SceneFile.h"
#include "UI/Button.h"
#include "UI/RawImage.h"
#include "UI/Slider.h"
#include "UI/Text.h"
#include "UI/UI.h"
#include "UITest.h"

namespace engine::testing {
namespace {

class UISceneFileTest : public UITest {
protected:
    // Builds a document as a scene load would; returns the refusal's message, or "" when it loaded.
    static std::string Load(const std::string& text) {
        // The batch lives inside the try block, so it is destroyed before either return, whether
        // the build succeeded or threw, and the assertions run outside it.
        try {
            WorldBatch batch(World::Current());
            SceneFile::Build(SceneFile::Parse(text, "ui.json"), "ui.json", nullptr);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
    // The named object and its component must both exist, as the result is dereferenced at once;
    // the ASSERT on Load guards the calls below.
    template <class T>
    static T& Find(const std::string& name) {
        return *GameObject::Find(name)->GetComponent<T>();
    }
};

// The fields come in an awkward order on purpose: position before anchors, value before range.
TEST_F(UISceneFileTest, ControlsLoadWhateverTheOrderOfTheirFields) {
    const std::array<std::uint8_t, 4> red = {255, 0, 0, 255};
    std::shared_ptr<Asset> picture = Texture2D::FromPixels(1, 1, red);
    picture->name = "Pic";
    // The picture needs its name before the scene loads, because the RawImage below refers to it
    // as "Pic". It is filed under the base type Texture, though it is a Texture2D.
    Assets::Add(typeid(Texture), picture);

    ASSERT_EQ(Load(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2, "scaleFactor": 2}],
       "children": [
         {"name": "Menu", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [300, 80],
             "pivot": [0.5, 1], "anchorMin": [0.5, 1], "anchorMax": [0.5, 1]},
            {"type": "Image", "color": [1, 0, 0, 1], "sprite": "Panel", "fillAmount": 3},
            {"type": "Button", "onClick": [{"target": "Canvas/Listener", "type": "Recorder", "method": "Ping"}]}]},
         {"name": "Sens", "components": [
            {"type": "Image"}, {"type": "Slider", "value": 30.4, "maxValue": 100, "wholeNumbers": true}]},
         {"name": "Label", "components": [
            {"type": "Text", "text": "<size=40>Paused</size>", "alignment": "MiddleCenter", "fontSize": 32,
             "raycastTarget": false}]},
         {"name": "Featured", "components": [{"type": "RawImage", "texture": "Pic"}]},
         {"name": "Listener", "components": [{"type": "Recorder"}]}]}]})"),
              "");

    // On the 1080 x 1920 screen the anchor is (540, 1920). At scale 2 the position moves it down
    // 200 to 1720 and the size becomes 600 x 160; with the pivot at the top middle, the corner is
    // (540 - 300, 1720 - 160).
    EXPECT_EQ(Find<RectTransform>("Menu").screenRect(), (engine::Rect{240, 1560, 600, 160}));
    EXPECT_FLOAT_EQ(Find<Image>("Menu").fillAmount(), 1.0f);
    // 30.4 is rounded to a whole number, and it survives only if it is not clamped to a range that
    // maxValue has yet to widen.
    EXPECT_FLOAT_EQ(Find<Slider>("Sens").value(), 30.0f);
    EXPECT_EQ(Find<Text>("Label").text, "<size=40>Paused</size>");
    EXPECT_EQ(Find<Text>("Label").alignment, TextAnchor::MiddleCenter);
    // Label lists no RectTransform in the scene text, so loading must have supplied one.
    EXPECT_NE(GameObject::Find("Label")->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(Find<RawImage>("Featured").texture, picture);

    // Counts afresh on each call, over the whole journal, so the second click is expected to bring
    // the total to 2.
    const auto pings = [] {
        return std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "Listener.Ping");
    };
    UI::Click(*GameObject::Find("Menu"));
    Step();
    EXPECT_EQ(pings(), 1);
    // Removing the listeners added in code keeps those bound in the scene data.
    Find<Button>("Menu").onClick.RemoveAllListeners();
    UI::Click(*GameObject::Find("Menu"));
    Step();
    EXPECT_EQ(pings(), 2);
}

TEST_F(UISceneFileTest, ABadTextAnchorRefusesTheFileNamingTheField) {
    const std::string refusal =
        Load(R"({"objects": [{"name": "Label", "components": [{"type": "Text", "alignment": "Middle"}]}]})");
    // The message has to name both the field at fault and an accepted value, so whoever edits the
    // scene can correct it.
    EXPECT_NE(refusal.find("alignment"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("MiddleCenter"), std::string::npos) << refusal;
    EXPECT_EQ(GameObject::Find("Label"), nullptr);
}

}  // namespace
}  // namespace engine::testing
