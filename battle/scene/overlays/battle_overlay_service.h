// battle/scene/overlays/battle_overlay_service.h: the battle's screen overlays that follow scene objects:
// enemy and player life bars, damage numbers, attack warnings, missile warnings, boss weak points and the
// boss "no body" tip. One pool of ready copies per kind; copies in use are keyed by the anchor they follow
// and placed on its canvas point when shown and once per frame (Update, after the camera has moved).
// Free copies stay active, parked far off screen.
#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "battle/scene/overlays/damage_number_popup.h"
#include "battle/scene/overlays/enemy_attack_kind.h"
#include "battle/scene/overlays/enemy_attack_warning_marker.h"
#include "battle/scene/overlays/hp_bar_widget.h"
#include "core/framework/singleton.h"
#include "core/framework/transform_util.h"
#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

namespace game {

class OverlaySpace;

// What a missile-warning marker offers the service; its template's component implements it.
class IMissileWarningMarker {
public:
    virtual ~IMissileWarningMarker() = default;
    virtual void BeginShrink(float seconds) = 0;
    virtual void Stop() = 0;
};

// What a boss weak-point marker offers the service; its template's component implements it.
class IBossWeakPointMarker {
public:
    virtual ~IBossWeakPointMarker() = default;
    virtual void Show(engine::Transform& anchor) = 0;
    virtual void Recycle() = 0;
};

class BattleOverlayService final : public Singleton<BattleOverlayService> {
public:
    static constexpr glm::vec3 ParkPosition = TransformUtil::kOverlayParkedPosition;
    static constexpr float PlayerBarOffset = 50.0f;      // canvas units above the player's anchor
    static constexpr float PlayerBarLeftShift = 100.0f;  // to the right, when the player is on the left half
    static constexpr int kDamageNumberCopies = 10;
    static constexpr int kEnemyBarCopies = 6;
    static constexpr int kWarningCopies = 3;
    static constexpr int kMissileTipCopies = 1;
    static constexpr int kPlayerBarCopies = 1;
    static constexpr int kWeakPointCopies = 3;
    static constexpr int kBossHiddenTipCopies = 1;

    // The parent of copies made from now on. Without one, copies go under the "BattleOverlays" rectangle.
    void Init(engine::Transform* parent);

    // Templates, handed over once a level's shared templates have loaded; each makes its pool at once. A
    // template without the kind's component logs once and leaves that kind inert.
    void SetDamageNumberTemplate(engine::GameObject* templateObject);
    void SetEnemyBarTemplate(engine::GameObject* templateObject);
    void SetWarningTemplate(engine::GameObject* templateObject);
    void SetMissileTipTemplate(engine::GameObject* templateObject);
    void SetPlayerBarTemplate(engine::GameObject* templateObject);
    void SetWeakPointTemplate(engine::GameObject* templateObject);
    void SetBossHiddenTipTemplate(engine::GameObject* templateObject);

    // Damage numbers: not keyed; each flies on its own and comes back when it lands.
    void ShowDamageNumber(int value, const glm::vec3& worldPosition, bool headHit, bool critical);
    void RecycleDamageNumber(DamageNumberPopup& number);

    void ShowEnemyBar(engine::Transform& anchor, int current, int maximum);
    void RecycleEnemyBar(engine::Transform& anchor);
    void ShowPlayerBar(engine::Transform& anchor, int current, int maximum, bool keep);
    void RecyclePlayerBar(engine::Transform& anchor);

    // Placed and started only when there is a battle camera; keyed either way.
    void ShowAttackWarning(engine::Transform& enemyAnchor, float countdownSeconds, EnemyAttackKind kind);
    void RecycleAttackWarning(engine::Transform& anchor);
    // The enemy's marker (if any) follows the bomb from now on, unless the bomb has one already; the
    // enemy's key is removed in every case.
    void HandOverBombWarning(engine::Transform& enemyAnchor, engine::Transform& bombAnchor);

    void ShowMissileTip(engine::Transform& missile, float seconds);
    void RecycleMissileTip(engine::Transform& missile);
    void ShowWeakPoint(engine::Transform& anchor);
    void RecycleWeakPoint(engine::Transform& anchor);
    void ShowBossHiddenTip(engine::Transform& anchor);
    void RecycleBossHiddenTip(engine::Transform& anchor);

