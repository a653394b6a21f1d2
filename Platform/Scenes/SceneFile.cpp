#include "Scenes/SceneFile.h"

#include <algorithm>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/LayerMask.h"
#include "Core/Types.h"
#include "Scenes/Template.h"

namespace engine {
namespace {

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty() && separator[0] && p[0] != '[' && p[0] != '.') out += separator;
        out += p;
    }
    return out;
}

// Where in a file reading has got to, for messages, and the references still to resolve.
class FileContext final : public LoadContext {
public:
    explicit FileContext(std::string file) : file_(std::move(file)) {}

    std::vector<GameObject*> roots;

    [[noreturn]] void Fail(const std::string& problem) override {
        Location at = Current();
        if (fixedLocation_) {
            const std::string within = at.field;
            at = *fixedLocation_;
            if (!within.empty()) at.field = Join({at.field, within}, ".");
        }
        std::string message = file_ + ": object \"" + at.object + "\"";
        if (!at.component.empty()) message += ", component \"" + at.component + "\"";
        if (!at.field.empty()) message += ", field \"" + at.field + "\"";
        throw AssetError(message + ": " + problem);
    }

    void AddFixup(std::function<void()> fixup) override { fixups_.push_back({Current(), owner_, std::move(fixup)}); }

    // A field read again (two overrides of it in one file) replaces what it held, so the fixups of
    // the earlier read, which point into the replaced value, are dropped.
    void BeginFieldRead(const Component& component, const std::string& field) {
        owner_ = {&component, field};
        std::erase_if(fixups_, [&](const Fixup& f) { return f.owner == owner_; });
    }
    void EndFieldRead() { owner_ = {}; }

    GameObject* FindByPath(const std::string& path) override {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name != first) continue;
            if (slash == std::string::npos) return root;
            Transform* t = root->transform().Find(path.substr(slash + 1));
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }

    void PushField(const std::string& part) override { fields_.push_back(part); }
    void PopField() override { fields_.pop_back(); }

    void PushObject(const std::string& name) { objects_.push_back(name); }
    void PopObject() { objects_.pop_back(); }
    void SetComponent(std::string name) { component_ = std::move(name); }

    void RunFixups() {
        for (auto& f : fixups_) {
            fixedLocation_ = &f.location;
            f.run();
        }
        fixedLocation_ = nullptr;
        fixups_.clear();
    }

private:
    struct Location {
        std::string object;
        std::string component;
        std::string field;
    };
    Location Current() const { return {Join(objects_, "/"), component_, Join(fields_, ".")}; }

    std::string file_;
    std::vector<std::string> objects_;
    std::vector<std::string> fields_;
    std::string component_;
    using Owner = std::pair<const Component*, std::string>;
    struct Fixup {
        Location location;
        Owner owner;
        std::function<void()> run;
    };
    std::vector<Fixup> fixups_;
    Owner owner_;
    const Location* fixedLocation_ = nullptr;
};

class FileSaveContext final : public SaveContext {
public:
    explicit FileSaveContext(const std::vector<GameObject*>& roots) : roots_(roots) {}

    std::string PathOf(const GameObject& object) override {
        std::vector<std::string> names;
        const Transform* t = &object.transform();
        for (; t->parent(); t = t->parent()) names.insert(names.begin(), t->gameObject().name);
        bool inFile = false;
        for (const GameObject* root : roots_) inFile = inFile || root == &t->gameObject();
        if (!inFile) return "";
        names.insert(names.begin(), t->gameObject().name);
        return Join(names, "/");
    }

private:
    const std::vector<GameObject*>& roots_;
};

const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                   "rotation", "scale", "components", "children"};
const char* const kPlacementKeys[] = {"template", "name",  "tag",       "layer",      "active",  "position",
                                      "rotation", "scale", "overrides", "components", "children"};
const char* const kOverrideKeys[] = {"path",     "name",     "tag",   "layer",     "active",
                                     "position", "rotation", "scale", "components"};

// Deeper nesting is refused rather than built: building, waking and destroying walk the tree recursively.
constexpr int kMaxDepth = 64;

// What is being built right now, across the templates a file places: the templates, outermost
// first, and how deep objects nest.
struct BuildStack {
    std::vector<std::string> templates;
    int depth = 0;
};

BuildStack& Stack() {
    static BuildStack stack;
    return stack;
}

class Nesting {
public:
    explicit Nesting(FileContext& c) {
        if (Stack().depth >= kMaxDepth) c.Fail("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        ++Stack().depth;
    }
    ~Nesting() { --Stack().depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

class TemplateScope {
public:
    explicit TemplateScope(const std::string& name) { Stack().templates.push_back(name); }
    ~TemplateScope() { Stack().templates.pop_back(); }
    TemplateScope(const TemplateScope&) = delete;
    TemplateScope& operator=(const TemplateScope&) = delete;
};

void CheckNotPlacedWithinItself(const std::string& name, FileContext& c) {
    const auto& names = Stack().templates;
    if (std::find(names.begin(), names.end(), name) == names.end()) return;
    c.Fail("template \"" + name + "\" places itself: " + Join(names, " > ") + " > " + name);
}

template <size_t N>
void CheckKeys(const Json& entry, const char* const (&allowed)[N], FileContext& c) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) known = known || it.key() == key;
        if (!known) c.Fail("unknown key \"" + it.key() + "\"");
    }
}

