/*
 * Builds trees of GameObjects from JSON scene and template documents. Entries are read depth
 * first, each creating its object, then its keys, components and children, while references are
 * queued as fixups that run once the document's whole tree exists. A placed template is built
 * through BuildTemplate with a FileContext of its own, so its references are resolved before the
 * placing file changes anything. Nesting depth and the templates in progress live in one static
 * stack shared by those contexts. A failure throws AssetError with the object, component and field
 * reached.
 */
#include "Scenes/SceneFile.h"

#include <algorithm>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/JsonReader.h"
#include "Core/LayerMask.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scenes/Template.h"

namespace engine {
namespace {

// Parts that open with '[' or '.' attach without a separator: "items", "[2]", "x" joined by "."
// give "items[2].x". An empty part still gets its separator, so an override of the placed object
// itself, whose path is empty, shows as "Lamp/".
template <class Parts>
std::string Join(const Parts& parts, const char* separator) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty() && separator[0] && (p.empty() || (p[0] != '[' && p[0] != '.'))) out += separator;
        out += p;
    }
    return out;
}

// Where in a file reading has got to, for messages, and the references still to resolve. Names
// are views of the document being built, which outlives the build; messages are put together
// only when a read fails.
class FileContext final : public LoadContext {
public:
    // Keeps a reference to `file`, so the string must outlive the context.
    explicit FileContext(const std::string& file) : file_(file) {}

    std::vector<GameObject*> roots;

    [[noreturn]] void Fail(const std::string& problem) override {
        std::string object;
        std::string component;
        std::string field;
        // While a fixup runs, the object path has already been popped, so the message takes the
        // location saved when the fixup was queued and appends any field path the fixup itself has
        // opened.
        if (fixedLocation_) {
            object = Join(fixedLocation_->objects, "/");
            component = fixedLocation_->component;
            field = JoinFieldParts(fixedLocation_->fields);
            const std::string within = FieldPath();
            if (!within.empty()) field = Join(std::vector<std::string>{field, within}, ".");
        } else {
            object = Join(objects_, "/");
            component = component_;
            field = FieldPath();
        }
        std::string message = file_ + ": object \"" + object + "\"";
        if (!component.empty()) message += ", component \"" + component + "\"";
        if (!field.empty()) message += ", field \"" + field + "\"";
        throw AssetError(message + ": " + problem);
    }

    void AddFixup(std::function<void()> fixup) override {
        // Copies the current path, since the stacks move on before the fixup runs. `owner_` ties
        // it to the component field being read, or to nothing outside such a read.
        fixups_.push_back({{objects_, component_, FieldParts()}, owner_, std::move(fixup)});
    }

    // A field of a component read again (two overrides of it in one file) replaces what it held,
    // so the fixups of the earlier read, which point into the replaced value, are dropped. A
    // component just added holds nothing read before.
    void BeginFieldRead(const Component& component, const FieldDescription& field, bool readBefore) {
        owner_ = {&component, &field};
        if (readBefore) std::erase_if(fixups_, [&](const Fixup& f) { return f.owner == owner_; });
    }
    void EndFieldRead() { owner_ = {}; }

    // Matches the first segment against the finished roots and hands the rest to Transform::Find:
    // for "Room/Lamp/Bulb" the root is "Room" and the search is for "Lamp/Bulb". The first root
    // with the name decides, even if a later namesake has the child. Roots join the list only
    // after they are built, so look-ups belong in fixups.
    GameObject* FindByPath(const std::string& path) override {
        const size_t slash = path.find('/');
        const std::string_view first = std::string_view(path).substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name != first) continue;
            if (slash == std::string::npos) return root;
            Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1));
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }

    void PushObject(std::string_view name) { objects_.push_back(name); }
    void PopObject() { objects_.pop_back(); }
    void SetComponent(std::string_view name) { component_ = name; }

    // Runs fixups in the order they were queued. A fixup must not add another: growing the vector
    // would invalidate this loop and `fixedLocation_`, which points into it.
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
        std::vector<std::string_view> objects;
        std::string_view component;
        std::vector<FieldPart> fields;
    };

    const std::string& file_;
    std::vector<std::string_view> objects_;
    std::string_view component_;
    using Owner = std::pair<const Component*, const FieldDescription*>;
    // `run` may point into the value held by the field in `owner`, which is why a second read of
    // that field has to discard it.
    struct Fixup {
        Location location;
        Owner owner;
        std::function<void()> run;
    };
    std::vector<Fixup> fixups_;
    Owner owner_;
    const Location* fixedLocation_ = nullptr;
};

