/*
 * Runs a destructible piece of cover from its scene data to its crush effect. ReadProperties fills
 * the handles, RemapReferences redirects them in a clone, and OnStarted takes a material and works
 * out the HP. Each hit enters through TakeDamage, which lowers HP, sets the alpha shared by
 * currentColor_ and flashColor_, and hands over to Flash and ShowHpLabel. OnStarted belongs before
 * the first hit: until then material_ is empty, so Flash returns at once, and the HP it computes
 * would overwrite any damage already taken.
 */
#include "battle/scene/cover_obstacle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/scene/scene_service.h"
#include "core/data/level_config_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace game {

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Turns a path into a handle, with the lookup chosen at compile time from T. An absent key
// silently leaves out as it was; a value that is not a string is reported and skipped, so the
// other references are still read.
template <class T>
void ReadRef(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
             const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) {
        ctx.Warn(std::string("CoverObstacle.") + key + " is not a child path; left unset");
        return;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        out = engine::Handle<T>(ctx.ResolveObject(it->get<std::string>()));
        if (!out) ctx.Warn(std::string("CoverObstacle.") + key + " names a missing object; left unset");
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
        engine::GameObject* go = ctx.ResolveObject(it->get<std::string>());
        if (go == nullptr)
            ctx.Warn(std::string("CoverObstacle.") + key + " names a missing object; left unset");
        out = engine::Handle<T>(go != nullptr ? &go->GetTransform() : nullptr);
    } else {
        out = engine::Handle<T>(ctx.ResolveComponent<T>(it->get<std::string>()));
    }
}

}  // namespace

// Copies the scene data only. Material, HP, timer and tweens start at their defaults, because a
// shared material_ would make a clone fade with its source; OnStarted gives the clone its own.
CoverObstacle::CoverObstacle(const CoverObstacle& other)
    : ComponentBase(other),
      kind(other.kind),
      meshRenderer(other.meshRenderer),
      hitPoint(other.hitPoint),
      hpLabelAnchor(other.hpLabelAnchor),
      hpText(other.hpText),
      hpBar(other.hpBar),
      hpLabel(other.hpLabel) {}

void CoverObstacle::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (const auto it = props.find("kind"); it != props.end()) {
        // The type is tested first because get<int> throws on a string. Both 8 and 6.0 fail the
        // test and leave kind unchanged.
        if (it->is_number_integer() && it->get<int>() >= 5 && it->get<int>() <= 7) {
            kind = static_cast<ObstacleKind>(it->get<int>());
        } else {
            ctx.Warn("CoverObstacle.kind is not 5, 6 or 7; keeping 5 (road sign)");
        }
    }
    ReadRef(props, "meshRenderer", meshRenderer, ctx);
    ReadRef(props, "hitPoint", hitPoint, ctx);
    ReadRef(props, "hpLabelAnchor", hpLabelAnchor, ctx);
    ReadRef(props, "hpText", hpText, ctx);
    ReadRef(props, "hpBar", hpBar, ctx);
    ReadRef(props, "hpLabel", hpLabel, ctx);
}

// Until this runs, a clone's copied handles still name the source's objects. A new handle field
// needs a line here, in ReadProperties and in the copy constructor.
void CoverObstacle::RemapReferences(const engine::CloneMap& map) {
    map.Remap(meshRenderer);
    map.Remap(hitPoint);
    map.Remap(hpLabelAnchor);
    map.Remap(hpText);
    map.Remap(hpBar);
    map.Remap(hpLabel);
}

void CoverObstacle::OnStarted() {
    // 1. An own material, so fading one crate leaves the others alone.
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) {
        engine::Material& own = renderer->OwnMaterial();
        // Read after OwnMaterial, so that material_ holds this renderer's own instance and not the
        // shared one.
        material_ = renderer->material;
        currentColor_ = own.MainColor();
        flashColor_ = {currentColor_.r, 0.0f, 0.0f, currentColor_.a};
    }
    // 2. HP from the level, the obstacle table and the player's shield attribute, in double.
    SceneService& scenes = SceneService::Instance();
    if (const std::optional<ObstacleConfigRow> row = scenes.GetObstacleConfig(static_cast<int>(kind))) {
        const double rate = LevelConfigService::Instance().GetLevelConfig().HpToObstacleRate;
        const double shield = scenes.Hooks().shieldBonus ? scenes.Hooks().shieldBonus() : 0.0;
        // For example, rate 1.5, DefaultHp 100 and shield 0.2 give 1.5 * 100 * 1.2 = 180 HP. A
        // result of 0 or less is refused, which also keeps labelBaseHp_ usable as a divisor in
        // ShowHpLabel.
        const auto hp = static_cast<float>(rate * static_cast<double>(row->DefaultHp) * (1.0 + shield));
        if (hp > 0.0f) {
            fullHp_ = currentHp_ = labelBaseHp_ = hp;
        } else {
            engine::Log::Warn("scene: cover '{}' of kind {} gets no HP from the tables; keeping {}",
                              GetGameObject().Name(), static_cast<int>(kind), fullHp_);
        }
    } else {
        engine::Log::Warn("scene: no obstacle row of kind {} for '{}'; keeping {} HP", static_cast<int>(kind),
                          GetGameObject().Name(), fullHp_);
    }
    // 3. The crush effect of the kind.
    const int effectId = static_cast<int>(kind);
    // The kind's number doubles as the effect id. Without the hook the cover still breaks, only
    // with no effect.
    crushEffect_ = (effectId >= 5 && effectId <= 7 && scenes.Hooks().effectAction)
                       ? scenes.Hooks().effectAction(effectId)
                       : nullptr;
    // 4.
    if (HasLabel()) hpLabel.Get()->SetActive(false);
}