// One look-up: an entry's keys are kept in file order and searched one by one.
template <class T>
void ReadKey(const Json& entry, const char* key, T& out, FileContext& c) {
    const auto found = entry.find(key);
    if (found == entry.end()) return;
    FieldScope scope(c, key);
    FieldTraits<T>::Read(*found, out, c);
}

void ApplyObjectKeys(const Json& entry, GameObject& go, FileContext& c) {
    ReadKey(entry, "name", go.name, c);
    ReadKey(entry, "tag", go.tag, c);
    if (entry.contains("layer")) {
        FieldScope scope(c, "layer");
        const Json& layer = entry["layer"];
        if (layer.is_string()) {
            go.layer = LayerMask::NameToLayer(layer.get<std::string>());
            if (go.layer < 0) c.Fail("unknown layer \"" + layer.get<std::string>() + "\"");
        } else if (FieldTraits<int>::FitsIn(layer) && layer.get<int>() >= 0 && layer.get<int>() < 32) {
            go.layer = layer.get<int>();
        } else {
            c.Fail("expected a layer name or a number from 0 to 31");
        }
    }
    bool active = go.activeSelf();
    ReadKey(entry, "active", active, c);
    go.SetActive(active);
    Transform& t = go.transform();
    Vector3 position = t.localPosition();
    Quaternion rotation = t.localRotation();
    Vector3 scale = t.localScale();
    ReadKey(entry, "position", position, c);
    ReadKey(entry, "rotation", rotation, c);
    ReadKey(entry, "scale", scale, c);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
}

void ReadFields(const Json& fields, const TypeDescription& type, Component& component, FileContext& c, bool skipType) {
    if (!fields.is_object()) c.Fail("a component entry must be a JSON object");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (skipType && it.key() == "type") continue;
        FieldScope scope(c, it.key());
        auto found = type.FindField(it.key());
        if (!found) c.Fail("unknown field");
        c.BeginFieldRead(component, it.key());
        found.member->read(found.owner->cast(component), it.value(), c);
        c.EndFieldRead();
    }
}

void BuildComponents(const Json& list, GameObject& go, FileContext& c) {
    if (!list.is_array()) c.Fail("\"components\" must be an array");
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            c.Fail("a component entry needs a \"type\"");
        }
        const std::string typeName = entry["type"].get<std::string>();
        c.SetComponent(typeName);
        const TypeDescription* type = TypeRegistry::Find(typeName);
        if (!type || !type->create) c.Fail("unknown type \"" + typeName + "\"");
        Component* component = go.AddComponent(type->create());
        ReadFields(entry, *type, *component, c, true);
        c.SetComponent("");
    }
}

GameObject* BuildEntry(const Json& entry, Transform* parent, FileContext& c);

void BuildChildren(const Json& list, GameObject& go, FileContext& c) {
    if (!list.is_array()) c.Fail("\"children\" must be an array");
    for (const Json& child : list) BuildEntry(child, &go.transform(), c);
}

void ApplyOverride(const Json& entry, GameObject& instance, FileContext& c) {
    if (!entry.is_object()) c.Fail("an override must be a JSON object");
    CheckKeys(entry, kOverrideKeys, c);
    const std::string path = ReadOptionalText(entry, "path", c);
    Transform* target = path.empty() ? &instance.transform() : instance.transform().Find(path);
    if (!target) c.Fail("override of a missing object \"" + path + "\"");
    GameObject& go = target->gameObject();
    c.PushObject(path.empty() ? "" : path);
    ApplyObjectKeys(entry, go, c);
    if (entry.contains("components")) {
        const Json& components = entry["components"];
        if (!components.is_object()) c.Fail("override \"components\" must map type names to fields");
        for (auto it = components.begin(); it != components.end(); ++it) {
            c.SetComponent(it.key());
            const TypeDescription* type = TypeRegistry::Find(it.key());
            if (!type) c.Fail("unknown type \"" + it.key() + "\"");
            Component* found = nullptr;
            for (const auto& component : go.components()) {
                const TypeDescription* actual = TypeRegistry::Of(*component);
                if (!found && actual && actual->IsA(*type)) found = component.get();
            }
            if (!found) c.Fail("the object has no " + it.key() + " to override");
            ReadFields(it.value(), *type, *found, c, false);
            c.SetComponent("");
        }
    }
    c.PopObject();
}

