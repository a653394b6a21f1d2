#include "Scripts/UI/ShareApp.h"

#include "Core/Application.h"
#include "Core/Types.h"
#include "Scripts/UI/MainMenuManager.h"
#include "Scripts/UI/StoreLinks.h"

namespace game {

void ShareApp::Share_App() {
    StoreLinks::Share(engine::Application::productName(),
                      "Hey, Check this cool Game!,\n" + StoreLinks::OtherStoreAppPage() + MainMenuManager::AppId());
}

void ShareApp::Describe(engine::TypeBuilder<ShareApp>& t) { t.Method("Share_App", &ShareApp::Share_App); }

ENGINE_REGISTER_TYPE(ShareApp, engine::Behaviour);

}  // namespace game
