// tests/battle/flow/currency/currency_fixture.h: a world with the real pickup templates pooled under a scene
// layer, the currency command bound to the facade, counter anchors the tests place, and a stepped clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/currency/currency_anim_command.h"
#include "battle/flow/currency/flying_pickup.h"
#include "battle/flow/currency/flying_pickup_service.h"
#include "battle/random/battle_random.h"
#include "core/app/app_facade.h"
#include "core/data/global_state.h"
#include "core/data/wallet_service.h"
#include "core/framework/template_pool_service.h"
#include "core/services/sprite_atlas_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "tests/support/content_templates.h"
#include "tests/support/recording_mediator.h"

// Declared here: only this one call of the physics module is needed.
namespace engine {
// The definition lives in the physics module; this declaration must keep the same namespace and
// signature, or the test binary fails to link.
void RegisterPhysicsComponents();
}

namespace game::testing {

// Hears the arrival notifications and notes the balances each one sees.
class ArrivalProbe : public ::testing_support::RecordingMediator {
public:
    // Subscribes to both arrival names, the menu currency one and the battle coin one, so seen
    // holds them interleaved in the order they were delivered.
    ArrivalProbe()
        : RecordingMediator("ArrivalProbe", {std::string(CurrencyNotification::MainMenuCurrencyAnim),
                                             std::string(CurrencyNotification::BattleHudCoin)}) {}
    struct Seen {
        std::string name;
        int code = 0;
        double gold = 0.0;
        int diamonds = 0;
        double battleGold = 0.0;
    };
    std::vector<Seen> seen;

protected:
    void Heard(const std::string& name, INotification& note) override {
        // TryGet gives a null pointer when the body holds no int, and such a note is stored with
        // code 0. A recorded 0 can therefore mean either a real 0 or a body of another type.
        const int* code = note.Body().TryGet<int>();
        // The balances are read during delivery, not when the test looks at them, so an entry
        // shows whether the wallet had already been credited when the notification went out.
        seen.push_back({name, code != nullptr ? *code : 0, GlobalState::Gold, GlobalState::Diamonds,
                        WalletService::Instance().GetBattleGold()});
        RecordingMediator::Heard(name, note);
    }
};

class CurrencyTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    // Order matters here. The component types are registered before objects are made, ResetAll
    // clears what an earlier test left in the static services, and only then are the command,
    // facade, pools and anchors set up, because a later reset would wipe them again.
    CurrencyTest() {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterPhysicsComponents();
        RegisterServiceComponents();
        RegisterFlyingPickupComponents();
        ResetAll();
        BindCurrencyAnimCommand();
        AppFacade::Create();
        // Fixed seeds make the random draws repeat from run to run, so a test with random angles
        // or fly times gives the same result each time.
        BattleRandom::Instance().Reseed(7, 3);
        templates.immediate = true;
        layer = &engine::GameObject::Create("Layer_120").GetTransform();
        FlyingPickupService::Instance().RegisterPools(layer);
        for (int i = 0; i < static_cast<int>(CurrencyAnchor::Count); ++i) {
            anchors.push_back(&engine::GameObject::Create("Anchor" + std::to_string(i)).GetTransform());
            // Spreads the anchors 2 units apart at height 8: index 0 stands at x = -3, index 1 at
            // -1, index 2 at 1.
            anchors.back()->SetPosition({-3.0f + 2.0f * static_cast<float>(i), 8.0f, 0.0f});
        }
        InstallAnchors();
        probe = std::make_shared<ArrivalProbe>();
        Facade::Instance().RegisterMediator(probe);
    }
    // The body runs before the members are destroyed, so the static services are reset while
    // world, layer and the anchors still exist.
    ~CurrencyTest() override { ResetAll(); }

    static void ResetAll() {
        AppFacade::ResetForTests();
        TemplatePoolService::ResetForTests();
        CurrencyAnimCommand::ResetForTests();
        WalletService::ResetForTests();
        GlobalState::ResetToDefaults();
    }

    void InstallAnchors() {
        for (int i = 0; i < static_cast<int>(CurrencyAnchor::Count); ++i) {
            engine::Transform* t = anchors[static_cast<std::size_t>(i)];
            // The lambda copies the pointer t, so it stays valid after the loop moves on. Calling
            // InstallAnchors again restores a lookup that RemoveAnchor emptied.
            CurrencyHooks::SetAnchorLookup(static_cast<CurrencyAnchor>(i), [t] { return t; });
        }
    }
    void RemoveAnchor(CurrencyAnchor anchor) { CurrencyHooks::SetAnchorLookup(anchor, {}); }
    [[nodiscard]] engine::Transform& Anchor(CurrencyAnchor anchor) const {
        return *anchors[static_cast<std::size_t>(anchor)];
    }

    // Advances the world by one frame: updates, then timers, then tweens, then late updates. The
    // clock now moves last, so a callback that reads it during the frame sees the time at which
    // the frame began.
    void Frame(float seconds = kStep) {
        world.BeginFrame(seconds);
        world.RunUpdate();
        engine::Timers().Tick(world.Time());
        engine::Tweens().Tick(world.Time());
        world.RunLateUpdate();
        world.EndFrame();
        now += seconds;
    }
    void Run(float seconds) {
        // Only whole frames are stepped, and the 1e-4 slack keeps rounding in the sum from adding
        // one more. Run(0.45f) steps 27 frames: after 26 the clock is near 0.4333, after 27 it is
        // at 0.45 and the loop ends.
        const double end = now + seconds - 1e-4;
        while (now < end) Frame();
    }

    static void Send(std::string_view name, BodyArray body) {
        Facade::Instance().SendNotification(name, std::move(body));
    }

    // Icons of class T under the layer that are flying now.
    template <class T>
    [[nodiscard]] std::vector<T*> Flying() const {
        // Looks at the direct children of the layer only and passes over icons that are not
        // flying, such as those resting in the pool. The list is a snapshot, so query again after
        // stepping or cleaning.
        std::vector<T*> out;
        for (int i = 0; i < layer->ChildCount(); ++i) {
            T* icon = layer->GetChild(i)->GetGameObject().GetComponent<T>();
            if (icon != nullptr && icon->IsFlying()) out.push_back(icon);
        }
        return out;
    }

    engine::World world;
    testing_support::ContentTemplates templates;
    engine::Transform* layer = nullptr;
    std::vector<engine::Transform*> anchors;
    std::shared_ptr<ArrivalProbe> probe;
    double now = 0.0;
};

}  // namespace game::testing
