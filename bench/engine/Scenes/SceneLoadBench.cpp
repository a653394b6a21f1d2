#include <benchmark/benchmark.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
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

// Where every load here starts: a fresh boot with the first scene run for two frames.
void BootIntoFirstScene() {
    Boot();
    Engine::LoadFirstScene();
    Engine::StepFrames(2);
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

// The asset files that the first load of `scene` opens, after BootIntoFirstScene as in
// BM_SceneFirstLoad, found by watching the asset folders while it runs; each file once, in the
// order first opened; `opens` counts every opening, so a file read twice shows.
std::vector<std::filesystem::path> FilesFirstLoadOpens(const std::string& scene, int& opens) {
    BootIntoFirstScene();
    const int watcher = inotify_init1(IN_NONBLOCK);
    std::map<int, std::filesystem::path> folders;
    const std::filesystem::path assets = HOTEL_ASSETS_DIR;
    folders[inotify_add_watch(watcher, assets.c_str(), IN_OPEN)] = assets;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.is_directory()) folders[inotify_add_watch(watcher, entry.path().c_str(), IN_OPEN)] = entry.path();
    }
    SceneManager::LoadScene(scene);
    std::vector<std::filesystem::path> files;
    std::set<std::filesystem::path> seen;
    alignas(inotify_event) std::array<char, 1 << 16> buffer;
    for (ssize_t got; (got = read(watcher, buffer.data(), buffer.size())) > 0;) {
        for (char* at = buffer.data(); at < buffer.data() + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            if (event->len == 0 || (event->mask & IN_ISDIR)) continue;
            const std::filesystem::path file = folders[event->wd] / event->name;
            ++opens;
            if (seen.insert(file).second) files.push_back(file);
        }
    }
    close(watcher);
    Engine::Shutdown();
    std::filesystem::remove_all(DataFolder());
    return files;
}

// The texts of the JSON files that a first load of `scene` opens; the sound files, of which only
// the header is read, are counted.
struct FirstLoadFiles {
    std::vector<std::string> texts;
    double sounds = 0;
    int opens = 0;
};

FirstLoadFiles FirstLoadFilesOf(const std::string& scene) {
    FirstLoadFiles files;
    for (const auto& file : FilesFirstLoadOpens(scene, files.opens)) {
        if (file.extension() == ".json") {
            files.texts.push_back(Read(file));
        } else {
            ++files.sounds;
        }
    }
    return files;
}

// The floor of a first load: parsing, with the same parser, every JSON file that the load opens,
// from memory, nothing built. The sound files it opens have only their header read, a few dozen
// bytes, so they count for nothing here; the counters say how many of each there are.
void BM_SceneFilesParse(benchmark::State& state, const std::string& scene) {
    const FirstLoadFiles files = FirstLoadFilesOf(scene);
    for (auto _ : state) {
        for (const std::string& text : files.texts) benchmark::DoNotOptimize(Json::parse(text, nullptr, true, true));
    }
    state.counters["files"] = double(files.texts.size());
    state.counters["sounds"] = files.sounds;
    state.counters["opens"] = files.opens;
}

// The same files parsed once each where a first load parses them: after a boot and the first
// scene, in the heap those leave, the documents kept as the asset cache keeps them. Set beside
// BM_SceneFilesParse (the same parse repeated in a warm heap), it shows what a first load's parse
// costs before anything is built.
void BM_SceneFilesParseOnce(benchmark::State& state, const std::string& scene) {
    const std::vector<std::string> texts = FirstLoadFilesOf(scene).texts;
    std::vector<Json> documents;
    documents.reserve(texts.size());
    for (auto _ : state) {
        state.PauseTiming();
        documents.clear();
        BootIntoFirstScene();
        state.ResumeTiming();
        for (const std::string& text : texts) documents.push_back(Json::parse(text, nullptr, true, true));
        state.PauseTiming();
        Engine::Shutdown();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(DataFolder());
    state.counters["files"] = double(texts.size());
}

// A scene loaded again, single mode, the old scene's objects destroyed first; its file, assets
// and templates already read stay shared, as they do in a run.
void BM_SceneLoad(benchmark::State& state, const std::string& scene) {
    BootIntoFirstScene();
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
// Floor: BM_SceneFilesParseOnce of the same scene.
// Goal: at most 2 times the floor.
void BM_SceneFirstLoad(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        state.PauseTiming();
        BootIntoFirstScene();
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
        benchmark::RegisterBenchmark(("BM_SceneFilesParse/" + scene).c_str(), BM_SceneFilesParse, scene)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SceneFilesParseOnce/" + scene).c_str(), BM_SceneFilesParseOnce, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30);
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
