/*
 * Draws the daily-mission panel and handles its buttons. The host component holds handles to the
 * widgets, read from the panel's properties, and the mediator fills them from DailyMissionService
 * each time it refreshes. A tap on an ordinary finished mission opens a pop-up, where the reward
 * is taken once directly or three times after a video; the all-done mission is claimed from its
 * row after a video. Payment goes through PayReward, whose refresh notification comes back here
 * and redraws the rows. The open flag, the pop-up's mission id and the countdown timer are the
 * mediator's state between calls, and Close resets them.
 */
#include "meta/missions/daily_mission_view.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "ads/ad_service.h"
#include "core/data/big_number_format.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/component_registry.h"
#include "engine/time/time.h"
#include "engine/time/tween.h"
#include "meta/common/sprite_refresh.h"
#include "meta/common/text_format.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/missions/mission_notifications.h"

namespace game {

namespace {

// Row i shows text 72 + i, so the third row (i = 2) uses text 74.
constexpr int kFirstMissionText = 72;  // texts 72..77 describe missions 1..6 with their target
constexpr int kResetText = 79;
constexpr int kClaimText = 13;
constexpr int kRewardCaptionText = 82;
constexpr const char* kGoldIcon = "Ui_zhandou_jinbi_xiao";
constexpr const char* kDiamondIcon = "Ui_zuanshi_xiao";
const glm::vec4 kGoldColor{255.0f / 255.0f, 223.0f / 255.0f, 40.0f / 255.0f, 1.0f};
const glm::vec4 kDiamondColor{135.0f / 255.0f, 244.0f / 255.0f, 254.0f / 255.0f, 1.0f};

void Toast(const std::string& text) {
    Facade::Instance().SendNotification(UiNotification::ToastShow,
                                        BodyArray{BodyValue(text), BodyValue(2.0f)});
}

// Array position is row number. An entry that is not a string leaves its own handle unset without
// shifting later rows, and entries past N are ignored. A missing key leaves all handles as they
// were.
template <class T, std::size_t N>
void ReadRefs(const nlohmann::json& props, const char* key, std::array<engine::Handle<T>, N>& out,
              const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < N && i < it->size(); ++i)
        if ((*it)[i].is_string()) out[i] = ctx.ResolveComponent<T>((*it)[i].get<std::string>());
}

// Accepts null, so callers can pass an unset handle's pointer directly. It compares the object's
// own flag, not its parents', and skips SetActive when nothing would change.
void Show(engine::Component* c, bool on) {
    if (c != nullptr && c->GetGameObject().ActiveSelf() != on) c->GetGameObject().SetActive(on);
}

// Empty when no language is available, so labels go blank instead of failing.
std::string TextOf(int id) {
    const std::unique_ptr<Language> language = LanguageService::Instance().GetLanguage();
    return language != nullptr ? language->GetText(id) : std::string();
}

// 3725 gives "01:02:05", and a negative time shows as "00:00:00". Hours are not wrapped at 24;
// even the largest int needs 13 bytes with the terminator, which fits the buffer.
std::string HoursMinutesSeconds(int seconds) {
    seconds = std::max(seconds, 0);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

}  // namespace

// The keys are the names used in the panel's data, so renaming one here needs the same change
// there. Array keys hold one entry per mission row.
void DailyMissionViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "close", close, ctx);
    ReadRef(props, "resetText", resetText, ctx);
    ReadRefs(props, "texts", texts, ctx);
    ReadRefs(props, "progress", progress, ctx);
    ReadRefs(props, "rewards", rewards, ctx);
    ReadRefs(props, "goldIcons", goldIcons, ctx);
    ReadRefs(props, "diamondIcons", diamondIcons, ctx);
    ReadRefs(props, "claimButtons", claimButtons, ctx);
    ReadRefs(props, "claimLabels", claimLabels, ctx);
    ReadRefs(props, "claimed", claimed, ctx);
    ReadRefs(props, "videoButtons", videoButtons, ctx);
    ReadRefs(props, "videoLabels", videoLabels, ctx);
    ReadRef(props, "popup", popup, ctx);
    ReadRef(props, "popupCaption", popupCaption, ctx);
    ReadRef(props, "popupIcon", popupIcon, ctx);
    ReadRef(props, "popupAmount", popupAmount, ctx);
    ReadRef(props, "popupClaim", popupClaim, ctx);
    ReadRef(props, "popupClaimLabel", popupClaimLabel, ctx);
    ReadRef(props, "popupVideoHolder", popupVideoHolder, ctx);
    ReadRef(props, "popupVideo", popupVideo, ctx);
    ReadRef(props, "popupVideoLabel", popupVideoLabel, ctx);
}

