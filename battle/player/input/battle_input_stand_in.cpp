/*
 * Builds a full-screen pad and three buttons, and forwards their events to the player service.
 * Build destroys the previous root, creates the new tree under the given parent and remembers its
 * root in one shared handle. FirePad and Button search below that handle by object name, so the
 * names used in Build are also the lookup keys.
 */
#include "battle/player/input/battle_input_stand_in.h"

#include "battle/player/service/player_service.h"
#include "core/ui/widgets/pointer_event_relay.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

namespace {

// Held as a handle, so after the tree is destroyed elsewhere Get returns null and the lookups
// answer with null.
engine::Handle<engine::GameObject>& Root() {
    static engine::Handle<engine::GameObject> root;
    return root;
}

// Anchors {0,0} to {1,1} with size {0,0} fill the parent; equal anchors make size the real extent.
engine::GameObject& MakeRect(const char* name, engine::GameObject& parent, glm::vec2 anchorMin,
                             glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent.GetTransform());
    engine::RectTransform& rt = engine::RectTransform::Require(go);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return go;
}

// Anchored and pivoted at the bottom right corner, so y is the height of the button's lower edge.
// With a height of 130, y values 60, 210 and 360 leave gaps of 20: the first ends at 190, the next
// starts at 210.
void MakeButton(const char* name, engine::GameObject& parent, float y, glm::vec4 colour,
                std::function<void()> press) {
    engine::GameObject& go = MakeRect(name, parent, {1, 0}, {1, 0}, {1, 0}, {-40, y}, {260, 130});
    go.AddComponent<engine::UiImage>().SetColor(colour);
    go.AddComponent<engine::Button>().onClick.AddListener(std::move(press));
    engine::GameObject& label = MakeRect("Label", go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetFontSize(52);
    text.SetColor({1, 1, 1, 1});
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // The object name doubles as the visible label, so renaming a button also changes what Button
    // must be asked for.
    text.SetText(name);
}

}  // namespace

engine::GameObject& BattleInputStandIn::Build(engine::GameObject& parent) {
    if (engine::GameObject* old = Root().Get()) engine::Destroy(old);
    engine::GameObject& root =
        MakeRect("BattleInputStandIn", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Root() = &root;
    // The pad takes every press the buttons do not: nearly clear, but a raycast target.
    engine::GameObject& pad = MakeRect("FirePad", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    pad.AddComponent<engine::UiImage>().SetColor({1, 1, 1, 0.01f});
    PointerEventRelay& relay = pad.AddComponent<PointerEventRelay>();
    // The service is looked up when the event arrives, so the callbacks hold no reference to it.
    relay.OnDownAction = [](engine::PointerEventData&) { PlayerService::Instance().OnPointerDown(); };
    relay.OnUpAction = [](engine::PointerEventData&) { PlayerService::Instance().OnPointerUp(); };
    relay.OnDragAction = [](engine::PointerEventData&) { PlayerService::Instance().OnDrag(); };
    MakeButton("Cover", root, 360, {0.2f, 0.45f, 0.8f, 0.85f},
               [] { PlayerService::Instance().RequestCoverMove(); });
    MakeButton("Gun", root, 210, {0.35f, 0.35f, 0.35f, 0.85f}, [] {
        PlayerService& player = PlayerService::Instance();
        // The slot is read at press time and its opposite requested; the service may still refuse.
        player.RequestWeaponSwitch(player.CurrentSlot == GunSlot::Main ? GunSlot::Secondary : GunSlot::Main);
    });
    MakeButton("Reload", root, 60, {0.75f, 0.5f, 0.15f, 0.85f},
               [] { PlayerService::Instance().RequestReload(); });
    return root;
}

engine::GameObject* BattleInputStandIn::FirePad() {
    engine::GameObject* root = Root().Get();
    // A destroyed tree and a missing child both end in null, which callers must expect.
    engine::Transform* pad = root != nullptr ? root->GetTransform().Find("FirePad") : nullptr;
    return pad != nullptr ? &pad->GetGameObject() : nullptr;
}

engine::GameObject* BattleInputStandIn::Button(const char* name) {
    engine::GameObject* root = Root().Get();
    engine::Transform* button = root != nullptr ? root->GetTransform().Find(name) : nullptr;
    return button != nullptr ? &button->GetGameObject() : nullptr;
}

}  // namespace game
