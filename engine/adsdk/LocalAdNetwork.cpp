#include "engine/adsdk/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/adsdk/Ad.h"
#include "engine/adsdk/AdCard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sound/Mixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Test units are the network's own: they fill whatever the mode's fill rate says, labelled.
constexpr const char* kTestBanner = "local-test/banner";
constexpr const char* kTestInterstitial = "local-test/interstitial";
constexpr const char* kTestRewardedVideo = "local-test/rewarded-video";

template <class T>
void ReadNumber(const nlohmann::json& j, const char* field, T& out, double min, double max, const std::string& source) {
    if (!j.contains(field)) return;
    const nlohmann::json& v = j.at(field);
    if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
        std::ostringstream line;
        line << source << ": field '" << field << "' must be a number from " << min << " to " << max
             << "; the default stays";
        Log::Line(line.str());
        return;
    }
    out = static_cast<T>(v.get<double>());
}

void ReadText(const nlohmann::json& j, const char* field, std::string& out, const std::string& source) {
    if (!j.contains(field)) return;
    if (!j.at(field).is_string()) {
        Log::Line(source + ": field '" + std::string(field) + "' must be a text; the default stays");
        return;
    }
    out = j.at(field).get<std::string>();
}

Vec2 AnchorFor(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0};
}

void SetText(Object& root, const char* path, const std::string& text) {
    if (Object* o = root.FindChild(path)) {
        if (Text* t = o->Get<Text>()) t->SetText(text);
    }
}

// The string table's text of id, shown in the language of the moment.
void SetTextKey(Object& root, const char* path, const std::string& id) {
    if (Object* o = root.FindChild(path)) {
        if (Text* t = o->Get<Text>()) t->SetTextKey(id);
    }
}

long long Seconds(double s) { return static_cast<long long>(std::ceil(std::max(0.0, s))); }

}  // namespace

void LocalAdNetwork::Settings::Read(const nlohmann::json& j, const std::string& source) {
    if (!j.is_object()) {
        Log::Line(source + ": the ad network settings must be an object; defaults are used");
        return;
    }
    ReadNumber(j, "loadDelay", loadDelay, 0, 60, source);
    ReadNumber(j, "fillRate", fillRate, 0, 1, source);
    ReadNumber(j, "interstitialSeconds", interstitialSeconds, 0.5, 120, source);
    ReadNumber(j, "interstitialCloseAfter", interstitialCloseAfter, 0, 120, source);
    ReadNumber(j, "videoSeconds", videoSeconds, 0.5, 120, source);
    ReadNumber(j, "videoCloseAfter", videoCloseAfter, 0, 120, source);
    ReadNumber(j, "designPixelsPerPoint", designPixelsPerPoint, 0.25, 8, source);
    ReadNumber(j, "rewardAmount", rewardAmount, 0, 1e9, source);
    ReadText(j, "rewardType", rewardType, source);
    ReadText(j, "cardTemplate", cardTemplate, source);
    ReadText(j, "bannerTemplate", bannerTemplate, source);
    if (j.contains("creatives")) {
        if (!j.at("creatives").is_array()) {
            Log::Line(source + ": field 'creatives' must be a list; no house ads");
        } else {
            creatives.clear();
            for (const nlohmann::json& c : j.at("creatives")) {
                Creative creative;
                if (!c.is_object()) {
                    Log::Line(source + ": a creative must be an object; it is skipped");
                    continue;
                }
                ReadText(c, "sprite", creative.sprite, source);
                ReadText(c, "thumbnail", creative.thumbnail, source);
                ReadText(c, "headline", creative.headline, source);
                ReadText(c, "body", creative.body, source);
                creatives.push_back(std::move(creative));
            }
        }
    }
}

LocalAdNetwork::Settings LocalAdNetwork::Settings::FromAssets() {
    Settings settings;
    const std::string source = "settings/ads.json";
    if (!Resources::Exists(Resources::Kind::Settings, "ads")) {
        Log::Line(source + " is missing from the assets; the ad network uses its defaults");
        return settings;
    }
    const auto file = Resources::LoadJson(Resources::Kind::Settings, "ads");
    if (!file) return settings;  // the reader has said why
    if (file->contains("network"))
        settings.Read(file->at("network"), source);
    else
        Log::Line(source + ": no 'network' object; the ad network uses its defaults");
    return settings;
}