// Lets a cloned panel point at its own widgets rather than those it was copied from. A handle
// added to ReadProperties needs its line here as well.
void DailyMissionViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(close);
    map.Remap(resetText);
    for (int i = 0; i < kRows; ++i) {
        map.Remap(texts[i]);
        map.Remap(progress[i]);
        map.Remap(rewards[i]);
        map.Remap(goldIcons[i]);
        map.Remap(diamondIcons[i]);
        map.Remap(claimButtons[i]);
        map.Remap(claimLabels[i]);
        map.Remap(claimed[i]);
        map.Remap(videoButtons[i]);
        map.Remap(videoLabels[i]);
    }
    map.Remap(popup);
    map.Remap(popupCaption);
    map.Remap(popupIcon);
    map.Remap(popupAmount);
    map.Remap(popupClaim);
    map.Remap(popupClaimLabel);
    map.Remap(popupVideoHolder);
    map.Remap(popupVideo);
    map.Remap(popupVideoLabel);
}

void RegisterDailyMissionViewHost() {
    engine::ComponentRegistry::Instance().Register<DailyMissionViewHost>("DailyMissionViewHost");
}

// Ties the panel's type name to the function that makes it and the one that registers its host
// component.
void InstallDailyMissionPanel() {
    SetPanelClasses(DailyMissionView::kTypeName, &MakePanel<DailyMissionView>, &RegisterDailyMissionViewHost);
}

// Looked up afresh on each call instead of being cached. It is null while there is no view, no
// root or no host component on the root, so each caller tests the result.
DailyMissionViewHost* DailyMissionMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<DailyMissionViewHost>() : nullptr;
}

std::vector<std::string> DailyMissionMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(UiNotification::DailyMissionInit),
                    [this](INotification&) {
                        // Set before the rest, as Showing() needs it for any claim. HidePopup then
                        // clears a pop-up left from an earlier opening, including its mission id,
                        // before the rows are drawn.
                        open_ = true;
                        RefreshSprites();
                        HidePopup();
                        Refresh();
                    }),
        RegistEvent(std::string(MissionNotification::DailyMissionRefresh),
                    [this](INotification&) { Refresh(); }),
        // Opened before the sprite set arrived (under the loading screen): ask again once it is there.
        RegistEvent(std::string(AppNotification::LoadSpritesFinish),
                    [this](INotification&) { RefreshSprites(); }),
        RegistEvent(std::string(AppNotification::ClearLoading), [this](INotification&) { RefreshSprites(); }),
        RegistEvent(std::string(MissionNotification::DailyMissionRewardPopup), [this](INotification& n) {
            const BodyValue& amount = n.BodyAt(0);
            const BodyValue& gold = n.BodyAt(1);
            const BodyValue& icon = n.BodyAt(2);
            const BodyValue& id = n.BodyAt(3);
            // The body must carry the kinds that Claim sends: int amount, bool gold, string icon,
            // int id. A wrong amount, flag or id drops the notification, while a missing icon
            // becomes an empty name and the pop-up still opens.
            if (!amount.Is(BodyKind::Int) || !gold.Is(BodyKind::Bool) || !id.Is(BodyKind::Int)) return;
            ShowRewardPopup(amount.AsInt(), gold.AsBool(),
                            icon.Is(BodyKind::String) ? icon.AsString() : std::string(), id.AsInt());
        })};
}

