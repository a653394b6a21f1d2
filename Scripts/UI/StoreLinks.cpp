#include "Scripts/UI/StoreLinks.h"

#include "Core/Application.h"
#include "Core/Log.h"

namespace game {

std::string StoreLinks::DetailsAddress() { return Setting("storeDetailsAddress"); }

std::string StoreLinks::ShareText() { return Setting("shareText"); }

std::string StoreLinks::Setting(const char* key) {
    const engine::Json& settings = engine::Application::buildSettings();
    const auto it = settings.find(key);
    if (it != settings.end() && it->is_string()) return it->get<std::string>();
    engine::Debug::LogWarning(std::string("StoreLinks: the build settings give no text for \"") + key + "\"");
    return "";
}

}  // namespace game