    // Destroys every attack-warning marker, in use or free.
    void ResetBombWarnings();
    // Destroys every overlay in use or free and the templates. Numbers in flight land and rejoin the pool.
    void ResetAll();

    // Places every keyed overlay on its anchor; nothing without a battle camera. Overlays whose anchor was
    // destroyed are recycled. frameTime is unused.
    void Update(const engine::FrameTime& frameTime);

    // Counts, for tests and the debug overlay.
    [[nodiscard]] int FreeDamageNumbers() const { return static_cast<int>(numbers_.free.size()); }
    [[nodiscard]] int DamageNumberCopies() const { return numbers_.made; }
    [[nodiscard]] HpBarWidget* EnemyBarOf(const engine::Transform& anchor) const;
    [[nodiscard]] HpBarWidget* PlayerBarOf(const engine::Transform& anchor) const;
    [[nodiscard]] EnemyAttackWarningMarker* WarningOf(const engine::Transform& anchor) const;
    [[nodiscard]] engine::RectTransform* MissileTipOf(const engine::Transform& missile) const;
    [[nodiscard]] engine::RectTransform* WeakPointOf(const engine::Transform& anchor) const;
    [[nodiscard]] engine::RectTransform* BossHiddenTipOf(const engine::Transform& anchor) const;
    [[nodiscard]] int ShownCount() const;

private:
    friend class Singleton<BattleOverlayService>;
    BattleOverlayService() = default;

    template <class T>
    struct Entry {
        engine::Handle<engine::Transform> anchor;
        int anchorId = 0;
        engine::Handle<T> overlay;
        engine::Handle<engine::RectTransform> rect;  // the overlay's own rectangle, looked up once
    };
    // One kind: its template, its free queue and its copies in use by anchor (few: a flat list).
    template <class T>
    struct Kind {
        explicit Kind(const char* kindName) : name(kindName) {}
        const char* name;
        engine::Handle<T> source;
        std::deque<engine::Handle<T>> free;
        std::vector<Entry<T>> shown;
        int made = 0;
    };

    template <class T>
    void SetTemplate(Kind<T>& kind, engine::GameObject* templateObject, int copies);
    template <class T>
    engine::Handle<T> MakeCopy(Kind<T>& kind);
    // The anchor's overlay, else a free (or new) one keyed to it; nullptr when the kind is inert.
    template <class T>
    T* Take(Kind<T>& kind, engine::Transform& anchor);
    template <class T>
    static Entry<T>* Find(Kind<T>& kind, const engine::Transform& anchor);
    template <class T>
    static const Entry<T>* Find(const Kind<T>& kind, const engine::Transform& anchor);
    template <class T, class Stop>
    void Recycle(Kind<T>& kind, engine::Transform& anchor, Stop stop);
    template <class T, class Stop>
    void Release(Kind<T>& kind, std::size_t index, Stop stop);
    template <class T, class Stop>
    void DestroyKind(Kind<T>& kind, Stop stop, bool destroyTemplate);
    static void Park(engine::RectTransform& rect);
    // Places the kind's overlays and recycles those whose anchor is gone; calls each(overlay, canvasPoint).
    template <class T, class Stop, class Each>
    void PlaceAll(Kind<T>& kind, const OverlaySpace& space, Stop stop, Each each);
    [[nodiscard]] engine::Transform* Parent();

    engine::Handle<engine::Transform> parent_;
    bool hasParent_ = false;
    Kind<DamageNumberPopup> numbers_{"damage number"};
    Kind<HpBarWidget> enemyBars_{"enemy bar"};
    Kind<EnemyAttackWarningMarker> warnings_{"attack warning"};
    Kind<engine::RectTransform> missileTips_{"missile warning"};
    Kind<HpBarWidget> playerBars_{"player bar"};
    Kind<engine::RectTransform> weakPoints_{"weak point"};
    Kind<engine::RectTransform> bossTips_{"boss tip"};
    float hiddenPlayerBarOffset_ = PlayerBarOffset;
    float exposedPlayerBarOffset_ = PlayerBarOffset;
    float playerBarOffset_ = PlayerBarOffset;
};

}  // namespace game
