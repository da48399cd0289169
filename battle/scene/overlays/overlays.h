// battle/scene/overlays/overlays.h: the front door of the battle's screen overlays.
//   RegisterOverlayComponents();                          // at start-up, so templates can name them
//   BattleOverlayService::Instance().ShowEnemyBar(anchor, hp, maxHp);
//   BattleOverlayService::Instance().Update(time);         // once per frame, after the camera moved
//   OffscreenIndicatorService::Instance().Tick(dt);        // likewise
#pragma once

#include "battle/scene/overlays/battle_overlay_service.h"
#include "battle/scene/overlays/damage_direction_service.h"
#include "battle/scene/overlays/offscreen_indicator_service.h"
#include "battle/scene/overlays/offscreen_tracker.h"
#include "battle/scene/overlays/overlay_space.h"

namespace game {

// Registers DamageNumberPopup, HpBarWidget, EnemyAttackWarningMarker, DamageDirectionIndicator and
// OffscreenTracker with the component registry (and the core UI widgets they sit beside). Safe to repeat.
void RegisterOverlayComponents();

}  // namespace game
