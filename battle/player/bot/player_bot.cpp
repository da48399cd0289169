#include "battle/player/bot/player_bot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/player/bot/bot_boss_targets.h"
#include "battle/player/camera/battle_camera_rig.h"
#include "battle/player/camera/camera_input.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/player_markers.h"
#include "battle/player/service/player_service.h"
#include "core/framework/facade.h"
#include "core/framework/mediator.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"

namespace game {

namespace {

constexpr int kPointerId = 0;
constexpr float kDragThresholdPixels = 11.0f;  // just past the event system's drag threshold
constexpr int kBlockedFramesBeforeHead = 30;   // on the chest, hidden: try the head
constexpr int kBlockedFramesBeforeMove = 60;   // head hidden too: try the other cover
constexpr float kOnTargetDegrees = 0.6f;       // close enough to count the aim as settled
constexpr int kSniperSettleFrames = 12;        // frames in the scope, on the target, before the release
constexpr int kAfterReleaseFrames = 6;
constexpr int kAfterButtonFrames = 20;

// The angles (degrees, right and up positive) from the camera's forward to a world point.
glm::vec2 AimError(const engine::Camera& camera, const glm::vec3& point) {
    const engine::Transform& t = camera.GetTransform();
    const glm::vec3 local = glm::inverse(t.Rotation()) * (point - t.Position());
    const float yaw = glm::degrees(std::atan2(local.x, local.z));
    const float pitch = glm::degrees(std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)));
    return {yaw, pitch};
}

class BotCoverHintMediator final : public Mediator {
public:
    static constexpr const char* kName = "PlayerBotCoverHint";
    explicit BotCoverHintMediator(PlayerBot& bot) : Mediator(kName, nullptr), bot_(bot) {}
    std::vector<std::string> ListNotificationInterests() override {
        return {RegistEvent(std::string(PlayerNotification::BattleHudCoverHint),
                            [this](INotification&) { bot_.OnCoverHint(); })};
    }

private:
    PlayerBot& bot_;
};

}  // namespace

PlayerBot::PlayerBot(PlayerBotOptions options) : options_(std::move(options)) {
    if (!options_.controls) options_.controls = MakeStandInBotControls();
    targets_.reserve(64);
}

PlayerBot::~PlayerBot() = default;

void PlayerBot::OnCoverHint() {
    coverHint_ = true;
}

void PlayerBot::Press(engine::Input& input, glm::vec2 at) {
    pointer_ = at;
    pressing_ = true;
    pressedFrames_ = 0;
    input.Inject({.pointerId = kPointerId, .phase = engine::PointerPhase::Down, .position = at});
}

void PlayerBot::Release(engine::Input& input) {
    if (!pressing_) return;
    pressing_ = false;
    input.Inject({.pointerId = kPointerId, .phase = engine::PointerPhase::Up, .position = pointer_});
    cooldownFrames_ = kAfterReleaseFrames;
}

bool PlayerBot::Tap(engine::Input& input, BotButton button) {
    const std::optional<glm::vec2> at = options_.controls->ButtonPoint(button);
    if (!at) return false;
    input.InjectTap(*at, kPointerId);
    cooldownFrames_ = kAfterButtonFrames;
    return true;
}

const BotTarget* PlayerBot::CurrentTarget() const {
    for (const BotTarget& t : targets_)
        if (t.id == targetId_) return &t;
    return nullptr;
}

void PlayerBot::ChooseTarget() {
    const PlayerUnit* unit = PlayerService::Instance().GetPlayerUnit();
    if (unit == nullptr) return;
    const PlayerCoverPoint* cover = unit->CoverPoint.Get();
    const std::optional<glm::vec3> coverAt =
        cover != nullptr ? std::optional<glm::vec3>(cover->GetTransform().Position()) : std::nullopt;
    if (const BotTarget* urgent = UrgentBossTarget(targets_, coverAt)) {
        if (urgent->id != targetId_) {
            targetId_ = urgent->id;
            aimAtHead_ = false;
            blockedFrames_ = 0;
        }
        return;
    }
    if (CurrentTarget() != nullptr) return;
    const glm::vec3 from = unit->GetTransform().Position();
    const BotTarget* best = nullptr;
    float bestDistance = 0.0f;
    for (const BotTarget& t : targets_) {
        const float d = glm::distance(from, t.chest);
        // Ties keep the source's order, so the choice never depends on float noise between runs.
        if (best == nullptr || d < bestDistance) {
            best = &t;
            bestDistance = d;
        }
    }
    targetId_ = best != nullptr ? best->id : -1;
    aimAtHead_ = false;
    blockedFrames_ = 0;
}

