/*
 * Stages a fixed battle scene around the player and logs where its overlays land on the screen.
 * Fixture runs from two frame hooks: Tick waits for the player to be in cover, then places the
 * dummies and asks for five overlay templates, and the last template to arrive calls Start. Start
 * hands the templates to the services and sets off Refresh, which repeats on a timer, while
 * EndOfFrame counts frames and calls Report when one is due. state_ moves only from Waiting to
 * Loading to Running. The dummies must exist before Start, which uses them without a null check.
 */
#include "examples/battle_fx/battle_fx.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "battle/enemies/enemy_hitbox.h"
#include "battle/flow/guidance/tutorial_view.h"
#include "battle/player/camera/camera_service.h"
#include "battle/player/service/player_service.h"
#include "battle/player/visuals/bullet_hole_service.h"
#include "battle/scene/effects/effect_ids.h"
#include "battle/scene/effects/effect_service.h"
#include "battle/scene/overlays/damage_direction_indicator.h"
#include "battle/scene/overlays/damage_number_popup.h"
#include "battle/scene/overlays/hp_bar_widget.h"
#include "battle/scene/overlays/overlays.h"
#include "battle/scene/scene_service.h"
#include "core/assets/asset_bundle_info.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/ui/panel_service.h"
#include "core/ui/widgets/small_widgets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"
#include "engine/time/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace battle_fx {

namespace {

using game::BattleOverlayService;

constexpr float kRefreshSeconds = 0.35f;  // the transient effects start again this often
constexpr int kDummyMaxHp = 1000;
constexpr int kTracerLead = 2;  // frames between the last tracer's start and the report

// The bundle path of a prefab: "ShowHp.FoeFireWarn" becomes
// "Assets.Pro_ca_ject.Prefabs.ShowHp.FoeFireWarn.prefab".
std::string TemplatePath(std::string_view name) {
    return fmt::format("Assets.Pro_ca_ject.Prefabs.{}.prefab", name);
}

// A standing target with a body and a head hitbox. Hits show their number and the wounded bar, the way an
// enemy shows them.
class Dummy final : public game::IShotTarget {
public:
    Dummy(const std::string& name, const glm::vec3& at, float yaw) {
        engine::GameObject& root = engine::GameObject::Create(name);
        root.GetTransform().SetPosition(at);
        root.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        root_ = &root;
        body_ =
            &Part(root, "Body", {0.0f, 0.8f, 0.0f}, {0.55f, 1.6f, 0.35f}, {0.45f, 0.47f, 0.52f, 1.0f}, false);
        head_ =
            &Part(root, "Head", {0.0f, 1.85f, 0.0f}, {0.32f, 0.32f, 0.32f}, {0.85f, 0.7f, 0.55f, 1.0f}, true);
        engine::GameObject& anchor = engine::GameObject::Create("BarAnchor", &root.GetTransform());
        anchor.GetTransform().SetLocalPosition({0.0f, 2.3f, 0.0f});
        barAnchor_ = &anchor.GetTransform();
        // Above the bar, so the warning's mark does not hide the bar under it.
        engine::GameObject& warn = engine::GameObject::Create("WarnAnchor", &root.GetTransform());
        warn.GetTransform().SetLocalPosition({0.0f, 3.1f, 0.0f});
        warnAnchor_ = &warn.GetTransform();
        unitId_ = game::OverlayHooks::UnitIdOf(root);
    }
    // The hitboxes stay in the scene with a raw pointer back to this dummy, so it is cleared here;
    // otherwise they would point at freed memory.
    ~Dummy() override {
        for (game::EnemyHitbox* box : {body_, head_}) {
            if (box != nullptr) box->owner = nullptr;
        }
    }
    // Part stores this in both hitboxes. A copy would share boxes that still name the first dummy
    // as owner, and destroying either one would clear that link.
    Dummy(const Dummy&) = delete;
    Dummy& operator=(const Dummy&) = delete;