LocalAdNetwork::LocalAdNetwork(Settings settings) : settings_(std::move(settings)), random_(settings_.seed) {}

LocalAdNetwork::~LocalAdNetwork() {
    // A card still up when the network goes gives the game its time back.
    if (showing_) {
        Time::SetTimeScale(showing_->savedTimeScale);
        Mixer::SetDucked(false);
    }
}

void LocalAdNetwork::Initialize(const std::string& appId) {
    initialized_ = true;
    if (settings_.mode == Mode::Off)
        Log::Line("ads: off, nothing is loaded or shown");
    else
        Log::Line("ads: local network started for app " + (appId.empty() ? std::string("(no id)") : appId));
}

AdTestUnits LocalAdNetwork::TestUnits() const { return {kTestBanner, kTestInterstitial, kTestRewardedVideo}; }

void LocalAdNetwork::Load(Ad& ad, const AdRequest&) {
    if (settings_.mode == Mode::Off) return;
    SetLoaded(ad, false);
    std::erase_if(pending_, [&](const PendingLoad& p) { return p.ad.lock().get() == &ad; });
    pending_.push_back({ad.weak_from_this(), clock_ + settings_.loadDelay});
}

std::string LocalAdNetwork::FailureFor(const Ad& ad) {
    if (settings_.mode == Mode::Fail) return "Network error: the ad network is set to fail every load";
    if (!initialized_) return "Internal error: the ad network was not initialised";
    if (ad.UnitId().empty()) return "Invalid request: no ad unit id";
    const AdTestUnits test = TestUnits();
    const bool isTest =
        ad.UnitId() == test.banner || ad.UnitId() == test.interstitial || ad.UnitId() == test.rewardedVideo;
    if (settings_.testUnitsOnly && !isTest) return "Invalid request: only test units are served in test mode";
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // A fill rate of 1 always fills and 0 never does, whatever the draw.
    if (settings_.fillRate < 1 && !(draw(random_) < settings_.fillRate)) return "No fill: no ad is available right now";
    return "";
}

void LocalAdNetwork::Answer(Ad& ad) {
    const std::string failure = FailureFor(ad);
    if (!failure.empty()) {
        Post(ad, [failure](Ad& a) { a.events.failedToLoad.Emit(failure); });
        return;
    }
    SetLoaded(ad, true);
    if (ad.Kind() == AdKind::Banner) ShowBanner(ad);
    Post(ad, [](Ad& a) { a.events.loaded.Emit(); });
}

const LocalAdNetwork::Creative* LocalAdNetwork::NextCreative() {
    if (settings_.creatives.empty()) return nullptr;
    const Creative* c = &settings_.creatives[nextCreative_ % settings_.creatives.size()];
    ++nextCreative_;
    return c;
}

void LocalAdNetwork::FillTexts(Object& root, const Creative* creative, bool test, bool banner) {
    SetTextKey(root, "Label", test ? "ad.testLabel" : "ad.label");
    if (!creative) return;
    SetTextKey(root, "Headline", creative->headline);
    SetTextKey(root, "Body", creative->body);
    const std::string& picture = banner && !creative->thumbnail.empty() ? creative->thumbnail : creative->sprite;
    if (Object* art = root.FindChild("Art")) {
        if (Image* image = art->Get<Image>()) {
            if (auto sprite = picture.empty() ? nullptr : Sprites::Load(picture)) image->SetSprite(sprite);
        }
    }
}

Vec2 LocalAdNetwork::BannerDesignSize(AdSize size, Vec2 canvasSize, float designPixelsPerPoint) {
    if (!size.fullWidth) return {size.width * designPixelsPerPoint, size.height * designPixelsPerPoint};
    // Full width: the height phones give such a banner for the screen's height in points.
    const float points = canvasSize.y / designPixelsPerPoint;
    const float height = points < 400 ? 32.0f : points <= 720 ? 50.0f : 90.0f;
    return {canvasSize.x, height * designPixelsPerPoint};
}

