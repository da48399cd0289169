#include "examples/enemies/enemies_showcase.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "battle/enemies/service/enemy_service.h"
#include "battle/enemies/types/grenade_enemy_unit.h"
#include "battle/enemies/types/marksman_enemy_unit.h"
#include "battle/enemies/types/shield_enemy_unit.h"
#include "battle/enemies/unit/enemy_unit.h"
#include "battle/flow/guidance/tutorial_view.h"
#include "battle/flow/hud/battle_hud_view.h"
#include "battle/scene/scene_service.h"
#include "core/app/loading_command.h"
#include "core/assets/asset_bundle_info.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/panel_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"

namespace enemies_example {

namespace {

constexpr float kRowDistance = 14.0f;   // metres from the player's spawn to the soldiers' row
constexpr float kRowSpacing = 0.9f;     // metres between two soldiers
constexpr float kHeliDistance = 30.0f;  // the helicopter hovers further back ...
constexpr float kHeliHeight = 7.5f;     // ... and this high above the ground
constexpr float kCameraAhead = 2.0f;    // the stage camera stands this far in front of the spawn ...
constexpr float kCameraHeight = 1.9f;   // ... at about eye height
constexpr float kCameraPitch = 5.0f;    // degrees down: the row and the helicopter fill the screen's middle
constexpr float kCameraDepth = 2.0f;    // drawn over the battle's world and hands cameras
constexpr int kUiLayer = 5;             // the panels' layer: their own cameras draw it
constexpr int kHandsLayer = 18;         // the player's gun in hand, drawn by the hands camera
constexpr float kSoldierTurn = -35.0f;  // degrees off facing the player: the guns show in profile
constexpr float kHeliTurn = 30.0f;      // and the helicopter's tail boom shows beside its body
constexpr float kLaserLength = 9.0f;    // metres of laser in front of the marksman
constexpr float kSoldierMiddle = 1.0f;  // the height of a soldier's chest
constexpr float kSoldierTop = 2.0f;     // the label's height above a soldier's feet (every other one
constexpr float kLabelStagger = 0.45f;  // this much higher, so that neighbouring names never overlap)
constexpr float kHeliMiddle = 1.0f;     // the fuselage above the helicopter's root
constexpr float kHeliTop = 3.2f;        // the label's height above the helicopter's root
constexpr int kCanvasOrder = 40;        // above the level, below the battle panels' pop-ups
constexpr float kLabelWidth = 136.0f;   // reference pixels
constexpr float kLabelHeight = 40.0f;
constexpr int kLabelFontSize = 28;  // reference pixels (1080 wide)

bool IsHeli(const ShowcaseModel& model) {
    return model.templateName == kShowcaseModels.back().templateName;
}

// One model on the stage and its label.
struct Placed {
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::RectTransform> label;
    glm::vec2 labelAt{-1.0f};  // the label's last screen position (pixels, origin bottom left)
};

class Showcase {
public:
    Showcase(EnemiesShowcaseOptions options, const engine::Runtime& runtime)
        : options_(options), runtime_(runtime) {}
    ~Showcase() {
        for (Placed& placed : placed_) {
            if (engine::GameObject* go = placed.root.Get()) engine::Destroy(go);
        }
        if (engine::GameObject* canvas = canvas_.Get()) engine::Destroy(canvas);
        if (engine::GameObject* camera = camera_.Get()) engine::Destroy(camera);
    }
    Showcase(const Showcase&) = delete;
    Showcase& operator=(const Showcase&) = delete;

    // The enemy load step: the models come instead of the level's waves, and the load ends once they stand.
    void Load() {
        // No tutorial battle either: its overlay would cover the stage with its lesson.
        if (game::PanelService::HasInstance())
            game::PanelService::Instance().HidePanel(game::TutorialView::kTypeName);
        arrived_ = 0;
        for (std::size_t i = 0; i < kShowcaseModels.size(); ++i) {
            const std::string path =
                fmt::format(game::EnemyService::kEnemyTemplatePathFormat, kShowcaseModels[i].templateName);
            game::AssetBundleManager::Instance().Load(path, [this, i, path](game::AssetBundleInfo* info) {
                engine::GameObject* go = info != nullptr ? info->InstantiateActive(true) : nullptr;
                if (go == nullptr) engine::Log::Warn("enemies example: '{}' did not load", path);
                placed_[i].root = go;
                if (++arrived_ == static_cast<int>(kShowcaseModels.size())) Stand();
            });
        }
    }

