// The battle HUD on an idle frame allocates nothing: its crosshair timer runs every frame, nothing changes.
// A binary of its own: it replaces the global operator new.
#include <gtest/gtest.h>

#include "battle/player/camera/camera_notifications.h"
#include "battle/player/data/player_notifications.h"
#include "tests/battle/flow/hud/hud_fixture.h"
#include "tests/support/counting_allocator.h"

namespace game::testing_ui {
namespace {

TEST_F(HudTest, IdleFramesAllocateNothing) {
    Open();
    Send(PlayerNotification::BattleHudPlayerHp, BodyArray{80, 100, BodyValue()});
    Send(CameraNotification::BattleHudShootAnim);
    Run(1.0);  // the crosshair is back at rest and every first-frame cache is warm
    testing_support::AllocationCounter counter;
    Frames(120);
    EXPECT_EQ(counter.Count(), 0u) << counter.Bytes() << " bytes";
}

}  // namespace
}  // namespace game::testing_ui
