/*
 * Checks how mesh renderers are read from scene text, written back, refused and listed as live.
 * The first two tests feed JSON through Build, and Refusal wraps that same path to turn a thrown
 * AssetError into its message. The last test makes its objects directly and asks Live for a fresh
 * list after each change, so it follows one renderer as its object, its parent and its own switch
 * are turned off and on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/GameObject.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "EngineTest.h"
#include "Rendering/MeshRenderer.h"
#include "Scenes/SceneFile.h"
#include "Scenes/SceneFileWriter.h"

namespace engine::testing {
namespace {

class MeshRendererTest : public EngineTest {
protected:
    static std::vector<GameObject*> Build(const std::string& text) {
        // The batch stays open for the whole build and ends as the function returns, before the
        // caller looks at the objects.
        WorldBatch batch(World::Current());
        return SceneFile::Build(SceneFile::Parse(text, "look.json"), "look.json", nullptr);
    }
    // Gives "" when the text builds. Another exception type is not caught here and fails the test.
    static std::string Refusal(const std::string& text) {
        try {
            Build(text);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
    static std::vector<MeshRenderer*> Live() {
        std::vector<MeshRenderer*> out;
        MeshRenderer::allLive(out);
        return out;
    }
};

// Scene files name the mesh; every built-in one reads and writes back under its own name.
TEST_F(MeshRendererTest, SceneFilesNameTheMeshAndGiveTheMaterialsColourAndEmission) {
    for (const char* mesh : {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"}) {
        GameObject* object = Build(std::string(R"({"objects": [{"name": "Lamp", "components": [{"type": "MeshRenderer",
            "mesh": ")") + mesh + R"(", "color": [0.5, 0.4, 0.3, 0.8], "emission": [2, 1, 0, 1]}]}]})")
                                 .at(0);
        const MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(PrimitiveTypeName(renderer->mesh), std::string(mesh));
        EXPECT_EQ(renderer->color, Color(0.5f, 0.4f, 0.3f, 0.8f));
        EXPECT_EQ(renderer->emission, Color(2, 1, 0, 1));
        EXPECT_EQ(SceneFileWriter::Write({object})["objects"][0]["components"][0]["mesh"], mesh);
    }
    // With no fields given the defaults show: a cube, and a black emission whose alpha is still 1.
    const MeshRenderer* plain = Build(R"({"objects": [{"name": "Box", "components": [{"type": "MeshRenderer"}]}]})")
                                    .at(0)
                                    ->GetComponent<MeshRenderer>();
    EXPECT_EQ(plain->mesh, PrimitiveType::Cube);
    EXPECT_EQ(plain->emission, Color(0, 0, 0, 1)) << "nothing glows unless it is asked to";
}

TEST_F(MeshRendererTest, AnUnknownMeshRefusesTheFileNamingTheField) {
    // Each value carries its own JSON quotes, so 3 goes in as a bare number. The lower-case "cube"
    // shows that names are matched by case.
    for (const char* mesh : {R"("Teapot")", "3", R"("cube")"}) {
        const std::string refusal = Refusal(std::string(R"({"objects": [{"name": "Pot", "components": [
            {"type": "MeshRenderer", "mesh": )") +
                                            mesh + "}]}]}");
        EXPECT_NE(refusal.find("mesh"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("expected a mesh"), std::string::npos) << refusal;
    }
}

// What the window draws: enabled renderers on active objects, shown and hidden with them.
TEST_F(MeshRendererTest, OnlyEnabledRenderersOnActiveObjectsAreLive) {
    GameObject* room = GameObject::Create("Room");
    GameObject* bed = GameObject::Create("Bed", &room->transform());
    auto* renderer = bed->AddComponent<MeshRenderer>();
    auto live = [&] {
        const std::vector<MeshRenderer*> now = Live();
        // Exactly one entry counts as live, so a renderer listed twice fails as well as one left
        // out.
        return std::count(now.begin(), now.end(), renderer) == 1;
    };
    EXPECT_TRUE(live());
    room->SetActive(false);
    EXPECT_FALSE(live()) << "hidden with a parent";
    room->SetActive(true);
    EXPECT_TRUE(live());
    renderer->SetEnabled(false);
    EXPECT_FALSE(live());
    // Enabled again first, so that destroying the object is what empties the list.
    renderer->SetEnabled(true);
    Object::DestroyImmediate(bed);
    EXPECT_TRUE(Live().empty());
}

}  // namespace
}  // namespace engine::testing
