#include "Scripts/UI/StoreLinks.h"

#include <exception>

#include "Core/Application.h"
#include "Core/Log.h"
#include "Services/ShareSheet.h"

namespace game {

std::string StoreLinks::DetailsAddress() { return Setting("storeDetailsAddress"); }

std::string StoreLinks::ShareText() { return Setting("shareText"); }

std::string StoreLinks::OtherStoreAppPage() { return Setting("otherStoreAppPage"); }

std::string StoreLinks::IndieStorePage() { return Setting("indieStorePage"); }

void StoreLinks::Share(const std::string& subject, const std::string& text) {
    try {
        engine::ShareSheet::Share(subject, text);
        engine::Debug::Log("Share: \"" + subject + "\"");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Share: the share sheet failed: ") + e.what());
    }
}

std::string StoreLinks::Setting(const char* key) {
    const engine::Json& settings = engine::Application::buildSettings();
    const auto it = settings.find(key);
    if (it != settings.end() && it->is_string()) return it->get<std::string>();
    engine::Debug::LogWarning(std::string("StoreLinks: the build settings give no text for \"") + key + "\"");
    return "";
}

}  // namespace game