// Leaves destroyed_ and labelBaseHp_ as they are: reviving is up to Restore, and label percentages
// stay relative to the HP set in OnStarted.
void CoverObstacle::SetFullHp(float value) {
    fullHp_ = value;
    currentHp_ = value;
}

void CoverObstacle::Restore() {
    destroyed_ = false;
    currentHp_ = fullHp_;
    GetGameObject().SetActive(true);
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->GetGameObject().SetActive(true);
}

void CoverObstacle::TakeDamage(float damage) {
    // 1-2. Only the first fall to 0 destroys; later hits lower HP further and spawn nothing.
    currentHp_ -= damage;
    if (currentHp_ <= 0.0f && !destroyed_) {
        currentHp_ = 0.0f;
        destroyed_ = true;
        if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->GetGameObject().SetActive(false);
        GetGameObject().SetActive(false);
        // HP is exactly 0 here, so ShowHpLabel below sees a share of 0 and does not switch the
        // label back on.
        if (engine::GameObject* label = hpLabel.Get()) label->SetActive(false);
        if (crushEffect_) {
            const engine::Transform& t = GetTransform();
            crushEffect_->Spawn(t.Position(), glm::vec3(1.0f), t.Rotation());
        }
    }
    // 3. Opaque down to 20 % of full HP, then fading out.
    const float fade = fullHp_ > 0.0f ? std::clamp(currentHp_ / (fullHp_ * kFadeShare), 0.0f, 1.0f) : 0.0f;
    // With 200 full HP the fade starts at 40: 60 HP gives alpha 1, 20 HP gives 0.5. Both colours
    // take the same alpha, so the flash does not change the opacity.
    currentColor_.a = fade;
    flashColor_.a = fade;
    // 4-5.
    Flash();
    ShowHpLabel();
}

void CoverObstacle::Flash() {
    if (!material_) return;
    // The running tween has to stop first, or it would overwrite the colour set below.
    flashTween_.Kill();
    if (currentColor_.a < 1.0f && !material_->IsTransparent()) material_->MakeTransparent();
    material_->SetMainColor(currentColor_);
    // Held weakly, so a running tween does not keep the material alive. The two yoyo loops go to
    // red and back, 0.05 s each way, and end on currentColor_.
    std::weak_ptr<engine::Material> weak = material_;
    flashTween_ = engine::Tweens()
                      .To(
                          currentColor_, flashColor_, kFlashSeconds,
                          [weak](glm::vec4 c) {
                              if (auto m = weak.lock()) m->SetMainColor(c);
                          },
                          engine::Handle<engine::Object>(this))
                      .SetLoops(2, engine::LoopKind::Yoyo);
}

bool CoverObstacle::HasLabel() const {
    return hpText.Get() != nullptr && hpBar.Get() != nullptr && hpLabel.Get() != nullptr;
}

void CoverObstacle::ShowHpLabel() {
    if (!HasLabel()) return;
    const float share = currentHp_ / labelBaseHp_;
    if (share > 0.0f) hpLabel.Get()->SetActive(true);
    // Rounded up, but float noise is not a percent: 60 of 200 HP is 30.000002 % and reads "30%".
    constexpr float kNoise = 1e-3f;
    // A sliver of HP still reads 1%: 1 of 200 gives 0.5, rounded up. Negative shares, left by hits
    // after destruction, are held at 0.
    const int percent = std::max(0, static_cast<int>(std::ceil(share * 100.0f - kNoise)));
    hpText.Get()->SetText(fmt::format("{}%", percent));

    engine::UiImage* bar = hpBar.Get();
    barTween_.Kill();
    // A killed red flash can stop halfway, so the bar starts from white again.
    bar->SetColor(kWhite);
    if (share < kLowHpShare) {
        engine::Handle<engine::UiImage> barHandle(bar);
        barTween_ = engine::Tweens()
                        .To(
                            kWhite, kRed, 0.1f,
                            [barHandle](glm::vec4 c) {
                                if (engine::UiImage* b = barHandle.Get()) b->SetColor(c);
                            },
                            engine::Handle<engine::Object>(bar))
                        .OnComplete([barHandle] {
                            if (engine::UiImage* b = barHandle.Get()) b->SetColor(kWhite);
                        });
    }

    // Each hit restarts the second, so the label stays up under steady fire. The callback goes
    // through a handle because the cover may be gone by then.
    labelTimer_.Cancel();
    engine::Handle<CoverObstacle> self(this);
    labelTimer_ = engine::Timers().Once(kLabelSeconds,
                                        [self] {
                                            if (CoverObstacle* o = self.Get()) {
                                                if (engine::GameObject* label = o->hpLabel.Get())
                                                    label->SetActive(false);
                                                o->labelTimer_ = {};
                                            }
                                        },
                                        {.owner = engine::Handle<engine::Object>(this)});
}

}  // namespace game
