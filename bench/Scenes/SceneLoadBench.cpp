#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Json.h"
#include "Core/Log.h"
#include "Engine/Engine.h"
#include "Scenes/SceneFile.h"
#include "Scenes/SceneManager.h"

namespace engine {
namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Per process: benchmarks of other worktrees run beside this one on the same machine.
std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("hotel-bench-loads-" + std::to_string(getpid()));
}

void Boot() {
    const std::filesystem::path data = DataFolder();
    std::filesystem::remove_all(data);
    EngineOptions options;
    options.assetsDir = HOTEL_ASSETS_DIR;
    options.dataDir = data.string();
    Engine::Boot(options);
    Debug::SetStandardErrorSink(false);
}

void CollectTemplates(const Json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (auto t = node.find("template"); t != node.end() && t->is_string()) names.insert(t->get<std::string>());
        for (const auto& [key, value] : node.items()) CollectTemplates(value, names);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTemplates(value, names);
    }
}

// The texts of a scene's file and of every template it places, templates within templates too.
std::vector<std::string> FilesOf(const std::string& scene) {
    const std::filesystem::path assets = HOTEL_ASSETS_DIR;
    std::vector<std::string> texts = {Read(assets / "Scenes" / (scene + ".json"))};
    std::set<std::string> seen;
    std::vector<std::string> queue;
    std::set<std::string> found;
    CollectTemplates(Json::parse(texts.front(), nullptr, true, true), found);
    queue.assign(found.begin(), found.end());
    while (!queue.empty()) {
        const std::string name = queue.back();
        queue.pop_back();
        if (!seen.insert(name).second) continue;
        texts.push_back(Read(assets / "Prefabs" / (name + ".json")));
        std::set<std::string> inner;
        CollectTemplates(Json::parse(texts.back(), nullptr, true, true), inner);
        queue.insert(queue.end(), inner.begin(), inner.end());
    }
    return texts;
}

// The floor of a load: parsing the scene's files, nothing built.
void BM_SceneParse(benchmark::State& state, const std::string& scene) {
    const std::vector<std::string> texts = FilesOf(scene);
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(Json::parse(text, nullptr, true, true));
    }
    state.counters["files"] = double(texts.size());
}

// A scene loaded again, single mode, the old scene's objects destroyed first; its file, assets
// and templates already read stay shared, as they do in a run.
void BM_SceneLoad(benchmark::State& state, const std::string& scene) {
    Boot();
    Engine::LoadFirstScene();
    Engine::StepFrames(2);
    SceneManager::LoadScene(scene);
    for (auto _ : state) {
        SceneManager::LoadScene(scene);
        state.PauseTiming();
        Engine::Step();
        state.ResumeTiming();
    }
    Engine::Shutdown();
    std::filesystem::remove_all(DataFolder());
}

// The first load of a scene in a run: its file and every template it places are read and parsed,
// then built. Each iteration boots afresh, outside the timing, so nothing read before is kept.
void BM_SceneFirstLoad(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        state.PauseTiming();
        Boot();
        Engine::LoadFirstScene();
        Engine::StepFrames(2);
        state.ResumeTiming();
        SceneManager::LoadScene(scene);
        state.PauseTiming();
        Engine::Shutdown();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(DataFolder());
}

const bool registered = [] {
    std::ifstream in(std::string(HOTEL_ASSETS_DIR) + "/build.json");
    std::stringstream text;
    text << in.rdbuf();
    const Json build = Json::parse(text.str(), nullptr, true, true);
    for (const auto& name : build.at("scenes")) {
        const std::string scene = name.get<std::string>();
        benchmark::RegisterBenchmark(("BM_SceneParse/" + scene).c_str(), BM_SceneParse, scene)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SceneLoad/" + scene).c_str(), BM_SceneLoad, scene)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SceneFirstLoad/" + scene).c_str(), BM_SceneFirstLoad, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30);
    }
    return true;
}();

}  // namespace
}  // namespace engine