// The keys an entry may hold, found in one pass over the entry: its keys are kept in file order
// and a look-up by name searches them one by one.
enum Key : unsigned {
    // Each enumerator is both an index into kKeyNames and a bit number in the masks, so the order
    // here must match the names, and the count must not exceed the bits of an unsigned.
    kName,
    kTag,
    kLayer,
    kActive,
    kPosition,
    kRotation,
    kScale,
    kComponents,
    kChildren,
    kTemplate,
    kOverrides,
    kPath,
    kKeyCount,
};

constexpr std::string_view kKeyNames[kKeyCount] = {"name",     "tag",      "layer",     "active",
                                                   "position", "rotation", "scale",     "components",
                                                   "children", "template", "overrides", "path"};

// One bit per key: Bits({kName, kLayer}) is 1 << 0 | 1 << 2, which is 5.
constexpr unsigned Bits(std::initializer_list<Key> keys) {
    unsigned bits = 0;
    for (Key k : keys) bits |= 1u << k;
    return bits;
}

// "template" is absent because BuildEntry sends such entries to BuildPlacement first; "overrides"
// without a "template" is therefore reported as unknown.
constexpr unsigned kObjectKeys =
    Bits({kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kComponents, kChildren});
constexpr unsigned kPlacementKeys = kObjectKeys | Bits({kTemplate, kOverrides});
// No "children" here: an override changes objects the template already has, and new children go in
// the placement's own list.
constexpr unsigned kOverrideKeys =
    Bits({kPath, kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kComponents});

// Pointers into the entry's JSON, null for a key that is absent; usable only while the document
// lives.
struct EntryKeys {
    const Json* values[kKeyCount] = {};
    // The first key, in file order, that the entry may not hold.
    const std::string* unknown = nullptr;

    const Json* operator[](Key k) const { return values[k]; }
};

// A known key outside `allowed` counts as unknown too. The finding is only recorded, so that
// callers can push the object's name first and CheckKeys can then fail with it in the message.
EntryKeys FindKeys(const Json& entry, unsigned allowed) {
    EntryKeys keys;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        unsigned k = 0;
        while (k < kKeyCount && kKeyNames[k] != key) ++k;
        if (k < kKeyCount && (allowed & (1u << k))) {
            keys.values[k] = &it.value();
        } else if (!keys.unknown) {
            keys.unknown = &key;
        }
    }
    return keys;
}

void CheckKeys(const EntryKeys& keys, LoadContext& c) {
    if (keys.unknown) c.Fail("unknown key \"" + *keys.unknown + "\"");
}

// Deeper nesting is refused rather than built: building, waking and destroying walk the tree recursively.
constexpr int kMaxDepth = 64;

// What is being built right now, across the templates a file places: the templates, outermost
// first, and how deep objects nest.
struct BuildStack {
    std::vector<std::string_view> templates;
    int depth = 0;
};

// One stack for the whole process, without locking, so builds must not overlap on different
// threads.
BuildStack& Stack() {
    static BuildStack stack;
    return stack;
}

// Counts one level for as long as a BuildEntry call lasts. A placement uses two, one for its own
// entry and one for the template's root. The check comes before the increment because a
// constructor that throws gets no destructor call; otherwise the static depth would stay raised
// for later builds.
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

// Stores a view of `name`, so the string must outlive the scope. The destructor also pops when a
// build throws, leaving the static list right for the next one.
class TemplateScope {
public:
    explicit TemplateScope(const std::string& name) { Stack().templates.push_back(name); }
    ~TemplateScope() { Stack().templates.pop_back(); }
    TemplateScope(const TemplateScope&) = delete;
    TemplateScope& operator=(const TemplateScope&) = delete;
};

