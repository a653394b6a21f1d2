/*
 * Keeps the application's build settings, its record of opened links and the delivery of pause
 * notices. Settings are read from the asset root the first time an accessor needs them, with
 * defaults standing in for whatever is absent or malformed. OpenURL records each link it accepts
 * and starts the desktop's opener only when that is switched on. Nearly all of this lives in one
 * function-local state, which Reset replaces as a whole.
 */
#include "Core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <string_view>
#include <thread>
#include <typeinfo>

#include "Core/Asset.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Guard.h"
#include "Core/JsonReader.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"
#include "Core/System.h"
#include "Core/World.h"

extern char** environ;

namespace engine {
namespace {

struct BuildInfo {
    bool loaded = false;
    Json settings = Json::object();
    std::string identifier;
    std::string productName;
    std::string version;
};

struct ApplicationState {
    BuildInfo build;
    std::vector<std::string> openedURLs;
    bool desktopOpener = false;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

constexpr std::size_t kMaxSettingsBytes = 1u << 20;
constexpr size_t kMaxLoggedUrl = 200;

// Returns nothing for a missing, unreadable or malformed file, after one warning that says which.
// None of these stops the application, as Build has its defaults in place by then.
std::optional<Json> ReadSettings(const std::string& path) {
    std::string text;
    try {
        if (!Assets::ReadCapped(path, kMaxSettingsBytes, text)) {
            Debug::LogWarning("Application: no settings file at " + path + "; using the default build settings");
            return std::nullopt;
        }
    } catch (const AssetError& e) {
        Debug::LogWarning(std::string("Application: ") + e.what() + "; using the default build settings");
        return std::nullopt;
    }
    std::string why;
    Json settings = JsonReader::Parse(text, true, why);
    if (settings.is_discarded() || !settings.is_object()) {
        const std::string reason = why.empty() ? "" : " (" + why + ")";
        Debug::LogWarning("Application: " + path + " is not a JSON object" + reason +
                          "; using the default build settings");
        return std::nullopt;
    }
    return settings;
}

std::string TextField(const Json& settings, const std::string& name, const std::string& fallback) {
    const auto it = settings.find(name);
    // Absent, not a string and empty are treated alike: a version given as the number 2 is not
    // converted, and the fallback is used.
    if (it != settings.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
        return it->get<std::string>();
    }
    Debug::LogWarning("Application: the settings give no text for \"" + name + "\"; using \"" + fallback + "\"");
    return fallback;
}

BuildInfo& Build() {
    BuildInfo& build = State().build;
    if (build.loaded) return build;
    // Set before the file is read, so a failed attempt is not repeated, nor its warning, on each
    // access. Only Reset leads to another read.
    build.loaded = true;
    build.identifier = "com.unknown.application";
    build.productName = "Application";
    build.version = "1.0";
    std::optional<Json> settings = ReadSettings(Assets::root() + "/settings.json");
    if (!settings) return build;
    build.settings = std::move(*settings);
    build.identifier = TextField(build.settings, "identifier", build.identifier);
    build.productName = TextField(build.settings, "productName", build.productName);
    build.version = TextField(build.settings, "version", build.version);
    return build;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The casts matter: tolower is undefined for negative values, which a plain char
               // above 0x7f may have.
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}

// An http or https link with a host and no blanks or control characters: nothing the opener
// could read as an option, a file or another kind of address.
bool IsWebLink(std::string_view url) {
    // Rejects everything up to and including the space, plus DEL; bytes above 0x7f pass.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    return !rest.empty() && rest.find_first_of("/?#") != 0;
}

// The log escapes what it must; a long link is cut.
std::string Shortened(std::string_view text) {
    std::string out(text.substr(0, kMaxLoggedUrl));
    if (text.size() > kMaxLoggedUrl) out += "...";
    return out;
}

// The link is passed as a single argument without a shell, so characters such as & or ; in it have
// no special meaning. Failing to start is only logged; the opener's exit status is collected and
// ignored.
void StartDesktopOpener(const std::string& url) {
    std::string program = "xdg-open";
    // A copy, because argv needs writable char pointers and `url` is const.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogWarning("Application: cannot start xdg-open: " + std::generic_category().message(error));
        return;
    }
    // The opener is reaped off the main thread so that it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // Only an interrupted wait is repeated; any other failure ends the thread.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

void Application::Reset() {
    targetFrameRate = -1;
    quitRequested_ = false;
    // Also switches the desktop opener off and forgets the recorded links, so SetDesktopOpener
    // must be called after Reset to have an effect. The next accessor reads the settings file
    // again.
    State() = ApplicationState{};
}

const std::string& Application::identifier() { return Build().identifier; }
const std::string& Application::productName() { return Build().productName; }
const std::string& Application::version() { return Build().version; }
const Json& Application::buildSettings() { return Build().settings; }

void Application::OpenURL(const std::string& url) {
    if (!IsWebLink(url)) {
        Debug::LogWarning("Application: refused to open \"" + Shortened(url) + "\": only http and https links open");
        return;
    }
    // Recorded whether or not the opener is on, repeats included, so openedURLs shows what was
    // requested even when nothing is launched.
    State().openedURLs.push_back(url);
    if (State().desktopOpener) StartDesktopOpener(url);
}

const std::vector<std::string>& Application::openedURLs() { return State().openedURLs; }

void Application::SetDesktopOpener(bool on) { State().desktopOpener = on; }

// Tells the active behaviours first and the systems after them. Without a world it does nothing,
// and the systems are not told either.
void Application::NotifyPause(bool paused) {
    if (!World::Exists()) return;
    // The targets are gathered before any handler runs, since a handler may create, destroy or
    // disable objects. Behaviours that become active meanwhile are not told.
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* behaviour : GameObject::FindObjectsOfType<Behaviour>()) {
        if (behaviour->isActiveAndEnabled()) targets.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& target : targets) {
        // Checked again just before the call: an earlier handler may have destroyed this target,
        // which empties its Ref, or disabled it.
        if (!target || !target->isActiveAndEnabled()) continue;
        Guard::Run(target->gameObject().name, "OnApplicationPause", [&] { target->OnApplicationPause(paused); });
    }
    for (const auto& live : Systems::all()) {
        System& system = *live;
        // typeid on the reference names the system's concrete class, not System.
        Guard::Run(typeid(system).name(), "OnApplicationPause", [&] { system.OnApplicationPause(paused); });
    }
}

}  // namespace engine
