/*
 * Covers how a material stores shader properties and how it loads from a JSON asset. Names are
 * turned into integer ids, and either form reaches the same stored value; a property that was not
 * set falls back to the shader's default, then to zero. The loading test writes good and broken
 * files into a temporary asset folder and boots the engine on it before asking for them.
 */
#include <gtest/gtest.h>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"
#include "EngineTest.h"
#include "Pictures.h"
#include "Rendering/GaussianBlurShader.h"
#include "Rendering/Material.h"

namespace engine::testing {
namespace {

class MaterialTest : public EngineTest {
protected:
    static Material Blur() { return Material(Shader::Find(GaussianBlurShader::kName)); }
};

TEST_F(MaterialTest, PropertyIdsAreStablePerNameAndDistinctAcrossNames) {
    const int size = Shader::PropertyToID("_BlurSize");
    EXPECT_EQ(Shader::PropertyToID("_BlurSize"), size);
    EXPECT_NE(Shader::PropertyToID("_Direction"), size);
    // Names are case-sensitive, so a different spelling is a different property.
    EXPECT_NE(Shader::PropertyToID("_blursize"), size);
    // Code may keep an id in a static variable, so booting again must not renumber the names.
    BootWith(TestAssets());
    EXPECT_EQ(Shader::PropertyToID("_BlurSize"), size) << "ids kept in statics survive a boot";
}

TEST_F(MaterialTest, AnIdAndItsNameAddressTheSameValue) {
    Material material = Blur();
    const int size = Shader::PropertyToID("_BlurSize");
    const int direction = Shader::PropertyToID("_Direction");
    material.SetFloat(size, 2.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_BlurSize"), 2.5f);
    material.SetFloat("_BlurSize", 4.0f);
    EXPECT_FLOAT_EQ(material.GetFloat(size), 4.0f);
    material.SetVector("_Direction", Vector4(0, 1, 0, 0));
    EXPECT_EQ(material.GetVector(direction), Vector4(0, 1, 0, 0));
    material.SetVector(direction, Vector4(1, 0, 0, 0));
    EXPECT_EQ(material.GetVector("_Direction"), Vector4(1, 0, 0, 0));
    // The id stands for the name alone, not for a type. Asking for a float under a vector's id
    // finds no float and reads zero instead of the vector's first component.
    EXPECT_FLOAT_EQ(material.GetFloat(direction), 0.0f) << "floats and vectors are separate";
}

TEST_F(MaterialTest, UnsetPropertiesReadTheShadersDefaults) {
    Material material = Blur();
    EXPECT_FLOAT_EQ(material.GetFloat("_BlurSize"), 1.0f);
    EXPECT_EQ(material.GetVector("_Direction"), Vector4(1, 0, 0, 0));
    // A name the shader does not declare reads as zero, and so does everything on a material
    // without a shader; neither is an error.
    EXPECT_FLOAT_EQ(material.GetFloat("_Undeclared"), 0.0f);
    EXPECT_EQ(Material(nullptr).GetVector("_Direction"), Vector4(0.0f));
}

TEST_F(MaterialTest, ShadersAreFoundByName) {
    auto shader = Shader::Find("Hidden/GaussianBlur");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->name(), "Hidden/GaussianBlur");
    EXPECT_TRUE(shader->HasFloat(Shader::PropertyToID("_BlurSize")));
    EXPECT_TRUE(shader->HasVector(Shader::PropertyToID("_Direction")));
    EXPECT_EQ(Shader::Find("Hidden/Nothing"), nullptr);
}

TEST_F(MaterialTest, MaterialsLoadAsAssetsAndRefuseBrokenFiles) {
    const std::string root = TempDir("assets");
    // The file also shows what the reader tolerates: a comment inside the JSON, and a vector of
    // two components whose missing ones become zero.
    WriteFile(root + "/Materials/Blur.json", R"({
        // the capture's blur
        "shader": "Hidden/GaussianBlur", "floats": {"_BlurSize": 1.5}, "vectors": {"_Direction": [0, 1]}})");
    // Each file breaks one rule: the shader is absent or unknown, a float is text, a vector has
    // five components, the floats are a list, or a key is not recognised.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"NoShader", R"({"floats": {}})"},
        {"UnknownShader", R"({"shader": "Hidden/Nothing"})"},
        {"TextFloat", R"({"shader": "Hidden/GaussianBlur", "floats": {"_BlurSize": "big"}})"},
        {"LongVector", R"({"shader": "Hidden/GaussianBlur", "vectors": {"_Direction": [1, 0, 0, 0, 0]}})"},
        {"FloatsList", R"({"shader": "Hidden/GaussianBlur", "floats": [1.5]})"},
        {"Extra", R"({"shader": "Hidden/GaussianBlur", "colors": {}})"},
    };
    for (const auto& [name, text] : broken) WriteFile(root + "/Materials/" + name + ".json", text);
    BootWith(root);

    auto blur = Assets::Load<Material>("Blur");
    ASSERT_TRUE(blur);
    // Pointers are compared: the loaded material shares the registered shader object and holds no
    // copy of it.
    EXPECT_EQ(blur->shader(), Shader::Find("Hidden/GaussianBlur"));
    EXPECT_FLOAT_EQ(blur->GetFloat("_BlurSize"), 1.5f);
    EXPECT_EQ(blur->GetVector("_Direction"), Vector4(0, 1, 0, 0));
    // A missing file gives null, while a file that exists but cannot be used throws, so callers
    // can tell the two apart.
    EXPECT_EQ(Assets::Load<Material>("Missing"), nullptr);
    for (const auto& [name, text] : broken) EXPECT_THROW(Assets::Load<Material>(name), AssetError) << name;
}

}  // namespace
}  // namespace engine::testing