void LocalAdNetwork::ShowBanner(Ad& ad) {
    DropBanner(ad);
    Object* view = Instantiate(settings_.bannerTemplate);
    if (!view) return;
    view->MarkPersistent();
    banners_.push_back({ad.weak_from_this(), Ref<Object>(view->shared_from_this())});
    Object* strip = view->FindChild("Strip");
    FillTexts(strip ? *strip : *view, NextCreative(), settings_.testUnitsOnly || ad.UnitId() == kTestBanner, true);
    RectTransform* rect = strip ? strip->Get<RectTransform>() : nullptr;
    Canvas* canvas = view->Get<Canvas>();
    if (!rect || !canvas) {
        Log::Line("ads: banner template '" + settings_.bannerTemplate +
                  "' needs a Canvas and a child Strip with a RectTransform");
        return;
    }
    const Vec2 size = BannerDesignSize(ad.Size(), canvas->Rect().Size(), settings_.designPixelsPerPoint);
    const Vec2 anchor = AnchorFor(ad.Position());
    if (ad.Size().fullWidth) {
        rect->SetAnchors({0, anchor.y}, {1, anchor.y});
        rect->SetSizeDelta({0, size.y});
    } else {
        rect->SetAnchors(anchor, anchor);
        rect->SetSizeDelta(size);
    }
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition({0, 0});
    RectTransform::LayoutTree(*view);
    if (ad.BannerHidden()) view->SetActive(false);
}

void LocalAdNetwork::DropBanner(const Ad& ad) {
    std::erase_if(banners_, [&](const BannerView& b) {
        const std::shared_ptr<Ad> a = b.ad.lock();
        if (a && a.get() != &ad) return false;
        if (Object* o = b.view.Get()) Destroy(o);
        return true;
    });
}

Object* LocalAdNetwork::BannerObject(const Ad& ad) const {
    for (const BannerView& b : banners_) {
        if (b.ad.lock().get() == &ad) return b.view.Get();
    }
    return nullptr;
}

Object* LocalAdNetwork::CardObject() const { return showing_ ? showing_->card.Get() : nullptr; }

void LocalAdNetwork::BannerVisibilityChanged(Ad& ad) {
    if (Object* view = BannerObject(ad)) view->SetActive(!ad.BannerHidden());
}

void LocalAdNetwork::Forget(Ad& ad) {
    std::erase_if(pending_, [&](const PendingLoad& p) { return p.ad.lock().get() == &ad; });
    DropBanner(ad);
    // A card already on screen stays: the viewer finishes it whatever the app does with its handle.
}

bool LocalAdNetwork::Show(Ad& ad) {
    if (settings_.mode == Mode::Off || showing_ || !ad.IsLoaded()) return false;
    Object* card = Instantiate(settings_.cardTemplate);
    if (!card) return false;
    card->MarkPersistent();
    SetLoaded(ad, false);  // one showing per load
    ShownCard shown;
    shown.ad = ad.weak_from_this();
    shown.kind = ad.Kind();
    shown.card = Ref<Object>(card->shared_from_this());
    shown.savedTimeScale = Time::TimeScale();
    showing_ = shown;
    const AdTestUnits test = TestUnits();
    FillTexts(*card, NextCreative(),
              settings_.testUnitsOnly || ad.UnitId() == test.interstitial || ad.UnitId() == test.rewardedVideo);
    if (AdCard* root = card->Get<AdCard>()) root->onClose = [this] { CloseRequested(); };
    if (Object* close = card->FindChild("Close")) {
        if (Button* button = close->Get<Button>()) {
            button->ClearBindings();
            button->AddBinding({Ref<Object>(card->shared_from_this()), "CloseAd", {}});
        }
    }
    // The card takes the screen: a drag in progress ends here, as when a phone shows another screen.
    if (EventSystem* events = card->GetWorld()->Get<EventSystem>()) events->CancelPress();
    Time::SetTimeScale(0);
    Mixer::SetDucked(true);
    UpdateCard();
    Post(
        ad, [](Ad& a) { a.events.opening.Emit(); }, true);
    if (ad.Kind() == AdKind::RewardedVideo)
        Post(
            ad, [](Ad& a) { a.events.started.Emit(); }, true);
    return true;
}

bool LocalAdNetwork::CloseAllowed() const {
    if (!showing_) return false;
    const float after =
        showing_->kind == AdKind::RewardedVideo ? settings_.videoCloseAfter : settings_.interstitialCloseAfter;
    return showing_->elapsed + 1e-9 >= after;
}

bool LocalAdNetwork::CloseButtonShown() const { return CloseAllowed(); }

