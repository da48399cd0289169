#include "meta/missions/daily_mission_view.h"

#include <nlohmann/json.hpp>

#include "core/data/big_number_format.h"
#include "core/data/language_service.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/component_registry.h"
#include "engine/time/time.h"
#include "meta/common/text_format.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/missions/mission_notifications.h"

namespace game {

namespace {

constexpr int kFirstMissionText = 72;  // texts 72..77 describe missions 1..6 with their target
constexpr int kResetText = 79;
constexpr int kClaimText = 13;

template <class T, std::size_t N>
void ReadRefs(const nlohmann::json& props, const char* key, std::array<engine::Handle<T>, N>& out,
              const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < N && i < it->size(); ++i)
        if ((*it)[i].is_string()) out[i] = ctx.ResolveComponent<T>((*it)[i].get<std::string>());
}

void Show(engine::Component* c, bool on) {
    if (c != nullptr && c->GetGameObject().ActiveSelf() != on) c->GetGameObject().SetActive(on);
}

std::string TextOf(int id) {
    const std::unique_ptr<Language> language = LanguageService::Instance().GetLanguage();
    return language != nullptr ? language->GetText(id) : std::string();
}

std::string HoursMinutesSeconds(int seconds) {
    seconds = std::max(seconds, 0);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

}  // namespace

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
}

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
    }
}

void RegisterDailyMissionViewHost() {
    engine::ComponentRegistry::Instance().Register<DailyMissionViewHost>("DailyMissionViewHost");
}

void InstallDailyMissionPanel() {
    SetPanelClasses(DailyMissionView::kTypeName, &MakePanel<DailyMissionView>, &RegisterDailyMissionViewHost);
}

DailyMissionViewHost* DailyMissionMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<DailyMissionViewHost>() : nullptr;
}

std::vector<std::string> DailyMissionMediator::ListNotificationInterests() {
    return {RegistEvent(std::string(UiNotification::DailyMissionInit), [this](INotification&) { Refresh(); }),
            RegistEvent(std::string(MissionNotification::DailyMissionRefresh),
                        [this](INotification&) { Refresh(); })};
}

void DailyMissionMediator::OnRegister() {
    DailyMissionViewHost* host = Host();
    if (host == nullptr) return;
    if (engine::Button* b = host->close.Get())
        UiExtensions::AddClickWithSound(
            *b,
            [this] {
                timer_.Cancel();
                PanelService::Instance().HidePanel(DailyMissionView::kTypeName);
            },
            "ui_sound_Rp_viewClose");
    if (engine::Text* t = host->title.Get()) t->SetText(TextOf(78));
    for (int i = 0; i < DailyMissionViewHost::kRows; ++i) {
        if (engine::Text* t = host->claimLabels[i].Get()) t->SetText(TextOf(kClaimText));
        if (engine::Button* b = host->claimButtons[i].Get())
            UiExtensions::AddClickWithSound(
                *b, [this, i] { Claim(i); }, "ui_sound_Rp_button");
    }
}

void DailyMissionMediator::Refresh() {
    DailyMissionViewHost* host = Host();
    if (host == nullptr) return;
    const std::vector<DailyMissionData>& missions = DailyMissionService::Instance().GetMissions();
    for (int i = 0; i < DailyMissionViewHost::kRows; ++i) {
        const bool has = i < static_cast<int>(missions.size());
        const DailyMissionData m = has ? missions[static_cast<std::size_t>(i)] : DailyMissionData{};
        if (engine::Text* t = host->texts[i].Get())
            t->SetText(has ? FormatText(TextOf(kFirstMissionText + i), std::to_string(m.target)) : "");
        if (engine::Text* t = host->progress[i].Get())
            t->SetText(has ? std::to_string(std::min(m.count, m.target)) + "/" + std::to_string(m.target)
                           : "");
        const bool gold = m.gold > 0;
        if (engine::Text* t = host->rewards[i].Get())
            t->SetText(gold ? BigNumberFormat::Format(static_cast<double>(m.gold))
                            : std::to_string(m.diamonds));
        Show(host->goldIcons[i].Get(), has && gold);
        Show(host->diamondIcons[i].Get(), has && !gold);
        // TODO: the all-done mission pays by rewarded video only, and every done mission offers a ×3 video,
        // once the video flow reaches the menu panels.
        Show(host->claimButtons[i].Get(),
             has && m.final == 0 && m.status == static_cast<int>(MissionStatus::Done));
        Show(host->claimed[i].Get(), has && m.status == static_cast<int>(MissionStatus::Claimed));
    }
    ShowResetTime();
    if (!timer_.IsValid() || timer_.IsDone())
        timer_ = engine::Timers().Repeat(1.0f, [this] { ShowResetTime(); });
}

void DailyMissionMediator::ShowResetTime() {
    DailyMissionViewHost* host = Host();
    if (host == nullptr || host->resetText.Get() == nullptr) return;
    host->resetText.Get()->SetText(TextOf(kResetText) +
                                   HoursMinutesSeconds(DailyMissionService::Instance().GetSecondsToReset()));
}

void DailyMissionMediator::Claim(int row) {
    const std::vector<DailyMissionData>& missions = DailyMissionService::Instance().GetMissions();
    if (row < 0 || row >= static_cast<int>(missions.size())) return;
    DailyMissionViewHost* host = Host();
    engine::Button* button =
        host != nullptr ? host->claimButtons[static_cast<std::size_t>(row)].Get() : nullptr;
    const glm::vec3 at = button != nullptr ? button->GetTransform().Position() : glm::vec3(0.0f);
    DailyMissionService::Instance().PayReward(missions[static_cast<std::size_t>(row)].id, 1, at);
    Refresh();
}

}  // namespace game