// Must run before the template is built, or a cycle would recurse until the depth limit. With A
// placing B and B placing A, the list holds A, B and the message ends "A > B > A".
void CheckNotPlacedWithinItself(const std::string& name, FileContext& c) {
    const auto& names = Stack().templates;
    if (std::find(names.begin(), names.end(), name) == names.end()) return;
    c.Fail("template \"" + name + "\" places itself: " + Join(names, " > ") + " > " + name);
}

// An absent key leaves `out` as it was, so callers fill it with the current value beforehand.
template <class T>
void ReadKey(const EntryKeys& keys, Key key, T& out, FileContext& c) {
    const Json* value = keys[key];
    if (!value) return;
    FieldScope scope(c, kKeyNames[key]);
    FieldTraits<T>::Read(*value, out, c);
}

void ReadLayer(const Json& layer, GameObject& go, FileContext& c) {
    FieldScope scope(c, kKeyNames[kLayer]);
    if (layer.is_string()) {
        const auto& name = layer.get_ref<const std::string&>();
        go.layer = LayerMask::NameToLayer(name);
        if (go.layer < 0) c.Fail("unknown layer \"" + name + "\"");
    } else if (FieldTraits<int>::FitsIn(layer) && layer.get<int>() >= 0 && layer.get<int>() < 32) {
        go.layer = layer.get<int>();
    } else {
        c.Fail("expected a layer name or a number from 0 to 31");
    }
}

// Serves new objects, placements and overrides alike: current values are read, replaced where a
// key is present, and written back. A placement giving only "position" thus keeps the template's
// rotation and scale.
void ApplyObjectKeys(const EntryKeys& keys, GameObject& go, FileContext& c) {
    ReadKey(keys, kName, go.name, c);
    ReadKey(keys, kTag, go.tag, c);
    if (keys[kLayer]) ReadLayer(*keys[kLayer], go, c);
    bool active = go.activeSelf();
    ReadKey(keys, kActive, active, c);
    go.SetActive(active);
    Transform& t = go.transform();
    Vector3 position = t.localPosition();
    Quaternion rotation = t.localRotation();
    Vector3 scale = t.localScale();
    ReadKey(keys, kPosition, position, c);
    ReadKey(keys, kRotation, rotation, c);
    ReadKey(keys, kScale, scale, c);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
}

// Reads fields into one component, cast to the type that describes a field once rather than for
// every field: a cast walks the class hierarchy.
class ComponentReader {
public:
    // `readBefore`: the component may hold fields this file has read already (an override).
    ComponentReader(const TypeDescription& type, Component& component, bool readBefore)
        : type_(type), component_(component), readBefore_(readBefore) {}

    void Read(const std::string& key, const Json& value, FileContext& c) {
        FieldScope scope(c, key);
        auto found = type_.FindField(key);
        if (!found) c.Fail("unknown field");
        // The owner is the type that describes the field, which can differ between fields of one
        // component. `self_` must be the pointer cast for that type, as `read` takes it untyped;
        // runs of fields with the same owner reuse the cast.
        if (found.owner != owner_) {
            owner_ = found.owner;
            self_ = owner_->cast(component_);
        }
        // Comes before the read so that fixups queued during it carry this owner, and after any
        // earlier fixups of the same field have been dropped.
        c.BeginFieldRead(component_, *found.member, readBefore_);
        found.member->read(self_, value, c);
        c.EndFieldRead();
    }

private:
    const TypeDescription& type_;
    Component& component_;
    const bool readBefore_;
    const TypeDescription* owner_ = nullptr;
    void* self_ = nullptr;
};

// The fields of a component entry, all but its "type", into the component just added.
void ReadEntryFields(const Json& entry, const TypeDescription& type, Component& component, FileContext& c) {
    ComponentReader reader(type, component, false);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() != "type") reader.Read(it.key(), it.value(), c);
    }
}

// Unlike in a component entry, "type" is not skipped: the type comes from the key in the
// override's map, so a "type" key here is looked up as a field.
void ReadOverrideFields(const Json& fields, const TypeDescription& type, Component& component, FileContext& c) {
    if (!fields.is_object()) c.Fail("a component entry must be a JSON object");
    ComponentReader reader(type, component, true);
    for (auto it = fields.begin(); it != fields.end(); ++it) reader.Read(it.key(), it.value(), c);
}