    void LateUpdate() {
        if (!standing_) return;
        HideHud();
        const engine::Camera* camera = camera_ ? camera_->GetComponent<engine::Camera>() : nullptr;
        const engine::Canvas* canvas = canvas_ ? canvas_->GetComponent<engine::Canvas>() : nullptr;
        if (camera == nullptr || canvas == nullptr) return;
        const float scale = canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            const engine::GameObject* root = placed_[i].root.Get();
            engine::RectTransform* label = placed_[i].label.Get();
            if (root == nullptr || label == nullptr) continue;
            const float top =
                IsHeli(kShowcaseModels[i]) ? kHeliTop : kSoldierTop + (i % 2 == 1 ? kLabelStagger : 0.0f);
            const glm::vec3 s =
                camera->WorldToScreenPoint(root->GetTransform().Position() + glm::vec3(0, top, 0));
            const glm::vec2 at(s.x, s.y);
            // Moved only when the camera did: an idle frame touches no layout.
            if (glm::all(glm::lessThan(glm::abs(at - placed_[i].labelAt), glm::vec2(0.5f)))) continue;
            placed_[i].labelAt = at;
            label->GetGameObject().SetActive(s.z > 0.0f);
            label->SetAnchoredPosition(at / scale);
        }
    }

    void EndOfFrame() {
        ++frame_;
        const bool due = options_.reportFrame > 0 ? frame_ == options_.reportFrame : frame_ % 120 == 0;
        if (due) Report();
    }

private:
    // The stage is for looking at: the battle HUD (its pads, bars and level banner) would hide parts of it.
    void HideHud() {
        if (hudHidden_ || !game::PanelService::HasInstance()) return;
        const auto* hud = game::PanelService::Instance().Find<game::BattleHudView>();
        if (hud == nullptr || !hud->IsShown()) return;
        game::PanelService::Instance().HidePanel(game::BattleHudView::kTypeName);
        hudHidden_ = true;
    }

    void Stand() {
        const game::SceneAreaData& area = game::SceneService::Instance().GetCurrentArea();
        glm::vec3 origin{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        float yaw = 0.0f;
        if (const game::PlayerSpawnPoint* spawn = area.playerStartPoint.Get()) {
            origin = spawn->GetTransform().Position();
            forward = spawn->GetTransform().Forward();
            forward.y = 0.0f;
            forward = glm::length(forward) > 0.001f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
            yaw = glm::degrees(std::atan2(forward.x, forward.z));
        } else {
            engine::Log::Warn(
                "enemies example: the level has no player spawn; the models stand at the origin");
        }
        const glm::vec3 right(forward.z, 0.0f, -forward.x);
        const float facePlayer = yaw + 180.0f;
        const int soldiers = static_cast<int>(kShowcaseModels.size()) - 1;
        for (int i = 0; i < static_cast<int>(kShowcaseModels.size()); ++i) {
            engine::GameObject* go = placed_[static_cast<std::size_t>(i)].root.Get();
            if (go == nullptr) continue;
            const bool heli = i == soldiers;
            const float side =
                heli ? 0.0f : (static_cast<float>(i) - 0.5f * static_cast<float>(soldiers - 1)) * kRowSpacing;
            const glm::vec3 at = origin + (heli ? kHeliDistance : kRowDistance) * forward + side * right +
                                 glm::vec3(0.0f, heli ? kHeliHeight : 0.0f, 0.0f);
            go->GetTransform().SetPosition(at);
            go->GetTransform().SetEulerAngles({0.0f, facePlayer + (heli ? kHeliTurn : kSoldierTurn), 0.0f});
            Pose(*go);
        }
        BuildCamera(origin + kCameraAhead * forward + glm::vec3(0.0f, kCameraHeight, 0.0f), yaw);
        BuildLabels();
        standing_ = true;
        engine::Log::Info("enemies example: {} models stand in '{}'", kShowcaseModels.size(),
                          game::SceneService::GetActiveSceneName());
        game::Facade::Instance().SendNotification(game::AppNotification::LoadEnemyFinish);
    }

    // Each model's typical pose: the shield in front, the bomb in the throwing hand, the laser on.
    static void Pose(engine::GameObject& go) {
        // The soldiers stand in their firing stance instead of walking on the spot.
        if (auto* unit = go.GetComponent<game::EnemyUnit>();
            unit != nullptr && unit->Animator.Get() != nullptr) {
            unit->SetAnimInt(game::EnemyUnit::kAnimState, static_cast<int>(game::EnemyStateKind::Attack));
            unit->SetAnimFloat(game::EnemyUnit::kFireRate, 0.0f);
            unit->PlayAnim(game::EnemyUnit::kFireState);
        }
        if (auto* shield = go.GetComponent<game::ShieldEnemyUnit>()) {
            if (engine::GameObject* held = shield->HeldShield.Get()) held->SetActive(true);
            if (engine::GameObject* loose = shield->LooseShield.Get()) loose->SetActive(false);
        }
        if (auto* grenadier = go.GetComponent<game::GrenadeEnemyUnit>()) grenadier->ShowCarriedBomb(true);
        if (auto* marksman = go.GetComponent<game::MarksmanEnemyUnit>()) {
            marksman->ShowLaser(true);
            const engine::Transform* origin = marksman->LaserOrigin.Get();
            if (engine::LineRenderer* line = marksman->LaserLine.Get();
                line != nullptr && origin != nullptr) {
                line->SetPositionCount(2);
                line->SetPosition(0, origin->Position());
                line->SetPosition(1, origin->Position() + kLaserLength * go.GetTransform().Forward());
            }
        }
    }

    // The stage camera: in front of the player, so that neither his body nor his gun hides the row.
    void BuildCamera(const glm::vec3& at, float yaw) {
        engine::GameObject& go = engine::GameObject::Create("EnemiesExampleCamera");
        go.GetTransform().SetPosition(at);
        go.GetTransform().SetEulerAngles({kCameraPitch, yaw, 0.0f});
        auto& camera = go.AddComponent<engine::Camera>();
        camera.fieldOfView = 60.0f;
        camera.nearClipPlane = 0.1f;
        camera.farClipPlane = 400.0f;
        camera.depth = kCameraDepth;
        camera.cullingMask = engine::Camera::kEverything & ~(1u << kUiLayer) & ~(1u << kHandsLayer);
        camera.backgroundColor = {0.55f, 0.7f, 0.85f, 1.0f};
        camera_ = &go;
    }

    void BuildLabels() {
        engine::GameObject& root = engine::GameObject::Create("EnemiesExampleLabels");
        engine::RectTransform::Require(root);
        root.AddComponent<engine::Canvas>().SetSortingOrder(kCanvasOrder);
        engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {engine::kReferenceWidth, engine::kReferenceHeight};
        canvas_ = &root;
        for (std::size_t i = 0; i < kShowcaseModels.size(); ++i) {
            engine::GameObject& go =
                engine::GameObject::Create(std::string(kShowcaseModels[i].label), &root.GetTransform());
            engine::RectTransform& rect = engine::RectTransform::Require(go);
            rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            rect.SetPivot({0.5f, 0.0f});
            rect.SetSizeDelta({kLabelWidth, kLabelHeight});
            // A dark plate under the name keeps it legible on the bright sky and the containers.
            go.AddComponent<engine::UiImage>().SetColor({0.05f, 0.06f, 0.08f, 0.6f});
            engine::GameObject& name = engine::GameObject::Create("Name", &go.GetTransform());
            engine::RectTransform::Require(name).Stretch();
            engine::Text& text = name.AddComponent<engine::Text>();
            text.SetFontSize(kLabelFontSize);
            text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            text.SetAlignment(engine::TextAnchor::MiddleCenter);
            text.SetText(std::string(kShowcaseModels[i].label));
            placed_[i].label = &rect;
        }
    }

    // Where each model is on the screen: pixels with the origin at the top left, its middle and the height
    // of its body there.
    void Report() {
        if (!standing_) {
            engine::Log::Info("enemies example: not standing yet (frame {})", frame_);
            return;
        }
        const engine::Camera* camera = camera_ ? camera_->GetComponent<engine::Camera>() : nullptr;
        if (camera == nullptr) return;
        const float height = static_cast<float>(runtime_.ScreenHeight());
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            const engine::GameObject* go = placed_[i].root.Get();
            if (go == nullptr) {
                engine::Log::Info("enemies example: {} missing", kShowcaseModels[i].templateName);
                continue;
            }
            const bool heli = IsHeli(kShowcaseModels[i]);
            const glm::vec3 feet = go->GetTransform().Position();
            const glm::vec3 middle =
                camera->WorldToScreenPoint(feet + glm::vec3(0, heli ? kHeliMiddle : kSoldierMiddle, 0));
            const glm::vec3 bottom = camera->WorldToScreenPoint(feet);
            const glm::vec3 top = camera->WorldToScreenPoint(feet + glm::vec3(0, kSoldierTop, 0));
            engine::Log::Info("enemies example: {} {:.1f} {:.1f} {:.1f}", kShowcaseModels[i].templateName,
                              middle.x, height - 1.0f - middle.y, std::abs(top.y - bottom.y));
        }
    }