    // Shows a hit without taking any health off: hp_ is never written after construction. The
    // attack is cut to a whole number for the popup, so 37.9 would show as 37.
    void HurtNormal(double attack, bool head, bool crit, const glm::vec3& hitPoint,
                    game::BodyPartKind) override {
        // The bar stays wounded at the same level: the picture does not depend on how many hits landed.
        BattleOverlayService& overlays = BattleOverlayService::Instance();
        overlays.ShowDamageNumber(static_cast<int>(attack), hitPoint, head, crit);
        if (engine::Transform* anchor = barAnchor_.Get()) overlays.ShowEnemyBar(*anchor, hp_, kDummyMaxHp);
    }
    void HurtKillShot(double attack, bool head, bool crit, const glm::vec3& hitPoint, game::BodyPartKind part,
                      engine::Transform*) override {
        HurtNormal(attack, head, crit, hitPoint, part);
    }
    [[nodiscard]] bool WouldDie(double, bool) const override { return false; }
    void AddDeathHit() override {}
    [[nodiscard]] bool IsDeathShotsDone() const override { return false; }
    [[nodiscard]] bool IsDead() const override { return false; }
    [[nodiscard]] engine::Transform* Chest() const override {
        return body_ != nullptr ? &body_->GetTransform() : nullptr;
    }
    [[nodiscard]] game::EnemyHitbox* HeadHitbox() const override { return head_; }

    [[nodiscard]] engine::Transform* Root() const { return root_ ? &root_->GetTransform() : nullptr; }
    [[nodiscard]] engine::Transform* BarAnchor() const { return barAnchor_.Get(); }
    [[nodiscard]] engine::Transform* WarnAnchor() const { return warnAnchor_.Get(); }
    [[nodiscard]] const std::string& UnitId() const { return unitId_; }
    // These two dereference the raw hitbox pointers directly, so they may be called only while the
    // dummy's scene objects exist.
    [[nodiscard]] glm::vec3 ChestPoint() const { return body_->GetTransform().Position(); }
    [[nodiscard]] glm::vec3 HeadPoint() const { return head_->GetTransform().Position(); }

private:
    // Builds one hitbox: the collider and the EnemyHitbox sit on go, whose scale is left alone,
    // and only the child Mesh is stretched. The collider therefore takes size as it is.
    game::EnemyHitbox& Part(engine::GameObject& root, const char* name, const glm::vec3& at,
                            const glm::vec3& size, const engine::Color& colour, bool head) {
        engine::GameObject& go = engine::GameObject::Create(name, &root.GetTransform());
        go.GetTransform().SetLocalPosition(at);
        go.SetLayer(engine::LayerFromName("FoeNpc").value_or(0));
        engine::GameObject& mesh = engine::GameObject::Create("Mesh", &go.GetTransform());
        mesh.GetTransform().SetLocalScale(size);
        auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
        renderer.mesh =
            engine::Mesh::Primitive(head ? engine::PrimitiveType::Sphere : engine::PrimitiveType::Capsule);
        renderer.material = engine::Materials::MakeColored(colour, engine::Shaders::kLit);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
        auto& box = go.AddComponent<game::EnemyHitbox>();
        // The box keeps this address, so a Dummy must stay where it was built; the unique_ptr that
        // Fixture holds gives each one a fixed place on the heap.
        box.owner = this;
        box.isHead = head;
        box.part = game::BodyPartKind::Main;
        return box;
    }

