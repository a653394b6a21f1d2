/*
 * Checks that the engine's own type queries agree with dynamic_cast, however a component came to
 * exist. The probe classes form a small hierarchy with a registered base, a leaf registered ahead
 * of it, an unregistered class and an interface outside the component tree. A table drives each
 * through creation in code, handing over or a scene file, then compares As, the casts, the
 * registry and GetComponent. The remaining tests cover the built-in types and searches across the
 * world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "EngineTest.h"
#include "Scenes/SceneFile.h"

namespace engine::testing {
namespace {

// Not derived from Component and not registered. A query for it has to cross from a component to
// another base of the same object, as ProbeLeaf has both.
class ProbeMark {
public:
    virtual ~ProbeMark() = default;
};

class ProbeBase : public Behaviour {};
class ProbeLeaf : public ProbeBase, public ProbeMark {};
class ProbeOther : public Behaviour {};
// Registered nowhere, under a registered base.
class ProbeUnlisted : public ProbeBase {};
class ProbeShape : public Component {};

// The leaf registers before its base, as files of a module may.
ENGINE_REGISTER_TYPE(ProbeLeaf, ProbeBase);
ENGINE_REGISTER_TYPE(ProbeBase, Behaviour);
ENGINE_REGISTER_TYPE(ProbeOther, Behaviour);
ENGINE_REGISTER_TYPE(ProbeShape, Component);

enum class Made { FromCode, HandedOver, FromSceneFile };

// Either the holder constructs the component or it receives a finished one and takes ownership.
// Scene file cases don't come through here, since their table rows have no make function.
template <class T>
Component* Make(GameObject& holder, Made made) {
    if (made == Made::FromCode) return holder.AddComponent<T>();
    return holder.AddComponent(std::make_unique<T>());
}

// Builds a one-object scene under the holder and takes the last component of that object. The
// result therefore sits on the new object and not on the holder, which is why the caller goes
// through made->gameObject().
Component* MakeFromFile(GameObject& holder, const std::string& type) {
    const std::string text = R"({"objects": [{"name": "Probe", "components": [{"type": ")" + type + R"("}]}]})";
    WorldBatch batch(World::Current());
    return SceneFile::Build(SceneFile::Parse(text, "probe.json"), "probe.json", &holder.transform())
        .at(0)
        ->components()
        .back()
        .get();
}

// What each query answers for a component: the same as the language's cast, always.
struct Answers {
    // The order matters: Ask, Cast and the expected rows fill these by position, so a field moved
    // here must move in all of them.
    bool component, behaviour, base, leaf, other, mark, transform;
};

// The Component query compares addresses, since it must give back the very same object; the others
// need only tell null from not null.
Answers Ask(Component& c) {
    return {c.As<Component>() == &c,      c.As<Behaviour>() != nullptr,  c.As<ProbeBase>() != nullptr,
            c.As<ProbeLeaf>() != nullptr, c.As<ProbeOther>() != nullptr, c.As<ProbeMark>() != nullptr,
            c.As<Transform>() != nullptr};
}

Answers Cast(Component& c) {
    return {dynamic_cast<Component*>(&c) == &c,       dynamic_cast<Behaviour*>(&c) != nullptr,
            dynamic_cast<ProbeBase*>(&c) != nullptr,  dynamic_cast<ProbeLeaf*>(&c) != nullptr,
            dynamic_cast<ProbeOther*>(&c) != nullptr, dynamic_cast<ProbeMark*>(&c) != nullptr,
            dynamic_cast<Transform*>(&c) != nullptr};
}

struct IsACase {
    std::string type;
    // Null stands for a component made from a scene file, which is found by its type name and
    // needs no function.
    Component* (*make)(GameObject&, Made);
    Made made;
    Answers expected;
};

class TypesTest : public EngineTest {};

TEST_F(TypesTest, AComponentIsWhatItsClassIsHoweverItWasMade) {
    // Read by position, a leaf is a component, a behaviour, a base, a leaf and a mark, but neither
    // the other probe nor a transform.
    const Answers leaf{true, true, true, true, false, true, false};
    const Answers base{true, true, true, false, false, false, false};
    const Answers shape{true, false, false, false, false, false, false};
    const IsACase cases[] = {
        {"ProbeLeaf", Make<ProbeLeaf>, Made::FromCode, leaf},
        {"ProbeLeaf", Make<ProbeLeaf>, Made::HandedOver, leaf},
        {"ProbeLeaf", nullptr, Made::FromSceneFile, leaf},
        {"ProbeBase", Make<ProbeBase>, Made::FromCode, base},
        {"ProbeBase", nullptr, Made::FromSceneFile, base},
        {"ProbeShape", Make<ProbeShape>, Made::HandedOver, shape},
        {"ProbeShape", nullptr, Made::FromSceneFile, shape},
        {"ProbeUnlisted", Make<ProbeUnlisted>, Made::FromCode, base},
        {"ProbeUnlisted", Make<ProbeUnlisted>, Made::HandedOver, base},
    };
    for (const IsACase& c : cases) {
        SCOPED_TRACE(c.type + " made " + std::to_string(static_cast<int>(c.made)));
        GameObject* holder = GameObject::Create("Holder");
        Component* made = c.make ? c.make(*holder, c.made) : MakeFromFile(*holder, c.type);
        const Answers asked = Ask(*made);
        const Answers cast = Cast(*made);
        for (const Answers& a : {asked, cast}) {
            EXPECT_EQ(a.component, c.expected.component);
            EXPECT_EQ(a.behaviour, c.expected.behaviour);
            EXPECT_EQ(a.base, c.expected.base);
            EXPECT_EQ(a.leaf, c.expected.leaf);
            EXPECT_EQ(a.other, c.expected.other);
            EXPECT_EQ(a.mark, c.expected.mark);
            EXPECT_EQ(a.transform, c.expected.transform);
        }
        const TypeDescription* own = TypeRegistry::Find(c.type);
        // For ProbeUnlisted the name looked up was never registered, so Of must not pass off the
        // description of its registered base as the component's own.
        EXPECT_EQ(TypeRegistry::Of(*made), own);
        EXPECT_EQ(made->gameObject().GetComponent<ProbeBase>() != nullptr, c.expected.base);
        EXPECT_EQ(made->gameObject().GetComponent<ProbeMark>() != nullptr, c.expected.mark);
        // Removed at once and not at a later frame, so the next case starts without this one's
        // objects.
        Object::DestroyImmediate(holder);
    }
}

TEST_F(TypesTest, TheTransformAndTheObjectAreKnownForWhatTheyAre) {
    GameObject* go = GameObject::Create("Holder");
    // Seen through an Object reference, the static type no longer says that this is a GameObject,
    // so As has to find it out.
    Object& object = *go;
    EXPECT_EQ(object.As<GameObject>(), go);
    EXPECT_EQ(object.As<Component>(), nullptr);
    EXPECT_EQ(go->transform().As<Transform>(), &go->transform());
    EXPECT_EQ(go->transform().As<Behaviour>(), nullptr);
    EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
    EXPECT_EQ(TypeRegistry::Of(*go), TypeRegistry::Find("GameObject"));
    EXPECT_EQ(TypeRegistry::Of(go->transform()), TypeRegistry::Find("Transform"));
}

TEST_F(TypesTest, FindObjectsOfTypeSkipsInactiveObjectsUnlessAskedAndKeepsTheOrder) {
    GameObject* shown = GameObject::Create("Shown");
    auto* first = shown->AddComponent<ProbeLeaf>();
    auto* second = shown->AddComponent<ProbeBase>();
    shown->AddComponent<ProbeOther>();
    GameObject* hidden = GameObject::Create("Hidden");
    auto* hiddenLeaf = hidden->AddComponent<ProbeLeaf>();
    hidden->SetActive(false);
    GameObject* parked = GameObject::Create("Parked");
    parked->SetActive(false);
    // This object is active itself but hangs under an inactive parent, which must be enough for
    // the default search to skip it.
    auto* under = GameObject::Create("Under", &parked->transform())->AddComponent<ProbeUnlisted>();

    // The base query also finds the leaf, and results follow creation order. Asking for inactive
    // objects appends the hidden leaf and the unregistered probe.
    EXPECT_EQ(GameObject::FindObjectsOfType<ProbeBase>(), (std::vector<ProbeBase*>{first, second}));
    EXPECT_EQ(GameObject::FindObjectsOfType<ProbeBase>(true),
              (std::vector<ProbeBase*>{first, second, hiddenLeaf, under}));
    EXPECT_EQ(GameObject::FindObjectsOfType<ProbeMark>(true), (std::vector<ProbeMark*>{first, hiddenLeaf}));
    EXPECT_EQ(GameObject::FindObjectOfType<ProbeLeaf>(), first);
    // The three probes count and the transform doesn't, as it is no Behaviour.
    EXPECT_EQ(shown->GetComponents<Behaviour>().size(), 3u);
    // ProbeShape is registered but has no instance here, so the search gives an empty list.
    EXPECT_TRUE(GameObject::FindObjectsOfType<ProbeShape>(true).empty());
}

}  // namespace
}  // namespace engine::testing