GameObject* BuildPlacement(const Json& entry, Transform* parent, FileContext& c) {
    if (!entry["template"].is_string()) c.Fail("\"template\" must name a template");
    const std::string name = entry["template"].get<std::string>();
    c.PushObject(entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : name);
    CheckKeys(entry, kPlacementKeys, c);
    CheckNotPlacedWithinItself(name, c);
    auto original = Assets::Load<Template>(name);
    if (!original) c.Fail("no template \"" + name + "\"");
    GameObject* go = SceneFile::BuildTemplate(*original, parent);
    ApplyObjectKeys(entry, *go, c);
    if (entry.contains("overrides")) {
        const Json& overrides = entry["overrides"];
        if (!overrides.is_array()) c.Fail("\"overrides\" must be an array");
        for (const Json& o : overrides) ApplyOverride(o, *go, c);
    }
    if (entry.contains("components")) BuildComponents(entry["components"], *go, c);
    if (entry.contains("children")) BuildChildren(entry["children"], *go, c);
    c.PopObject();
    return go;
}

GameObject* BuildEntry(const Json& entry, Transform* parent, FileContext& c) {
    if (!entry.is_object()) c.Fail("an object entry must be a JSON object");
    const Nesting nesting(c);
    if (entry.contains("template")) return BuildPlacement(entry, parent, c);
    const std::string name =
        entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "GameObject";
    c.PushObject(name);
    CheckKeys(entry, kObjectKeys, c);
    GameObject* go = GameObject::Create(name, parent);
    ApplyObjectKeys(entry, *go, c);
    if (entry.contains("components")) BuildComponents(entry["components"], *go, c);
    if (entry.contains("children")) BuildChildren(entry["children"], *go, c);
    c.PopObject();
    return go;
}

bool Saved(const Object& object) {
    return !HasAll(object.hideFlags, HideFlags::DontSaveInEditor) &&
           !HasAll(object.hideFlags, HideFlags::DontSaveInBuild);
}

Json WriteComponent(const Component& component, SaveContext& c) {
    const TypeDescription* type = TypeRegistry::Of(component);
    Json j = {{"type", type->name}};
    std::vector<const TypeDescription*> chain;
    for (const TypeDescription* t = type; t; t = t->base()) chain.insert(chain.begin(), t);
    for (const TypeDescription* t : chain) {
        void* self = t->cast(const_cast<Component&>(component));
        for (const FieldDescription& f : t->fields) j[f.name] = f.write(self, c);
    }
    return j;
}

Json WriteObject(const GameObject& go, SaveContext& c) {
    const Transform& t = go.transform();
    Json j = {{"name", go.name}, {"tag", go.tag}, {"layer", go.layer}, {"active", go.activeSelf()}};
    j["position"] = FieldTraits<Vector3>::Write(t.localPosition(), c);
    j["rotation"] = FieldTraits<Quaternion>::Write(t.localRotation(), c);
    j["scale"] = FieldTraits<Vector3>::Write(t.localScale(), c);
    Json components = Json::array();
    for (const auto& component : go.components()) {
        if (dynamic_cast<const Transform*>(component.get()) || !TypeRegistry::Of(*component)) continue;
        if (!Saved(*component)) continue;
        components.push_back(WriteComponent(*component, c));
    }
    j["components"] = components;
    Json children = Json::array();
    for (const Transform* child : t.children()) {
        if (!Saved(child->gameObject())) continue;
        children.push_back(WriteObject(child->gameObject(), c));
    }
    j["children"] = children;
    return j;
}

}  // namespace

Json SceneFile::Parse(const std::string& text, const std::string& file) {
    // The parser takes a NUL byte for the end of its input and would drop the rest silently.
    if (text.find('\0') != std::string::npos) throw AssetError(file + ": not valid JSON (it holds a NUL byte)");
    try {
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& e) {
        throw AssetError(file + ": not valid JSON (" + e.what() + ")");
    }
}

Json SceneFile::ReadFile(const std::string& path) {
    std::string text;
    if (!Assets::ReadWhole(path, text)) throw AssetError(path + ": cannot be read");
    return Parse(text, path);
}

std::vector<GameObject*> SceneFile::Build(const Json& document, const std::string& file, Transform* parent) {
    FileContext c(file);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        throw AssetError(file + ": expected {\"objects\": [...]}");
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "objects") throw AssetError(file + ": unknown key \"" + it.key() + "\"");
    }
    for (const Json& entry : document["objects"]) c.roots.push_back(BuildEntry(entry, parent, c));
    c.RunFixups();
    return c.roots;
}

GameObject* SceneFile::BuildTemplate(const Template& original, Transform* parent) {
    const TemplateScope scope(original.name);
    FileContext c(original.file);
    GameObject* root = BuildEntry(original.document, parent, c);
    c.roots.push_back(root);
    c.RunFixups();
    return root;
}

Json SceneFile::Write(const std::vector<GameObject*>& roots) {
    FileSaveContext c(roots);
    Json objects = Json::array();
    for (const GameObject* root : roots) {
        if (Saved(*root)) objects.push_back(WriteObject(*root, c));
    }
    return Json{{"objects", objects}};
}

}  // namespace engine
