/*
 * Times reading a scene of a thousand objects from JSON text held in memory, so no scene file is
 * read from disk. One benchmark only parses the text; the other parses it and builds the objects
 * in a booted engine. Both use the same generated text, so the gap between them is roughly the
 * cost of building.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "Engine/Engine.h"
#include "Scenes/SceneFile.h"

namespace engine {
namespace {

class BenchProp : public Behaviour {
public:
    float weight = 0.0f;
    int count = 0;
    std::string label;
    Vector3 offset{0.0f};
    Ref<GameObject> partner;
    // These names are the keys that the generated components use, so the two must change together.
    static void Describe(TypeBuilder<BenchProp>& t) {
        t.Field("weight", &BenchProp::weight);
        t.Field("count", &BenchProp::count);
        t.Field("label", &BenchProp::label);
        t.Field("offset", &BenchProp::offset);
        t.Field("partner", &BenchProp::partner);
    }
};
ENGINE_REGISTER_TYPE(BenchProp, Behaviour);

// 100 rooms of 10 objects, each object pointing at its room.
std::string ThousandObjects() {
    Json rooms = Json::array();
    for (int r = 0; r < 100; ++r) {
        Json children = Json::array();
        // Nine props and the room itself make the ten objects.
        for (int i = 0; i < 9; ++i) {
            const std::string name = "Prop" + std::to_string(i);
            // A braced list made up only of pairs that start with a string becomes a JSON object,
            // any other an array. The extra braces around the component therefore make an array of
            // one object, while `partner` becomes an object holding the room's name.
            children.push_back({{"name", name},
                                {"position", {i, 0, r}},
                                {"components",
                                 {{{"type", "BenchProp"},
                                   {"weight", i * 0.5},
                                   {"count", i},
                                   {"label", "prop " + name},
                                   {"offset", {1, 2, 3}},
                                   {"partner", {{"ref", "Room" + std::to_string(r)}}}}}}});
        }
        rooms.push_back({{"name", "Room" + std::to_string(r)}, {"children", children}});
    }
    return Json{{"objects", rooms}}.dump(2);
}

void BM_ParseThousandObjects(benchmark::State& state) {
    const std::string text = ThousandObjects();
    // The last two arguments make errors throw and let comments in the text be skipped.
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text, nullptr, true, true));
}
BENCHMARK(BM_ParseThousandObjects)->Unit(benchmark::kMillisecond);

void BM_LoadThousandObjects(benchmark::State& state) {
    EngineOptions options;
    options.assetsDir = HOTEL_ASSETS_DIR;
    Engine::Boot(options);
    Debug::SetStandardErrorSink(false);
    const std::string text = ThousandObjects();
    World& world = World::Current();
    for (auto _ : state) {
        std::vector<GameObject*> roots;
        {
            // The batch ends with this block, before the timer is paused, so the work of closing
            // it is counted.
            WorldBatch batch(world);
            roots = SceneFile::Build(SceneFile::Parse(text, "bench.json"), "bench.json", nullptr);
        }
        state.PauseTiming();
        // Removes what was built, untimed, so the world doesn't grow from one iteration to the
        // next.
        for (GameObject* root : roots) Object::DestroyImmediate(root);
        state.ResumeTiming();
    }
    Engine::Shutdown();
}
BENCHMARK(BM_LoadThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
