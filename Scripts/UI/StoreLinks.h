#pragma once

#include <string>

namespace game {

// The store and share settings of the build ("storeDetailsAddress", "shareText",
// "otherStoreAppPage", "indieStorePage" in the build settings); a missing one is logged and reads
// as empty.
class StoreLinks {
public:
    // The store's app-details address up to the identifier, which follows it directly.
    static std::string DetailsAddress();
    static std::string DetailsLink(const std::string& appId) { return DetailsAddress() + appId; }
    // The first line of the share text; the store link follows on the next line.
    static std::string ShareText();
    // The other store's app-page address up to the identifier, which follows it directly.
    static std::string OtherStoreAppPage();
    // The game's own page on the indie-games store.
    static std::string IndieStorePage();
    // Hands the text to the system share sheet; a sheet that fails is logged and the game goes on.
    static void Share(const std::string& subject, const std::string& text);

private:
    static std::string Setting(const char* key);
};

}  // namespace game