void PlayerBot::Tick(engine::Input& input, glm::vec2 screenSize) {
    ++frame_;
    PlayerService& player = PlayerService::Instance();
    PlayerUnit* unit = player.GetPlayerUnit();
    if (unit == nullptr || !player.HasData() || !options_.targets) return;
    targets_.clear();
    options_.targets->CollectTargets(targets_);

    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    const PlayerStateKind state = player.AnimState();
    if (state == PlayerStateKind::Death || state == PlayerStateKind::None) {
        Release(input);
        return;
    }
    if (IsBusyState(state) || unit->IsReloading) {
        Release(input);
        return;
    }
    // The HUD's hint to change cover comes first: let go, then tap Cover.
    if (coverHint_) {
        if (pressing_) {
            Release(input);
        } else if (Tap(input, BotButton::Cover)) {
            coverHint_ = false;
        }
        return;
    }
    // A change of target (a kill) or no target left ends the press.
    const int previous = targetId_;
    ChooseTarget();
    const BotTarget* target = CurrentTarget();
    if (target == nullptr || (pressing_ && targetId_ != previous)) {
        Release(input);
        return;
    }

    const float distance = glm::distance(unit->GetTransform().Position(), target->chest);
    // The scope only once the second weapon is there to switch to (the Gun button shows).
    const bool wantSniper = WantsScope(*target, distance, options_.sniperRange);
    if (wantSniper != player.IsSniperGun() && options_.controls->ButtonPoint(BotButton::Gun)) {
        if (pressing_) {
            Release(input);
        } else if (state == PlayerStateKind::InCover) {
            Tap(input, BotButton::Gun);
        }
        return;
    }
    if (player.Loadout().IsAmmoEmpty()) {  // the release reloads
        Release(input);
        return;
    }
    if (!pressing_) {
        if (state != PlayerStateKind::InCover) return;
        if (const std::optional<glm::vec2> at = options_.controls->FirePadPoint()) Press(input, *at);
        return;
    }

    ++pressedFrames_;
    CameraService& cameras = CameraService::Instance();
    const engine::Camera* camera = cameras.GetMainCamera();
    const BattleCameraRig* rig = cameras.GetRig();
    const engine::World* world = engine::World::Current();
    if (camera == nullptr || rig == nullptr || world == nullptr) return;

    const glm::vec3 aimPoint = aimAtHead_ ? target->head : target->chest;
    const glm::vec2 error = AimError(*camera, aimPoint);
    const bool scoped = player.IsSniperGun() && rig->GetState() == RigState::Aim;
    const float dragSpeed = scoped ? rig->GetScopeDragSpeed() : rig->GetNormalDragSpeed();
    const float step = std::max(world->Time().unscaledDeltaSeconds, 1e-4f);
    // Degrees one screen pixel turns the rig at this frame's step.
    const float degreesPerPixel =
        PointerAxis({1.0f, 0.0f}, static_cast<int>(screenSize.x)).x * dragSpeed * step;
    glm::vec2 move = degreesPerPixel > 0.0f ? error * options_.aimGain / degreesPerPixel : glm::vec2(0.0f);
    const float length = glm::length(move);
    if (length > options_.maxDragPixels) move *= options_.maxDragPixels / length;
    if (pressedFrames_ == 1) {
        // The first step crosses the drag threshold, so the pad hears a drag from now on.
        move = length > kDragThresholdPixels
                   ? move
                   : glm::vec2(error.x >= 0.0f ? 1.0f : -1.0f, 0.0f) * kDragThresholdPixels;
    }
    if (!options_.controls->IsOnFirePad(pointer_ + move)) {
        Release(input);  // out of pad: lift, and press again from the pad's point on a later tick
        return;
    }
    pointer_ += move;
    input.Inject({.pointerId = kPointerId, .phase = engine::PointerPhase::Move, .position = pointer_});

    // A shield in front of the chest: go for the head above it.
    if (!aimAtHead_ && player.HasEnemyInSights()) {
        const engine::Collider* seen = player.Aim.collider.Get();
        const EnemyHitbox* box =
            seen != nullptr ? seen->GetGameObject().GetComponent<EnemyHitbox>() : nullptr;
        if (box != nullptr && box->isShield) aimAtHead_ = true;
    }
    // The aim has settled on the point but the probe sees no enemy: something stands in front of it.
    const float errorRadius = glm::length(error);
    if (errorRadius < kOnTargetDegrees && !player.HasEnemyInSights()) {
        ++blockedFrames_;
    } else if (player.HasEnemyInSights()) {
        blockedFrames_ = 0;
    }
    if (!aimAtHead_ && blockedFrames_ > kBlockedFramesBeforeHead) {
        aimAtHead_ = true;
    } else if (aimAtHead_ && blockedFrames_ > kBlockedFramesBeforeMove) {
        blockedFrames_ = 0;
        aimAtHead_ = false;
        coverHint_ = true;  // taken on the tick after the release
        Release(input);
        return;
    }

    // The sniper fires on release: once scoped, settled and on an enemy.
    if (player.IsSniperGun()) {
        if (scoped && state == PlayerStateKind::AimWait && player.HasEnemyInSights() &&
            errorRadius < kOnTargetDegrees) {
            if (++settledFrames_ >= kSniperSettleFrames) {
                settledFrames_ = 0;
                Release(input);
            }
        } else {
            settledFrames_ = 0;
        }
    }
}

std::vector<std::shared_ptr<void>> InstallPlayerBot(engine::Runtime& runtime, PlayerBotOptions options) {
    auto bot = std::make_shared<PlayerBot>(std::move(options));
    std::vector<std::shared_ptr<void>> tokens;
    tokens.push_back(std::shared_ptr<void>(nullptr, [](void*) {
        if (Facade::HasInstance()) Facade::Instance().RemoveMediator(BotCoverHintMediator::kName);
    }));
    // After the frame's game updates, so the bot sees this frame's camera; its events arrive next frame. The
    // hint listener joins on the first frame: the game's facade is made after the installers run.
    tokens.push_back(
        runtime.AddHook(engine::FramePhase::LateUpdate, [bot, &runtime, listening = false]() mutable {
            if (!listening && Facade::HasInstance()) {
                Facade::Instance().RegisterMediator(std::make_shared<BotCoverHintMediator>(*bot));
                listening = true;
            }
            bot->Tick(runtime.GetInput(), {static_cast<float>(runtime.ScreenWidth()),
                                           static_cast<float>(runtime.ScreenHeight())});
        }));
    tokens.push_back(bot);
    return tokens;
}

}  // namespace game