void BuildComponents(const Json& list, GameObject& go, FileContext& c) {
    if (!list.is_array()) c.Fail("\"components\" must be an array");
    for (const Json& entry : list) {
        // `find` is called only on an object; for anything else the end iterator stands in and the
        // check below refuses the entry.
        const auto typeKey = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeKey == entry.end() || !typeKey->is_string()) {
            c.Fail("a component entry needs a \"type\"");
        }
        const auto& typeName = typeKey->get_ref<const std::string&>();
        c.SetComponent(typeName);
        const TypeDescription* type = TypeRegistry::Find(typeName);
        // A type without a `create` function is refused here, yet may still be named in an
        // override, where nothing has to be created.
        if (!type || !type->create) c.Fail("unknown type \"" + typeName + "\"");
        Component* component = go.AddComponent(type->create());
        ReadEntryFields(entry, *type, *component, c);
        // Cleared so that later failures on this object are not blamed on its last component.
        c.SetComponent("");
    }
}

GameObject* BuildEntry(const Json& entry, Transform* parent, FileContext& c);

void BuildChildren(const Json& list, GameObject& go, FileContext& c) {
    if (!list.is_array()) c.Fail("\"children\" must be an array");
    for (const Json& child : list) BuildEntry(child, &go.transform(), c);
}

// Accepts derived types, so an override may name a base type. Of several matches only the first in
// component order is reachable; null when there is none.
Component* FirstOfType(GameObject& go, const TypeDescription& type) {
    for (const auto& component : go.components()) {
        const TypeDescription* actual = TypeRegistry::Of(*component);
        if (actual && actual->IsA(type)) return component.get();
    }
    return nullptr;
}

void OverrideComponents(const Json& components, GameObject& go, FileContext& c) {
    if (!components.is_object()) c.Fail("override \"components\" must map type names to fields");
    for (auto it = components.begin(); it != components.end(); ++it) {
        c.SetComponent(it.key());
        const TypeDescription* type = TypeRegistry::Find(it.key());
        if (!type) c.Fail("unknown type \"" + it.key() + "\"");
        Component* found = FirstOfType(go, *type);
        if (!found) c.Fail("the object has no " + it.key() + " to override");
        // Fields are looked up on the type the key names, not on the component's actual type, so
        // going through a base type reaches only the fields known to that base.
        ReadOverrideFields(it.value(), *type, *found, c);
        c.SetComponent("");
    }
}

// Returns a view into the document, empty when the key is absent.
std::string_view OverridePath(const EntryKeys& keys, FileContext& c) {
    const Json* path = keys[kPath];
    if (!path) return {};
    FieldScope scope(c, kKeyNames[kPath]);
    if (!path->is_string()) c.Fail("expected a text");
    return path->get_ref<const std::string&>();
}

void ApplyOverride(const Json& entry, GameObject& instance, FileContext& c) {
    if (!entry.is_object()) c.Fail("an override must be a JSON object");
    const EntryKeys keys = FindKeys(entry, kOverrideKeys);
    CheckKeys(keys, c);
    const std::string_view path = OverridePath(keys, c);
    // The path starts below the placed object: a child "Bulb" of a placed "Lamp" is "Bulb", not
    // "Lamp/Bulb". An empty path means the placed object itself.
    Transform* target = path.empty() ? &instance.transform() : instance.transform().Find(path);
    if (!target) c.Fail("override of a missing object \"" + std::string(path) + "\"");
    GameObject& go = target->gameObject();
    // Pushed only after the look-up, so a missing target is reported against the placement.
    c.PushObject(path);
    ApplyObjectKeys(keys, go, c);
    if (keys[kComponents]) OverrideComponents(*keys[kComponents], go, c);
    c.PopObject();
}