    EnemiesShowcaseOptions options_;
    const engine::Runtime& runtime_;
    std::array<Placed, kShowcaseModels.size()> placed_{};
    engine::Handle<engine::GameObject> canvas_;
    engine::Handle<engine::GameObject> camera_;
    int arrived_ = 0;
    bool standing_ = false;
    bool hudHidden_ = false;
    std::int64_t frame_ = 0;
};

}  // namespace

std::vector<std::shared_ptr<void>> InstallEnemiesShowcase(engine::Runtime& runtime,
                                                          EnemiesShowcaseOptions options) {
    auto showcase = std::make_shared<Showcase>(options, runtime);
    std::vector<std::shared_ptr<void>> tokens;
    std::function<void()> load = std::move(game::LoadingCommand::Steps().loadLevelEnemies);
    game::LoadingCommand::Steps().loadLevelEnemies = [showcase] { showcase->Load(); };
    tokens.push_back(std::shared_ptr<void>(
        nullptr, [load](void*) { game::LoadingCommand::Steps().loadLevelEnemies = load; }));
    tokens.push_back(runtime.AddHook(engine::FramePhase::LateUpdate, [showcase] { showcase->LateUpdate(); }));
    tokens.push_back(runtime.AddHook(engine::FramePhase::EndOfFrame, [showcase] { showcase->EndOfFrame(); }));
    tokens.push_back(showcase);
    return tokens;
}

}  // namespace enemies_example