    engine::Handle<engine::GameObject> root_;
    game::EnemyHitbox* body_ = nullptr;  // owned by the scene; outlived by nothing here
    game::EnemyHitbox* head_ = nullptr;
    engine::Handle<engine::Transform> barAnchor_;
    engine::Handle<engine::Transform> warnAnchor_;
    std::string unitId_;
    // 1000 * 45 / 100 = 450. The product comes first; in whole numbers 45 / 100 alone would be 0.
    int hp_ = kDummyMaxHp * 45 / 100;  // wounded
};

// The overlay templates the enemies would bring with their level; this fixture loads them itself.
struct OverlayTemplates {
    // The order is a contract: Start picks the templates by index, 0 for the damage number, 1 for
    // the enemy bar, 2 for the player bar, 3 for the warning and 4 for the arrow.
    static constexpr std::array<const char*, 5> kNames{"ShowHp.DisPlayTxt_Hp", "ShowHp.DisPlaySlider_Hp",
                                                       "ShowHp.DisPlaySlider_Player", "ShowHp.FoeFireWarn",
                                                       "FollowPoint.ScreenFollow_Point"};
    std::array<engine::Handle<engine::GameObject>, 5> loaded{};
    int arrived = 0;
};

class Fixture {
public:
    Fixture(BattleFxOptions options, const engine::Runtime& runtime) : options_(options), runtime_(runtime) {}
    // The timer callback and the lookup both capture this, so both are detached before any member
    // goes. The empty function replaces the one PlaceDummies installed.
    ~Fixture() {
        refresh_.Cancel();
        game::OverlayHooks::SetUnitTransformLookup({});
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // Called every tick but acts once: a gate that is not yet met returns with the state still
    // Waiting, so the next tick tries again.
    void Tick() {
        if (state_ != State::Waiting) return;
        game::PlayerService& player = game::PlayerService::Instance();
        if (player.AllLoadFinishCount() == 0 || game::CameraService::Instance().GetMainCamera() == nullptr)
            return;
        // The camera settles once the player crouches behind his first cover.
        const game::PlayerUnit* unit = player.GetPlayerUnit();
        if (unit == nullptr || unit->State != game::PlayerStateKind::InCover) return;
        engine::Log::Info("battle-fx: the player is in cover at frame {}", frame_);
        // Set before LoadTemplates: should the last load call back at once, Start has already put
        // the state to Running, and a later assignment here would undo that.
        state_ = State::Loading;
        PlaceDummies();
        LoadTemplates();
    }

    // The count goes up first, so the first frame is 1. With reportFrame 240 the extra tracer
    // leaves at the end of frame 238 and the report follows at 240.
    void EndOfFrame() {
        ++frame_;
        // A tracer lives a few frames only: one more leaves shortly before the report, so the picture of
        // that frame shows one in flight.
        if (state_ == State::Running && options_.reportFrame > 0 &&
            frame_ == options_.reportFrame - kTracerLead)
            game::PlayerService::Instance().SpawnTracer(dummies_[1]->ChestPoint());
        // A positive reportFrame gives a single report on that frame; zero or less gives one at
        // frames 120, 240, 360 and so on.
        const bool due = options_.reportFrame > 0 ? frame_ == options_.reportFrame : frame_ % 120 == 0;
        if (due) Report();
    }

private:
    enum class State { Waiting, Loading, Running };

    void PlaceDummies() {
        const game::SceneAreaData& area = game::SceneService::Instance().GetCurrentArea();
        glm::vec3 origin{0.0f};
        float yaw = 0.0f;
        if (const game::PlayerSpawnPoint* spawn = area.playerStartPoint.Get()) {
            origin = spawn->GetTransform().Position();
            yaw = spawn->GetTransform().EulerAngles().y;
        }
        // Yaw 0 gives forward (0, 0, 1) and right (1, 0, 0); yaw 90 gives (1, 0, 0) and (0, 0,
        // -1). Both stay level and of unit length, so the factors below are plain distances.
        const glm::vec3 forward(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw)));
        const glm::vec3 right(forward.z, 0.0f, -forward.x);
        const float face = yaw + 180.0f;
        // From a spawn at the origin with yaw 0 the dummies stand at (-2.6, 0, 10), (-0.2, 0, 12)
        // and (14, 0, 6). The third is about 67 degrees to the right of straight ahead, which
        // keeps it out of the picture for the arrow and the hurt tip.
        dummies_[0] = std::make_unique<Dummy>("FxDummyLeft", origin + 10.0f * forward - 2.6f * right, face);
        dummies_[1] = std::make_unique<Dummy>("FxDummyRight", origin + 12.0f * forward - 0.2f * right, face);
        dummies_[2] =
            std::make_unique<Dummy>("FxDummyOffscreen", origin + 6.0f * forward + 14.0f * right, face);
        // The arrow, the hurt tip and the player's damage are given only a unit id, and this
        // lookup turns such an id back into a transform. An id that belongs to no dummy yields
        // null.
        game::OverlayHooks::SetUnitTransformLookup([this](std::string_view id) -> engine::Transform* {
            for (const auto& dummy : dummies_) {
                if (dummy && dummy->UnitId() == id) return dummy->Root();
            }
            return nullptr;
        });
    }

    void LoadTemplates() {
        for (std::size_t i = 0; i < OverlayTemplates::kNames.size(); ++i) {
            // Replies may come in any order: i keeps each template in its own slot. A null info
            // and a failed instance are handled alike.
            game::AssetBundleManager::Instance().Load(
                TemplatePath(OverlayTemplates::kNames[i]), [this, i](game::AssetBundleInfo* info) {
                    engine::GameObject* go = info != nullptr ? info->InstantiateActive(false) : nullptr;
                    if (go == nullptr) {
                        engine::Log::Warn("battle-fx: '{}' did not load; its overlay stays off",
                                          OverlayTemplates::kNames[i]);
                    }
                    templates_.loaded[i] = go;
                    // Failures count as well, so one bad template does not hold back the other
                    // four. Only the reply that makes the count 5 calls Start, so it runs once.
                    if (++templates_.arrived == static_cast<int>(OverlayTemplates::kNames.size())) Start();
                });
        }
    }