// The template is built complete, then changed by the placement's own keys, then by its overrides,
// and only then extended. Overrides therefore see the template's components and children, never
// those this entry adds. References read from this entry are queued in `c` and resolve against the
// placing file's roots, while the template's own have already resolved within it.
GameObject* BuildPlacement(const Json& entry, const Json& templateKey, Transform* parent, FileContext& c) {
    if (!templateKey.is_string()) c.Fail("\"template\" must name a template");
    const auto& name = templateKey.get_ref<const std::string&>();
    const EntryKeys keys = FindKeys(entry, kPlacementKeys);
    const Json* placedName = keys[kName];
    // This name serves messages only; without a "name" key the object keeps the one the template
    // gave it.
    c.PushObject(placedName && placedName->is_string() ? placedName->get_ref<const std::string&>() : name);
    CheckKeys(keys, c);
    CheckNotPlacedWithinItself(name, c);
    auto original = Assets::Load<Template>(name);
    if (!original) c.Fail("no template \"" + name + "\"");
    GameObject* go = SceneFile::BuildTemplate(*original, parent);
    ApplyObjectKeys(keys, *go, c);
    if (const Json* overrides = keys[kOverrides]) {
        if (!overrides->is_array()) c.Fail("\"overrides\" must be an array");
        // Applied in array order, so after an override renames an object, later paths must use the
        // new name.
        for (const Json& o : *overrides) ApplyOverride(o, *go, c);
    }
    if (keys[kComponents]) BuildComponents(*keys[kComponents], *go, c);
    if (keys[kChildren]) BuildChildren(*keys[kChildren], *go, c);
    c.PopObject();
    return go;
}

GameObject* BuildEntry(const Json& entry, Transform* parent, FileContext& c) {
    if (!entry.is_object()) c.Fail("an object entry must be a JSON object");
    const Nesting nesting(c);
    // Checked before the keys because a placement allows a different set of them.
    if (const auto templateKey = entry.find("template"); templateKey != entry.end()) {
        return BuildPlacement(entry, *templateKey, parent, c);
    }
    const EntryKeys keys = FindKeys(entry, kObjectKeys);
    const Json* givenName = keys[kName];
    // A name that is not a text falls back to the default here, which lets the object be pushed
    // before ReadKey deals with the value.
    const std::string_view name =
        givenName && givenName->is_string() ? std::string_view(givenName->get_ref<const std::string&>()) : "GameObject";
    c.PushObject(name);
    CheckKeys(keys, c);
    GameObject* go = GameObject::Create(std::string(name), parent);
    ApplyObjectKeys(keys, *go, c);
    if (keys[kComponents]) BuildComponents(*keys[kComponents], *go, c);
    if (keys[kChildren]) BuildChildren(*keys[kChildren], *go, c);
    c.PopObject();
    return go;
}

}  // namespace

Json SceneFile::Parse(const std::string& text, const std::string& file) {
    std::string error;
    std::vector<std::string> repeats;
    Json document = JsonReader::Parse(text, true, error, &repeats);
    if (document.is_discarded()) throw AssetError(file + ": " + error);
    // A repeated key is only a warning; a document that fails to parse throws above.
    for (const std::string& repeat : repeats) Debug::LogWarning(file + ": " + repeat + "; the later value is used");
    return document;
}

Json SceneFile::ReadFile(const std::string& path) {
    std::string text;
    if (!Assets::ReadCapped(path, kMaxFileBytes, text)) throw AssetError(path + ": cannot be read");
    return Parse(text, path);
}

std::vector<GameObject*> SceneFile::Build(const Json& document, const std::string& file, Transform* parent) {
    FileContext c(file);
    // `contains` must come before the index: on a const document, operator[] requires the key to
    // exist.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        throw AssetError(file + ": expected {\"objects\": [...]}");
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "objects") throw AssetError(file + ": unknown key \"" + it.key() + "\"");
    }
    // Every root is built before any fixup runs, so the first entry can refer to an object in the
    // last. With a `parent`, reference paths still start at these entries, not at the parent.
    for (const Json& entry : document["objects"]) c.roots.push_back(BuildEntry(entry, parent, c));
    c.RunFixups();
    return c.roots;
}

GameObject* SceneFile::BuildTemplate(const Template& original, Transform* parent) {
    // Entered before the build so that placements inside the template find its name in the stack.
    const TemplateScope scope(original.name);
    FileContext c(original.file);
    GameObject* root = BuildEntry(original.document, parent, c);
    c.roots.push_back(root);
    // Runs while the root still has the template's own name, so paths starting with that name
    // resolve even when the placement renames the object afterwards.
    c.RunFixups();
    return root;
}

}  // namespace engine
