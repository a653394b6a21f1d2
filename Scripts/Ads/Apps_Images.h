#pragma once

#include <memory>
#include <string>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Core/Statics.h"
#include "Rendering/Texture2D.h"
#include "UI/Image.h"
#include "UI/Sprite.h"
#include "UI/Text.h"

namespace game {

// The featured-apps panel: three apps named by the remote configuration, their pictures
// downloaded once and kept for the run, each app's button opening its link; and the handlers
// of the more-games and credits panels and a few link buttons.
class Apps_Images : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> moreGamesPanel;
    engine::Ref<engine::GameObject> featuredGame;
    engine::Ref<engine::GameObject> CreditsPanel;
    engine::Ref<engine::GameObject> RemoveAdsPanel;
    engine::Ref<engine::Image> app1;
    engine::Ref<engine::Image> app2;
    engine::Ref<engine::Image> app3;
    engine::Ref<engine::Text> app1_name;
    engine::Ref<engine::Text> app2_name;
    engine::Ref<engine::Text> app3_name;
    engine::Ref<engine::Image> featured_app;
    engine::Ref<engine::Text> featured_app_name;
    engine::Ref<engine::Text> featured_comment;

    std::shared_ptr<engine::Texture2D> app1_texture;
    std::shared_ptr<engine::Texture2D> app2_texture;
    std::shared_ptr<engine::Texture2D> app3_texture;
    std::string app1_default_id;
    std::string app2_default_id;
    std::string app3_default_id;

    static inline engine::Static<engine::Ref<engine::GameObject>> MoreGamesPanel;
    static inline engine::Static<engine::Ref<engine::GameObject>> FeaturedGame;
    static inline engine::Static<std::shared_ptr<engine::Sprite>> FeaturedSprite_1{nullptr};
    static inline engine::Static<std::shared_ptr<engine::Sprite>> FeaturedSprite_2{nullptr};
    static inline engine::Static<std::shared_ptr<engine::Sprite>> FeaturedSprite_3{nullptr};

    void LetsGo();
    void SetAppsName();
    void SetAppsName2();
    void SetAppsName3();

    void ClickApp1();
    void ClickApp2();
    void ClickApp3();
    void OpenMoreGames();
    void CloseMoreGames();
    void OpenCredits();
    void CloseCredits();
    void OpenStorePage();
    void Youtube() {}
    void Ig() {}
    void RateUs();
    void RemoveAds();
    void ShareApp();

    void Start() override;

    static void Describe(engine::TypeBuilder<Apps_Images>& t);

private:
    engine::Routine DownloadApp1(std::string link);
    engine::Routine DownloadApp2(std::string link);
    engine::Routine DownloadApp3(std::string link);
    // The picture at the link as a texture; nothing (and the request's error in the log) when
    // the download or the decoding fails.
    static engine::Routine Download(std::string link, std::shared_ptr<engine::Texture2D>& texture);
    static std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::Texture2D>& texture);
    static void Put(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite);
    static void OpenLink(const std::string& link);
};

}  // namespace game
