// battle/flow/skills/battle_skill_view.h: the battle-start skill pop-up ("SkillView.ui_window_skillview", UI
// layer 80). The player's first arrival in cover opens it with BattleSkillShow when the battle offers a
// skill: two offers (15 s of invincibility, unlimited ammunition), each paid with a video, and a give-up.
// However it closes, the HUD gets the level tip and the native ad is removed.
//   auto token = game::BindBattleSkillPopup();  // after the facade exists: opens the pop-up on its notice
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "battle/flow/skills/battle_skill_service.h"
#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"

namespace game {

class BattleSkillViewHost final : public engine::ComponentBase<BattleSkillViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BattleSkillViewHost"; }

    engine::Handle<engine::Text> invincibleName;          // "invincibleName": text 97
    engine::Handle<engine::Button> invincibleVideo;       // "invincibleVideo": paid with a video
    engine::Handle<engine::Text> invincibleVideoCaption;  // "invincibleVideoCaption": text 100
    engine::Handle<engine::Button> invincibleFree;        // "invincibleFree": the free variant
    engine::Handle<engine::Text> invincibleFreeCaption;   // "invincibleFreeCaption": text 99
    engine::Handle<engine::Text> ammoName;                // "ammoName": text 98
    engine::Handle<engine::Button> ammoVideo;             // "ammoVideo"
    engine::Handle<engine::Text> ammoVideoCaption;        // "ammoVideoCaption": text 100
    engine::Handle<engine::Button> ammoFree;              // "ammoFree"
    engine::Handle<engine::Text> ammoFreeCaption;         // "ammoFreeCaption": text 99
    engine::Handle<engine::Button> giveUpButton;          // "giveUpButton"
    engine::Handle<engine::Text> giveUpCaption;           // "giveUpCaption": text 101
    engine::Handle<engine::Text> underline;               // "underline": "_" under the give-up label

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class BattleSkillMediator final : public Mediator {
public:
    static constexpr const char* kName = "BattleSkillMediator";
    static constexpr std::string_view kClickSound = "ui_sound_Rp_button";
    static constexpr const char* kReviveVideoScene = "reward_vorn_revive";
    explicit BattleSkillMediator(IPanelView* view) : Mediator(kName, view) {}

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    // BattleSkillShow: the two video offers shown, their free variants hidden, the texts and the underline.
    void ShowOffers();
    // An offer's video button; the free variants apply at once.
    void OnOffer(BattleSkill skill);
    void OnFreeOffer(BattleSkill skill);
    void GiveUp();
    // The panel went away (give-up, an applied skill, the battle's end): the HUD's level tip, no native ad.
    void OnHidden();

    [[nodiscard]] BattleSkillViewHost* Host() const;
    // The underline's text for a label width: "_" round(width / "_" width) times, at least once.
    [[nodiscard]] static std::string UnderlineFor(float labelWidth, float underscoreWidth);

private:
    void FitUnderline() const;
};

class BattleSkillView final : public BasicPanelView<BattleSkillViewHost, BattleSkillMediator> {
public:
    static constexpr const char* kTypeName = "BattleSkillView";
    explicit BattleSkillView(PanelConfig config) : BasicPanelView(std::move(config)) {}
    void OnHide(PanelCallback callback) override;
};

void RegisterBattleSkillViewHost();
// Points the pop-up's row of the panel table at these classes (before the panels register).
void InstallBattleSkillPanel();
// Opens the pop-up on BattleSkillShow, draws the battle's offer at GameStart when nobody has yet, and gives
// the skills the player's effects and trial flag. The token undoes it.
[[nodiscard]] std::shared_ptr<void> BindBattleSkillPopup();
// The give-up button's centre on the screen (pixels, origin bottom-left) while the pop-up is up, else
// nullopt; the autoplay bot taps it.
[[nodiscard]] std::optional<glm::vec2> BattleSkillGiveUpPoint();

}  // namespace game