// Sets the labels that do not depend on mission data and attaches the click handlers. Row handlers
// capture the row index, not a mission, so a tap acts on whatever record stands in that row at
// that moment. Without a host nothing is attached.
void DailyMissionMediator::OnRegister() {
    DailyMissionViewHost* host = Host();
    if (host == nullptr) return;
    if (engine::Button* b = host->close.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { Close(); }, "ui_sound_Rp_viewClose");
    if (engine::Text* t = host->title.Get()) t->SetText(TextOf(78));
    for (int i = 0; i < DailyMissionViewHost::kRows; ++i) {
        if (engine::Text* t = host->claimLabels[i].Get()) t->SetText(TextOf(kClaimText));
        if (engine::Text* t = host->videoLabels[i].Get()) t->SetText(TextOf(kClaimText));
        if (engine::Button* b = host->claimButtons[i].Get())
            UiExtensions::AddClickWithSound(
                *b, [this, i] { Claim(i); }, "ui_sound_Rp_button");
        if (engine::Button* b = host->videoButtons[i].Get())
            UiExtensions::AddClickWithSound(
                *b, [this, i] { ClaimFinalByVideo(i); }, "ui_sound_Rp_button");
    }
    if (engine::Text* t = host->popupCaption.Get()) t->SetText(TextOf(kRewardCaptionText));
    if (engine::Text* t = host->popupClaimLabel.Get()) t->SetText(TextOf(kClaimText));
    if (engine::Text* t = host->popupVideoLabel.Get()) t->SetText(TextOf(kClaimText));
    if (engine::Button* b = host->popupClaim.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClaimSingle(); }, "ui_sound_Rp_button");
    if (engine::Button* b = host->popupVideo.Get())
        UiExtensions::AddClickWithSound(
            *b, [this] { ClaimTripleByVideo(); }, "ui_sound_Rp_button");
}

// Redraws from the service's current list and can be called repeatedly. Rows past the end of the
// list get empty mission and progress texts and hidden icons and buttons.
void DailyMissionMediator::Refresh() {
    DailyMissionViewHost* host = Host();
    if (host == nullptr) return;
    const std::vector<DailyMissionData>& missions = DailyMissionService::Instance().GetMissions();
    for (int i = 0; i < DailyMissionViewHost::kRows; ++i) {
        const bool has = i < static_cast<int>(missions.size());
        const DailyMissionData m = has ? missions[static_cast<std::size_t>(i)] : DailyMissionData{};
        if (engine::Text* t = host->texts[i].Get())
            t->SetText(has ? FormatText(TextOf(kFirstMissionText + i), std::to_string(m.target)) : "");
        // Progress is capped for display: a count of 7 with a target of 5 reads "5/5".
        if (engine::Text* t = host->progress[i].Get())
            t->SetText(has ? std::to_string(std::min(m.count, m.target)) + "/" + std::to_string(m.target)
                           : "");
        const bool gold = m.gold > 0;
        if (engine::Text* t = host->rewards[i].Get())
            t->SetText(gold ? BigNumberFormat::Format(static_cast<double>(m.gold))
                            : std::to_string(m.diamonds));
        Show(host->goldIcons[i].Get(), has && gold);
        Show(host->diamondIcons[i].Get(), has && !gold);
        // The all-done mission pays by video only; the others open the claim pop-up.
        const bool done = has && m.status == static_cast<int>(MissionStatus::Done);
        Show(host->claimButtons[i].Get(), done && m.final == 0);
        Show(host->videoButtons[i].Get(), done && m.final != 0);
        Show(host->claimed[i].Get(), has && m.status == static_cast<int>(MissionStatus::Claimed));
    }
    ShowResetTime();
    // A running timer is kept, so repeated refreshes do not stack several countdowns.
    if (!timer_.IsValid() || timer_.IsDone())
        timer_ = engine::Timers().Repeat(1.0f, [this] { ShowResetTime(); });
}

// Asks the service for the time on each tick instead of counting down, so a late or skipped tick
// causes no drift, and the display moves on to the next reset by itself.
void DailyMissionMediator::ShowResetTime() {
    DailyMissionViewHost* host = Host();
    if (host == nullptr || host->resetText.Get() == nullptr) return;
    host->resetText.Get()->SetText(TextOf(kResetText) +
                                   HoursMinutesSeconds(DailyMissionService::Instance().GetSecondsToReset()));
}

// Pays nothing. It sends the pop-up request, which this mediator's own handler passes to
// ShowRewardPopup. The amount in it is for display: the claim buttons later pass the mission id to
// PayReward, which reads the reward from the record.
void DailyMissionMediator::Claim(int row) {
    const std::vector<DailyMissionData>& missions = DailyMissionService::Instance().GetMissions();
    if (!Showing() || row < 0 || row >= static_cast<int>(missions.size())) return;
    const DailyMissionData& m = missions[static_cast<std::size_t>(row)];
    if (m.final != 0 || m.status != static_cast<int>(MissionStatus::Done)) return;
    // 3000000000 gold is shown as 2147483647.
    const bool gold = m.gold != 0;
    // The pop-up holds an int amount; a gold reward past the int range shows and pays saturated.
    const int amount = gold ? static_cast<int>(std::clamp<std::int64_t>(m.gold, 0, INT32_MAX)) : m.diamonds;
    Facade::Instance().SendNotification(
        MissionNotification::DailyMissionRewardPopup,
        BodyArray{BodyValue(amount), BodyValue(gold), BodyValue(std::string(gold ? kGoldIcon : kDiamondIcon)),
                  BodyValue(m.id)});
}