float LocalAdNetwork::SecondsLeft() const {
    if (!showing_) return 0;
    const float length =
        showing_->kind == AdKind::RewardedVideo ? settings_.videoSeconds : settings_.interstitialSeconds;
    return static_cast<float>(std::max(0.0, length - showing_->elapsed));
}

void LocalAdNetwork::UpdateCard() {
    Object* card = showing_ ? showing_->card.Get() : nullptr;
    if (!card) return;
    const double left = SecondsLeft();
    std::string countdown;
    if (showing_->kind == AdKind::RewardedVideo)
        countdown = showing_->paid ? Strings::Get("ad.rewardEarned") : Strings::Count("ad.rewardIn", Seconds(left));
    else
        countdown = left > 0 ? Strings::Count("ad.endsIn", Seconds(left)) : Strings::Get("ad.thanks");
    SetText(*card, "Countdown", countdown);
    if (Object* close = card->FindChild("Close")) {
        if (close->ActiveSelf() != CloseAllowed()) close->SetActive(CloseAllowed());
    }
    if (Object* bar = card->FindChild("Progress")) {
        if (Image* image = bar->Get<Image>()) {
            image->SetType(ImageType::Filled);
            image->SetFillMethod(FillMethod::Horizontal);
            const float length = static_cast<float>(SecondsLeft() + showing_->elapsed);
            image->SetFillAmount(length > 0 ? static_cast<float>(showing_->elapsed / length) : 1.0f);
        }
    }
}

void LocalAdNetwork::CloseRequested() {
    if (CloseAllowed()) CloseCard();
}

void LocalAdNetwork::CloseCard() {
    if (!showing_) return;
    ShownCard shown = *showing_;
    showing_.reset();
    if (Object* card = shown.card.Get()) Destroy(card);
    Time::SetTimeScale(shown.savedTimeScale);
    Mixer::SetDucked(false);
    if (std::shared_ptr<Ad> ad = shown.ad.lock())
        Post(
            *ad, [](Ad& a) { a.events.closed.Emit(); }, true);
}

std::optional<double> LocalAdNetwork::SecondsToNextAnswer() const {
    std::optional<double> next;
    for (const PendingLoad& p : pending_) {
        if (!p.ad.expired()) next = std::min(next.value_or(p.readyAt - clock_), p.readyAt - clock_);
    }
    return next;
}

void LocalAdNetwork::Step(const std::vector<InputEvent>& input) {
    // A load's delay runs on while a still screen sleeps, as it would between drawn frames.
    clock_ += Time::UnscaledDeltaTime() + Time::IdleTime();
    // Answers come in the order the loads are due; an answer may queue a new load for later.
    std::vector<PendingLoad> due;
    std::erase_if(pending_, [&](const PendingLoad& p) {
        if (p.ad.expired()) return true;
        if (p.readyAt > clock_ + 1e-9) return false;
        due.push_back(p);
        return true;
    });
    for (const PendingLoad& p : due) {
        if (std::shared_ptr<Ad> ad = p.ad.lock(); ad && !ad->Destroyed()) Answer(*ad);
    }
    // A banner whose view went (a world torn down) comes back on its next load only.
    std::erase_if(banners_, [](const BannerView& b) { return !b.view; });
    if (!showing_) return;
    if (!showing_->card) {
        // The card went with its world: the ad ends there, unpaid unless it had run out.
        CloseCard();
        return;
    }
    const bool back =
        std::any_of(input.begin(), input.end(), [](const InputEvent& e) { return e.kind == InputEvent::Kind::Back; });
    if (back) {
        Input::ConsumeBack();
        if (CloseAllowed()) {
            CloseCard();
            return;
        }
    }
    showing_->elapsed += Time::UnscaledDeltaTime();
    if (showing_->kind == AdKind::RewardedVideo && !showing_->paid && SecondsLeft() <= 0) {
        showing_->paid = true;
        if (std::shared_ptr<Ad> ad = showing_->ad.lock()) {
            const AdReward reward{settings_.rewardType, settings_.rewardAmount};
            Post(
                *ad, [reward](Ad& a) { a.events.rewarded.Emit(reward); }, true);
        }
    }
    UpdateCard();
    if (settings_.closeAtEnd && SecondsLeft() <= 0) CloseCard();
}

}  // namespace engine