    void Start() {
        // Level 1 on a fresh save is the practice battle: its lesson hint would cover the numbers.
        if (game::PanelService::HasInstance())
            game::PanelService::Instance().HidePanel(game::TutorialView::kTypeName);
        BattleOverlayService& overlays = BattleOverlayService::Instance();
        overlays.SetDamageNumberTemplate(templates_.loaded[0].Get());
        overlays.SetEnemyBarTemplate(templates_.loaded[1].Get());
        overlays.SetPlayerBarTemplate(templates_.loaded[2].Get());
        overlays.SetWarningTemplate(templates_.loaded[3].Get());
        game::OffscreenIndicatorService::Instance().SetArrowTemplate(templates_.loaded[4].Get());
        state_ = State::Running;

        // The player is hit once by the dummy beyond the edge: under 40 % and blinking, with a hurt tip.
        game::PlayerService& player = game::PlayerService::Instance();
        player.KeepLifeBarShown();
        if (player.HasData()) {
            const game::PlayerData& data = player.Data();
            // The blow meant to leave 35 % of the maximum: with 200 of 200 health it is 200 - 70 =
            // 130, and 70 remain.
            const int damage = data.CurrentHp - data.MaxHp * 35 / 100;
            if (!player.TakeDamage(damage, dummies_[2]->UnitId(), false, true))
                engine::Log::Warn("battle-fx: the player could not be hit; no player bar or hurt tip");
        }
        game::OffscreenIndicatorService::Instance().Show(dummies_[2]->UnitId());
        if (engine::Transform* anchor = dummies_[1]->WarnAnchor())
            overlays.ShowAttackWarning(*anchor, 5.0f, game::EnemyAttackKind::Gunfire);
        // Called directly so the first round does not depend on the timer; the timer is kept in
        // refresh_ for the destructor to cancel.
        Refresh();
        refresh_ = engine::Timers().Repeat(kRefreshSeconds, [this] { Refresh(); });
        engine::Log::Info("battle-fx: every effect started");
    }