// Remembers the mission id for the claim buttons, fills in the reward and starts the button
// animation. Without the video holder or the claim button the pop-up still opens, just without the
// animation.
void DailyMissionMediator::ShowRewardPopup(int amount, bool gold, const std::string& icon, int id) {
    DailyMissionViewHost* host = Host();
    if (!Showing() || host == nullptr || host->popup.Get() == nullptr) return;
    popupId_ = id;
    Show(host->popup.Get(), true);
    if (engine::Text* t = host->popupAmount.Get()) {
        t->SetText(BigNumberFormat::Format(static_cast<double>(amount)));
        t->SetColor(gold ? kGoldColor : kDiamondColor);
    }
    if (engine::UiImage* image = host->popupIcon.Get()) {
        // An icon name that finds no sprite leaves the image with its previous one.
        if (std::shared_ptr<engine::Sprite> sprite = engine::FindUiSprite(icon))
            image->SetSprite(std::move(sprite));
    }
    engine::RectTransform* holder = host->popupVideoHolder.Get();
    engine::Button* claim = host->popupClaim.Get();
    if (holder == nullptr || claim == nullptr) return;
    // The video button grows first; the single claim joins it only after that, so the video is offered first.
    engine::Transform& video = holder->GetTransform();
    engine::Transform& single = claim->GetTransform();
    // Tweens left from an earlier opening must stop before the start values are set, or they would
    // go on writing over them.
    engine::Tweens().KillTarget(video);
    engine::Tweens().KillTarget(single);
    const glm::vec3 v = video.LocalPosition();
    const glm::vec3 c = single.LocalPosition();
    // Both buttons start in the centre at scale zero; their own y and z are kept, so the layout's
    // height still applies.
    video.SetLocalPosition({0.0f, v.y, v.z});
    single.SetLocalPosition({0.0f, c.y, c.z});
    single.SetLocalScale(glm::vec3(0.0f));
    video.SetLocalScale(glm::vec3(0.0f));
    // The completion captures handles, not the references above, because the panel may be
    // destroyed while the button grows. A destroyed widget then reads as null and the second stage
    // is skipped.
    engine::Tweens()
        .ScaleTo(video, glm::vec3(1.0f), kVideoGrowSeconds)
        .OnComplete([holder = host->popupVideoHolder, claimButton = host->popupClaim] {
            engine::RectTransform* h = holder.Get();
            engine::Button* b = claimButton.Get();
            if (h == nullptr || b == nullptr) return;
            engine::Transform& vt = h->GetTransform();
            engine::Transform& ct = b->GetTransform();
            const glm::vec3 vp = vt.LocalPosition();
            const glm::vec3 cp = ct.LocalPosition();
            // From the shared centre the video button moves to +kSpreadX and the single claim to
            // -kSpreadX, while the claim grows to full size.
            engine::Tweens().LocalMoveTo(vt, {kSpreadX, vp.y, vp.z}, kSpreadSeconds);
            engine::Tweens().LocalMoveTo(ct, {-kSpreadX, cp.y, cp.z}, kSpreadSeconds);
            engine::Tweens().ScaleTo(ct, glm::vec3(1.0f), kSpreadSeconds);
        });
}

// Both conditions are needed: the flag drops as soon as Close begins, and the view must really be
// on screen. Taps and video completions test this before acting.
bool DailyMissionMediator::Showing() const {
    const auto* view = dynamic_cast<const PanelView*>(ViewComponent());
    return open_ && view != nullptr && view->IsShown();
}

void DailyMissionMediator::RefreshSprites() {
    if (DailyMissionViewHost* host = Host()) RefreshPlaceholderSprites(host->GetGameObject());
}

// Reads the pop-up's own active flag, so it says nothing about whether the panel around it is
// visible.
bool DailyMissionMediator::IsPopupShown() const {
    DailyMissionViewHost* host = Host();
    return host != nullptr && host->popup.Get() != nullptr && host->popup.Get()->GetGameObject().ActiveSelf();
}

