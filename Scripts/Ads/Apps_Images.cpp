/*
 * Fills the featured-apps panel and handles its buttons. LetsGo treats the three apps
 * independently: a sprite already kept in a static is shown at once, otherwise a coroutine
 * downloads the picture, builds the sprite and stores it there. The names and links come from the
 * Show values and are applied together with the picture. The click handlers open the links copied
 * at that moment, while the other handlers show or hide panels or pass the request on.
 */
#include "Scripts/Ads/Apps_Images.h"

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Net/Http.h"
#include "Scripts/Ads/AdsBuildSettings.h"
#include "Scripts/Ads/GameSettings.h"
#include "Scripts/Ads/Show.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/UI/MainMenuManager.h"

namespace game {
namespace {

// Labels are optional: one that is not assigned is skipped.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Null when there is no audio manager, so callers test it before playing a sound.
AudioManager* Audio() { return AudioManager::Instance.TryGet(); }

}  // namespace

void Apps_Images::Start() {
    // Publishes this component's panels through the statics. OpenMoreGames and CloseMoreGames use
    // the static, so they need Start to have run; a later instance's Start replaces both
    // references.
    MoreGamesPanel = moreGamesPanel;
    FeaturedGame = featuredGame;
}

void Apps_Images::LetsGo() {
    // The sprites are static and outlast this component, so a new instance can reuse them without
    // another download. Texts and links belong to the instance and must be set again even then.
    if (*FeaturedSprite_1) {
        Put(app1, *FeaturedSprite_1);
        // The first app appears twice, in the list and on the featured card.
        Put(featured_app, *FeaturedSprite_1);
        SetAppsName();
    } else {
        StartCoroutine(DownloadApp1(Show::app1_image_link));
    }
    if (*FeaturedSprite_2) {
        Put(app2, *FeaturedSprite_2);
        SetAppsName2();
    } else {
        StartCoroutine(DownloadApp2(Show::app2_image_link));
    }
    if (*FeaturedSprite_3) {
        Put(app3, *FeaturedSprite_3);
        SetAppsName3();
    } else {
        StartCoroutine(DownloadApp3(Show::app3_image_link));
    }
}

void Apps_Images::SetAppsName() {
    SetText(app1_name, Show::app1_name);
    SetText(featured_app_name, Show::app1_name);
    // Copied so that a click opens the link that was applied along with the picture and name, even
    // if the Show value changes later.
    app1_default_id = Show::app1_id;
    SetText(featured_comment, Show::Featured_comment);
}

void Apps_Images::SetAppsName2() {
    SetText(app2_name, Show::app2_name);
    app2_default_id = Show::app2_id;
}

void Apps_Images::SetAppsName3() {
    SetText(app3_name, Show::app3_name);
    app3_default_id = Show::app3_id;
}

// The link is taken by value because the coroutine outlives the call that started it. The texture
// is a reference to a local of the awaiting coroutine, whose frame stays alive until this one
// finishes.
engine::Routine Apps_Images::Download(std::string link, std::shared_ptr<engine::Texture2D>& texture) {
    const auto request = engine::Http::GetImage(link);
    co_await request;
    if (request->result() != engine::HttpResult::Success) {
        engine::Debug::Log(request->error());
        // The caller's texture stays null, which is how the caller recognises the failure.
        co_return;
    }
    const engine::DecodedImage& image = request->image();
    texture = engine::Texture2D::FromPixels(image.width, image.height, image.rgba);
}

engine::Routine Apps_Images::DownloadApp1(std::string link) {
    std::shared_ptr<engine::Texture2D> texture;
    co_await Download(std::move(link), texture);
    // On failure the image, name and link stay as they were. The static sprite stays null too, so
    // the next LetsGo tries the download again.
    if (!texture) co_return;
    app1_texture = texture;
    Put(app1, SpriteOf(texture));
    FeaturedSprite_1 = SpriteOf(texture);
    Put(featured_app, *FeaturedSprite_1);
    SetAppsName();
    // The card is switched on last, when its picture and texts are already in place, and only if
    // the GameSettings flag is set.
    if (Show::GameSettings) ScenePart::SetActive(featuredGame, true);
}

engine::Routine Apps_Images::DownloadApp2(std::string link) {
    std::shared_ptr<engine::Texture2D> texture;
    co_await Download(std::move(link), texture);
    // A failure here affects the second app only; the other two have their own routines.
    if (!texture) co_return;
    app2_texture = texture;
    FeaturedSprite_2 = SpriteOf(texture);
    Put(app2, *FeaturedSprite_2);
    SetAppsName2();
}

engine::Routine Apps_Images::DownloadApp3(std::string link) {
    std::shared_ptr<engine::Texture2D> texture;
    co_await Download(std::move(link), texture);
    if (!texture) co_return;
    app3_texture = texture;
    // Kept in the static so that later LetsGo calls skip the download.
    FeaturedSprite_3 = SpriteOf(texture);
    Put(app3, *FeaturedSprite_3);
    SetAppsName3();
}

std::shared_ptr<engine::Sprite> Apps_Images::SpriteOf(const std::shared_ptr<engine::Texture2D>& texture) {
    // Covers the full picture: a 512 by 256 texture gives the rectangle 0, 0, 512, 256. The
    // texture must not be null; the download routines check that first.
    const engine::Rect whole{0.0f, 0.0f, float(texture->width()), float(texture->height())};
    return engine::Sprite::Create(texture, whole, {0.5f, 0.5f});
}

void Apps_Images::Put(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
    // Sets the override and leaves the image's own sprite field alone; an unassigned image is
    // skipped.
    if (image) image->overrideSprite = sprite;
}

void Apps_Images::OpenLink(const std::string& link) { engine::Application::OpenURL(link); }

// The stored ids are passed to OpenURL unchanged, so they have to be complete links.
void Apps_Images::ClickApp1() { OpenLink(app1_default_id); }
void Apps_Images::ClickApp2() { OpenLink(app2_default_id); }
void Apps_Images::ClickApp3() { OpenLink(app3_default_id); }

void Apps_Images::OpenMoreGames() {
    if (Audio()) Audio()->PlaySimpleClickSfx();
    // Works on the static panel, whereas the credits handlers use this instance's own field.
    ScenePart::SetActive(MoreGamesPanel, true);
}

void Apps_Images::CloseMoreGames() {
    if (Audio()) Audio()->PlaySimpleCloseSfx();
    ScenePart::SetActive(MoreGamesPanel, false);
}

void Apps_Images::OpenCredits() {
    if (Audio()) Audio()->PlaySimpleClickSfx();
    ScenePart::SetActive(CreditsPanel, true);
}

void Apps_Images::CloseCredits() {
    if (Audio()) Audio()->PlaySimpleCloseSfx();
    ScenePart::SetActive(CreditsPanel, false);
}

void Apps_Images::OpenStorePage() { OpenLink(AdsBuildSettings::MakerStorePage()); }

void Apps_Images::RateUs() { MainMenuManager::Rate(); }

void Apps_Images::RemoveAds() { ScenePart::SetActive(RemoveAdsPanel, true); }

void Apps_Images::ShareApp() { MainMenuManager::Share(); }

void Apps_Images::Describe(engine::TypeBuilder<Apps_Images>& t) {
    // The instance field is registered, not the static of similar name, which Start fills from it.
    t.Field("moreGamesPanel", &Apps_Images::moreGamesPanel);
    t.Field("featuredGame", &Apps_Images::featuredGame);
    t.Field("CreditsPanel", &Apps_Images::CreditsPanel);
    t.Field("RemoveAdsPanel", &Apps_Images::RemoveAdsPanel);
    t.Field("app1", &Apps_Images::app1);
    t.Field("app2", &Apps_Images::app2);
    t.Field("app3", &Apps_Images::app3);
    t.Field("app1_name", &Apps_Images::app1_name);
    t.Field("app2_name", &Apps_Images::app2_name);
    t.Field("app3_name", &Apps_Images::app3_name);
    t.Field("featured_app", &Apps_Images::featured_app);
    t.Field("featured_app_name", &Apps_Images::featured_app_name);
    t.Field("featured_comment", &Apps_Images::featured_comment);
    t.Method("LetsGo", &Apps_Images::LetsGo);
    t.Method("ClickApp1", &Apps_Images::ClickApp1);
    t.Method("ClickApp2", &Apps_Images::ClickApp2);
    t.Method("ClickApp3", &Apps_Images::ClickApp3);
    t.Method("OpenMoreGames", &Apps_Images::OpenMoreGames);
    t.Method("CloseMoreGames", &Apps_Images::CloseMoreGames);
    t.Method("OpenCredits", &Apps_Images::OpenCredits);
    t.Method("CloseCredits", &Apps_Images::CloseCredits);
    t.Method("OpenStorePage", &Apps_Images::OpenStorePage);
    t.Method("Youtube", &Apps_Images::Youtube);
    t.Method("Ig", &Apps_Images::Ig);
    t.Method("RateUs", &Apps_Images::RateUs);
    t.Method("RemoveAds", &Apps_Images::RemoveAds);
    t.Method("ShareApp", &Apps_Images::ShareApp);
}

ENGINE_REGISTER_TYPE(Apps_Images, engine::Behaviour);

}  // namespace game