    // The short-lived effects again: shots on the dummies with their numbers and tracer, the shake and,
    // less often, the crush; the warning and the tip come back once they have run out.
    void Refresh() {
        // Rounds count from 0, so the first one has everything. The head shot comes on even
        // rounds, every 0.7 s, and the crush on every fourth, every 1.4 s.
        const int round = rounds_++;
        Dummy& left = *dummies_[0];
        Dummy& right = *dummies_[1];
        left.HurtNormal(37, false, false, left.ChestPoint(), game::BodyPartKind::Main);
        right.HurtNormal(96, false, true, right.ChestPoint(), game::BodyPartKind::Main);
        if (round % 2 == 0) left.HurtNormal(150, true, false, left.HeadPoint(), game::BodyPartKind::Main);
        game::PlayerService::Instance().SpawnTracer(right.ChestPoint());
        // A hole parks itself after half a second: placed every round, one always shows. It sits on the
        // left dummy's front, where its shots land, in plain sight (the player's own cover hides behind him).
        if (const engine::Camera* camera = game::CameraService::Instance().GetMainCamera()) {
            const glm::vec3 chest = left.ChestPoint();
            // Points from the chest to the camera with the height dropped, so the hole stays at
            // chest height. Its 0.2 offset is just past half the body's depth, 0.35 / 2 = 0.175,
            // and puts the hole in front of the collider when seen from straight ahead.
            glm::vec3 toward = camera->GetTransform().Position() - chest;
            toward.y = 0.0f;
            // A camera right above the chest leaves a zero vector, and normalizing that would
            // divide by zero. The squared length 1e-6 stands for one millimetre.
            if (glm::dot(toward, toward) > 1e-6f)
                game::BulletHoleService::Instance().PlaceHole(chest + 0.2f * glm::normalize(toward),
                                                              left.Chest());
        }
        game::CameraService::Instance().ExplosionShake();
        if (round % 4 == 0) {
            if (game::IEffectAction* crush =
                    game::EffectService::Instance().GetEffectAction(game::EffectIds::ObstacleCrush2)) {
                // glm's quaternion constructor takes w first, so this is the identity: no
                // rotation.
                crush->SpawnRotated(left.Root()->Position() + glm::vec3(1.2f, 0.0f, 0.0f), glm::vec3(1.0f),
                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
        }
        BattleOverlayService& overlays = BattleOverlayService::Instance();
        // Asked for only when none is up: the 5 s countdown spans about 14 rounds, and it is left
        // to run to its end.
        if (engine::Transform* anchor = right.WarnAnchor();
            anchor != nullptr && overlays.WarningOf(*anchor) == nullptr)
            overlays.ShowAttackWarning(*anchor, 5.0f, game::EnemyAttackKind::Gunfire);
        // The tip fades over 0.8 s: shown afresh each round, it never fades far.
        if (game::DamageDirectionService::HasInstance()) {
            game::DamageDirectionService& tips = game::DamageDirectionService::Instance();
            if (game::DamageDirectionIndicator* tip = tips.ShowingFor(dummies_[2]->UnitId())) {
                // Its fade is stopped first, so that its end cannot release the fresh tip.
                if (engine::UiImage* arrow = tip->ArrowImage.Get()) engine::Tweens().KillTarget(*arrow);
                tip->Recycle();
            }
            tips.ShowHurtTip(dummies_[2]->UnitId());
        }
    }

    // Where the overlays are: screen pixels with the origin at the top left, and a hash of them all.
    void Report() {
        if (state_ != State::Running) {
            engine::Log::Info(
                "battle-fx: not running yet (frame {}); the effects start once the player is in cover, "
                "about 2.5 s in (--frames 240 shows them)",
                frame_);
            return;
        }
        const engine::Canvas* canvas = game::PanelService::Instance().MainCanvas();
        const engine::Camera* camera = game::CameraService::Instance().GetMainCamera();
        if (canvas == nullptr || camera == nullptr) return;
        // The screen's height, not the camera's: the battle camera's viewport may leave a band free.
        const float height = static_cast<float>(runtime_.ScreenHeight());
        const glm::mat4 toScreen = canvas->WorldToScreenMatrix();
        std::uint64_t hash = 1469598103934665603ull;
        // Rounds to hundredths and feeds all eight bytes in, lowest first: 12.344 goes in as 1234.
        // Shifts below half a hundredth mostly leave the hash alone. The multiply after each byte
        // makes the order count, so the same rectangles walked in another order give another hash.
        const auto mix = [&hash](float v) {
            const auto bits = static_cast<std::int64_t>(std::lround(static_cast<double>(v) * 100.0));
            for (int i = 0; i < 8; ++i) {
                hash ^= static_cast<std::uint64_t>(bits >> (8 * i)) & 0xffu;
                hash *= 1099511628211ull;
            }
        };
        // The middle of the rectangle, halfway between two opposite corners, with y turned over:
        // on a screen 960 high a y of 0 becomes 959. An object without a RectTransform gives (-1,
        // -1), which lies off the screen.
        const auto pixel = [&](const engine::GameObject& go) {
            const engine::RectTransform* rect = go.GetComponent<engine::RectTransform>();
            if (rect == nullptr) return glm::vec2(-1.0f);
            const std::array<glm::vec3, 4> c = rect->WorldCorners();
            const glm::vec4 s = toScreen * glm::vec4(0.5f * (c[0] + c[2]), 1.0f);
            return glm::vec2(s.x, height - 1.0f - s.y);
        };
        const auto line = [&](std::string_view item, const engine::GameObject* go) {
            if (go == nullptr || !go->ActiveInHierarchy()) {
                engine::Log::Info("battle-fx: {} missing", item);
                return;
            }
            const glm::vec2 p = pixel(*go);
            engine::Log::Info("battle-fx: {} {:.1f} {:.1f}", item, p.x, p.y);
        };
        // The dummies are solid objects, not canvas items, so their points go through the battle
        // camera instead of the canvas matrix.
        const auto world = [&](std::string_view item, const glm::vec3& at) {
            const glm::vec3 s = camera->WorldToScreenPoint(at);
            engine::Log::Info("battle-fx: {} {:.1f} {:.1f}", item, s.x, height - 1.0f - s.y);
        };
        BattleOverlayService& overlays = BattleOverlayService::Instance();
        world("dummy-left", dummies_[0]->ChestPoint());
        world("dummy-right", dummies_[1]->ChestPoint());
        const game::HpBarWidget* bar = overlays.EnemyBarOf(*dummies_[0]->BarAnchor());
        line("enemy-bar", bar ? &bar->GetGameObject() : nullptr);
        const game::EnemyAttackWarningMarker* warning = overlays.WarningOf(*dummies_[1]->WarnAnchor());
        line("warning", warning ? &warning->GetGameObject() : nullptr);
        const game::DamageDirectionIndicator* tip =
            game::DamageDirectionService::Instance().ShowingFor(dummies_[2]->UnitId());
        line("hurt-tip", tip ? &tip->GetGameObject() : nullptr);
        const game::OffscreenIndicatorArrow* arrow =
            game::OffscreenIndicatorService::Instance().ArrowOf(dummies_[2]->UnitId());
        line("arrow", arrow ? &arrow->GetGameObject() : nullptr);
        game::PlayerUnit* unit = game::PlayerService::Instance().GetPlayerUnit();
        // Stays null without a unit or an anchor, and the lines below then report the bar as
        // missing and not blinking.
        const game::HpBarWidget* playerBar = unit != nullptr && unit->LifeBarAnchor
                                                 ? overlays.PlayerBarOf(*unit->LifeBarAnchor.Get())
                                                 : nullptr;
        line("player-bar", playerBar ? &playerBar->GetGameObject() : nullptr);
        engine::Log::Info("battle-fx: player-bar-blinking {}",
                          playerBar != nullptr && playerBar->IsBlinking());
        // Every overlay shown, in hierarchy order (numbers in flight included). They live where the services
        // put them: the battle HUD's containers once it stands (the bars' and the arrows'), the overlay root
        // before.
        int shown = 0;
        const auto parentOf = [](const auto* overlay) -> engine::Transform* {
            return overlay != nullptr ? overlay->GetTransform().Parent() : game::OverlayRoot();
        };
        std::array<engine::Transform*, 2> roots{parentOf(bar), parentOf(arrow)};
        // With a shared parent the second walk would hash and count every rectangle twice.
        if (roots[1] == roots[0]) roots[1] = nullptr;
        const game::DamageNumberPopup* inFlight = nullptr;
        const float width = static_cast<float>(runtime_.ScreenWidth());
        for (engine::Transform* root : roots) {
            if (root == nullptr) continue;
            for (const engine::RectTransform* rect :
                 root->GetGameObject().GetComponentsInChildren<engine::RectTransform>()) {
                if (&rect->GetGameObject() == &root->GetGameObject()) continue;
                const glm::vec2 p = pixel(rect->GetGameObject());
                mix(p.x);
                mix(p.y);
                ++shown;
            }
            // The first number in flight on the screen (parked ones wait far outside it).
            for (const game::DamageNumberPopup* number :
                 root->GetGameObject().GetComponentsInChildren<game::DamageNumberPopup>()) {
                // Leaves only this inner loop: the next root's rectangles still have to go into
                // the hash.
                if (inFlight != nullptr) break;
                const glm::vec2 p = pixel(number->GetGameObject());
                // Right and bottom edges are exclusive: at width 540, 539.9 is in and 540 is out.
                if (p.x < 0.0f || p.y < 0.0f || p.x >= width || p.y >= height) continue;
                inFlight = number;
            }
        }
        // Unlike the other items, no line at all is written when no number is on the screen.
        if (inFlight != nullptr) line("damage-number", &inFlight->GetGameObject());
        engine::Log::Info("battle-fx: canvas-scale {:.3f}", canvas->ScaleFactor());
        engine::Log::Info("battle-fx: hash {:016x} over {} rectangles", hash, shown);
    }

    BattleFxOptions options_;
    const engine::Runtime& runtime_;
    State state_ = State::Waiting;
    std::int64_t frame_ = 0;
    // Left, right and off-screen, in that order; empty until PlaceDummies runs.
    std::array<std::unique_ptr<Dummy>, 3> dummies_;
    OverlayTemplates templates_;
    engine::Timer refresh_;
    int rounds_ = 0;
};

}  // namespace

// Both hook callbacks hold the fixture by shared_ptr, as does the last token, so it lives until
// all of them are gone and no hook can reach a destroyed one. The caller needs no type for it,
// since a shared_ptr<void> made from a shared_ptr<Fixture> still deletes a Fixture.
std::vector<std::shared_ptr<void>> InstallBattleFx(engine::Runtime& runtime, BattleFxOptions options) {
    auto fixture = std::make_shared<Fixture>(options, runtime);
    std::vector<std::shared_ptr<void>> tokens;
    tokens.push_back(runtime.AddHook(engine::FramePhase::Tick, [fixture] { fixture->Tick(); }));
    tokens.push_back(runtime.AddHook(engine::FramePhase::EndOfFrame, [fixture] { fixture->EndOfFrame(); }));
    tokens.push_back(fixture);
    return tokens;
}

}  // namespace battle_fx