// World position handed to the reward animation as its starting point; the origin when there is no
// host.
glm::vec3 DailyMissionMediator::HolderPosition() const {
    DailyMissionViewHost* host = Host();
    return host != nullptr ? host->GetTransform().Position() : glm::vec3(0.0f);
}

// The payment comes before HidePopup, which sets popupId_ to 0. The pop-up closes whether or not
// PayReward paid, so a mission claimed meanwhile does not leave it stuck open.
void DailyMissionMediator::ClaimSingle() {
    if (!Showing() || !IsPopupShown()) return;
    DailyMissionService::Instance().PayReward(popupId_, 1, HolderPosition());
    HidePopup();
    AdService::Instance().RemoveNative();
}

void DailyMissionMediator::ClaimTripleByVideo() {
    if (!Showing() || !IsPopupShown()) return;
    // The pop-up stays open after this toast, so the player can still take the single reward.
    if (!AdService::Instance().IsLoaded(GlobalState::AdVideoId, kVideoScene)) {
        Toast(LocalizedTexts::NoVideoAvailable);
        return;
    }
    // Copied now because popupId_ may change while the video plays; the completion compares the
    // two. A reward of 200 gold pays 600 here.
    const int id = popupId_;
    AdService::Instance().ShowVideo(GlobalState::AdVideoId, kVideoScene, [this, id](bool rewarded) {
        // Closed early, after the panel or pop-up closed, or for another mission's pop-up: nothing. PayReward
        // pays only a done mission, so a repeated completion pays nothing either.
        if (!rewarded || !Showing() || !IsPopupShown() || popupId_ != id) return;
        DailyMissionService::Instance().PayReward(id, 3, HolderPosition());
        HidePopup();
        AdService::Instance().RemoveNative();
    });
}

// Claims the all-done mission straight from its row, without the pop-up and with multiplier 1. An
// ordinary mission's row returns at the final-flag test.
void DailyMissionMediator::ClaimFinalByVideo(int row) {
    const std::vector<DailyMissionData>& missions = DailyMissionService::Instance().GetMissions();
    if (!Showing() || row < 0 || row >= static_cast<int>(missions.size())) return;
    const DailyMissionData& m = missions[static_cast<std::size_t>(row)];
    if (m.final == 0 || m.status != static_cast<int>(MissionStatus::Done)) return;
    if (!AdService::Instance().IsLoaded(GlobalState::AdVideoId, kVideoScene)) {
        Toast(LocalizedTexts::NoVideoAvailable);
        return;
    }
    // The id is captured instead of the record reference, as the list may change before the video
    // ends. PayReward then looks the record up again and refuses it unless it is still done.
    const int id = m.id;
    AdService::Instance().ShowVideo(GlobalState::AdVideoId, kVideoScene, [this, id, row](bool rewarded) {
        if (!rewarded || !Showing()) return;
        DailyMissionViewHost* host = Host();
        // The button is fetched again through the host after the video, since the widgets may be
        // gone by then; the animation then starts from the origin and the reward is still paid.
        engine::Button* b =
            host != nullptr ? host->videoButtons[static_cast<std::size_t>(row)].Get() : nullptr;
        DailyMissionService::Instance().PayReward(
            id, 1, b != nullptr ? b->GetTransform().Position() : glm::vec3(0.0f));
    });
}

// Stops the button animations before hiding, so they do not run on under a closed pop-up. Id 0
// means no mission: ids in an accepted save start at 1.
void DailyMissionMediator::HidePopup() {
    DailyMissionViewHost* host = Host();
    if (host == nullptr) return;
    if (engine::RectTransform* holder = host->popupVideoHolder.Get())
        engine::Tweens().KillTarget(holder->GetTransform());
    if (engine::Button* claim = host->popupClaim.Get()) engine::Tweens().KillTarget(claim->GetTransform());
    Show(host->popup.Get(), false);
    popupId_ = 0;
}

// The flag drops first, so a video that ends after closing fails Showing() and pays nothing. The
// cancelled timer is replaced by the Refresh of the next opening.
void DailyMissionMediator::Close() {
    open_ = false;
    timer_.Cancel();
    HidePopup();
    PanelService::Instance().HidePanel(DailyMissionView::kTypeName);
}

}  // namespace game
