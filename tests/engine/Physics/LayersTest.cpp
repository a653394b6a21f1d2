/*
 * Checks how layer names from an assets folder reach scenes and layer masks, and what happens when
 * the files are wrong. Tests write their JSON to a temporary folder first, then boot the engine on
 * it or hand the layer file to PhysicsLayers directly. Loaded values are read back from the
 * scene's components, and failures are recognised by their log text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Core/LayerMask.h"
#include "Core/Types.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/LayerMaskField.h"
#include "Physics/Physics.h"
#include "Physics/PhysicsLayers.h"
#include "Physics/Rigidbody.h"
#include "PhysicsFixture.h"
#include "Scenes/SceneManager.h"

namespace engine::testing {

// Carries two masks for a scene to fill, one written as a list of layer names and one as a plain
// number.
class GroundProbe : public Behaviour {
public:
    LayerMask ground;
    LayerMask bits;
    static void Describe(TypeBuilder<GroundProbe>& t) {
        // These strings are the keys used in the scene's JSON, so renaming one here means changing
        // the scene text below too.
        t.Field("ground", &GroundProbe::ground);
        t.Field("bits", &GroundProbe::bits);
    }
};

// Lets the scene name this component by its type, as the Player object below does.
ENGINE_REGISTER_TYPE(GroundProbe, Behaviour);

namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Opening truncates, so writing the same path again replaces its text. The temporary stream
    // closes at the end of the statement, which leaves the file complete before anything reads it.
    std::ofstream(path) << text;
}

class LayersTest : public EngineTest {
protected:
    // An assets folder of its own: a layer file, a build list and one scene.
    void BootWithYard(const std::string& probeMask) {
        const std::filesystem::path dir = TempDir("assets");
        Write(dir / "Layers.json", R"({"layers": {"Player": 8, "Ground": 9}})");
        Write(dir / "build.json", R"({"scenes": ["Yard"]})");
        // `probeMask` is pasted in unquoted, so callers must pass valid JSON such as ["Ground",
        // "Default"]. The number 768 is 256 + 512, the bits of layers 8 and 9.
        Write(dir / "Scenes" / "Yard.json", R"({"objects": [
            {"name": "Floor", "layer": "Ground", "components": [
                {"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]}]},
            {"name": "Gate", "position": [20, 0, 0], "components": [
                {"type": "BoxCollider", "isTrigger": true, "enabled": false},
                {"type": "Rigidbody", "isKinematic": true},
                {"type": "CapsuleCollider", "direction": 0, "height": 3}]},
            {"name": "Player", "layer": "Player", "position": [0, 1.08, 0], "components": [
                {"type": "CharacterController", "slopeLimit": 30, "stepOffset": 0.2},
                {"type": "GroundProbe", "ground": )" +
                                                probeMask + R"(, "bits": 768}]}
        ]})");
        // Comes last because the layer file, build list and scene must be on disk when the engine
        // starts on this folder.
        BootWith(dir.string());
    }
};

TEST_F(LayersTest, LayerNamesFromTheAssetsFolderServeScenesAndMasks) {
    BootWithYard(R"(["Ground", "Default"])");
    SceneManager::LoadScene("Yard");
    ASSERT_TRUE(GameObject::Find("Player"));
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 9);
    EXPECT_EQ(GameObject::Find("Floor")->layer, 9);
    const auto* probe = GameObject::Find("Player")->GetComponent<GroundProbe>();
    // Ground is bit 9 and Default bit 0, so the list of names becomes 512 + 1 = 513.
    EXPECT_EQ(probe->ground.value, (1u << 9) | 1u);
    EXPECT_EQ(probe->bits.value, (1u << 8) | (1u << 9));
    const auto* gate = GameObject::Find("Gate");
    EXPECT_TRUE(gate->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(gate->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(gate->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(gate->GetComponent<CapsuleCollider>()->direction(), 0);
    const auto* mover = GameObject::Find("Player")->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(mover->slopeLimit(), 30.0f);
    EXPECT_FLOAT_EQ(mover->stepOffset(), 0.2f);
    // The floor's top is at y = 0 and cuts the sphere. The Player's capsule reaches into it too,
    // but its layer 8 is in neither mask, so only the floor can decide these two answers.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0.0f), 0.4f, probe->ground));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0.0f), 0.4f, LayerMask::GetMask({"Default"}))) << "the floor is Ground";
}

TEST_F(LayersTest, AMaskNamingAnUnknownLayerRefusesTheScene) {
    BootWithYard(R"(["Ground", "Lava"])");
    SceneManager::LoadScene("Yard");
    // One bad name in one component keeps the whole scene out, so even the object that carries it
    // is not created.
    EXPECT_FALSE(GameObject::Find("Player"));
    EXPECT_TRUE(Logged("unknown layer \"Lava\""));
}

TEST_F(LayersTest, ABrokenLayerFileIsReportedAndTheBuiltInNamesStay) {
    const std::filesystem::path dir = TempDir("layers");
    struct Case {
        const char* text;
        const char* logged;
    };
    // In order: malformed JSON, a number out of range, a name that already has a number, and a
    // number that already has a name. Each expected text is distinct, so one case's log entry
    // cannot satisfy another.
    const Case cases[] = {
        {"{\"layers\": [", "expected {\"layers\""},
        {R"({"layers": {"Deep": 40}})", "\"Deep\" needs a layer number from 0 to 31"},
        {R"({"layers": {"Water": 9}})", "\"Water\" is already layer 4"},
        {R"({"layers": {"Glass": 4}})", "layer 4 is already \"Water\""},
    };
    for (const Case& c : cases) {
        Write(dir / "Layers.json", c.text);
        // The four files are loaded one after the other into the same tables, so the checks after
        // the loop also show that no rejected file left an entry behind.
        PhysicsLayers::LoadFrom((dir / "Layers.json").string());
        EXPECT_TRUE(Logged(c.logged)) << c.text;
    }
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::LayerToName(9), "");
    // A name without a layer gives -1.
    EXPECT_EQ(LayerMask::NameToLayer("Deep"), -1);
}

}  // namespace
}  // namespace engine::testing
