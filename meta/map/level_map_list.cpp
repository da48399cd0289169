/*
 * Turns the player's reached level into node records and dresses the map's recycled page cells
 * from them. Init does the arithmetic, hands FillPage to the scroll list as its callback, then
 * scrolls to the node that FillPage stored in currentNode_. FillPage can run again for a reused
 * cell, so it sets each node's look, path and tap handler anew. One marker and one path overlay
 * serve the whole map and move to the cell that shows the reached level. When a newly won level
 * opens, its path fills in two chained tweens that end in a notification.
 */
#include "meta/map/level_map_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "core/framework/facade.h"
#include "core/framework/transform_util.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"
#include "engine/time/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/map/level_map_mediator.h"
#include "meta/map/level_map_view_host.h"

namespace game {

namespace {

// Extra scroll height that Init adds under the bottom page, in the same units as the content's
// size.
constexpr float kBottomRoom = 360.0f;
constexpr int kTrialLevel = 2;  // level 2 always offers gun 10
constexpr int kTrialGun = 10;
const glm::vec4 kRingCurrent{1.0f, 0.84f, 0.2f, 1.0f};
const glm::vec4 kRingPassed{0.25f, 0.75f, 0.35f, 1.0f};
const glm::vec4 kRingLocked{0.45f, 0.47f, 0.52f, 1.0f};
const glm::vec4 kLineLocked{92.0f / 255.0f, 92.0f / 255.0f, 92.0f / 255.0f, 1.0f};
const glm::vec4 kLineOpen{0.0f, 0.0f, 1.0f, 1.0f};

// Gives nullptr both when the path does not exist and when the object lacks the component, so
// callers need a single check.
template <class T>
T* Child(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = root.GetTransform().Find(path);
    return t != nullptr ? t->GetGameObject().GetComponent<T>() : nullptr;
}

engine::GameObject* ChildObject(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = root.GetTransform().Find(path);
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

// Accepts null, so optional template children can be passed straight from ChildObject, and skips
// SetActive when the state already matches.
void Show(engine::GameObject* go, bool on) {
    if (go != nullptr && go->ActiveSelf() != on) go->SetActive(on);
}

std::shared_ptr<engine::Sprite> GunIconOf(int gunId) {
    for (const GunConfigRow& row : ConfigLoader::Instance().GunRows())
        if (row.GunId == gunId) return engine::FindUiSprite(row.IconSpriteName);
    return nullptr;
}

}  // namespace

// With level 7 reached, 6 is Passed, 7 is Current and 8 is Locked.
LevelNodeState LevelMapList::StateOf(int level, int reached) {
    if (level == reached) return LevelNodeState::Current;
    return level < reached ? LevelNodeState::Passed : LevelNodeState::Locked;
}

// Shares LineAnimSeconds out by length, so the fill moves at one speed along the whole path:
// lengths 300 and 100 give 1.5 and 0.5 seconds. Negative lengths count as zero, and a total of
// zero gives all zeros instead of a division by zero.
std::vector<float> LevelMapList::LineFillTimes(const std::vector<float>& lengths) {
    float total = 0.0f;
    for (float l : lengths) total += std::max(l, 0.0f);
    std::vector<float> out;
    out.reserve(lengths.size());
    for (float l : lengths) out.push_back(total > 0.0f ? LineAnimSeconds / total * std::max(l, 0.0f) : 0.0f);
    return out;
}

void LevelMapList::Init(LevelMapViewHost* host) {
    host_ = host;
    const int rows = static_cast<int>(ConfigLoader::Instance().LevelRows().size());
    const int reached = LevelProgressService::Instance().GetLevel();
    // Levels ahead are added only while the reached level is below the number of config rows. With
    // 100 rows and level 25 reached, shown_ is 55, pageCount_ rounds up to 6 and currentPage_ is
    // 2, counted from zero at levels 1..10.
    shown_ = rows > 0 && reached < rows ? reached + LevelsAhead : reached;
    pageCount_ = (shown_ + NodesPerPage - 1) / NodesPerPage;
    currentPage_ = (reached - 1) / NodesPerPage;

    std::map<int, std::string> skinIcons;
    // When several skins unlock at the same level, the first row with an icon wins.
    for (const SkinConfigRow& skin : ConfigLoader::Instance().SkinRows())
        if (!skin.MapIconName.empty() && !skinIcons.contains(skin.UnlockLevel))
            skinIcons[skin.UnlockLevel] = skin.MapIconName;

    records_.clear();
    records_.reserve(static_cast<std::size_t>(pageCount_ * NodesPerPage));
    // Records cover whole pages, not just shown_ levels: 55 shown levels on 6 pages make 60
    // records, so the top page has data for all ten nodes.
    for (int p = 0; p < pageCount_ * NodesPerPage; ++p) {
        LevelMapNodeData record;
        record.LevelIndex = p + 1;
        record.Level = LevelConfigService::Instance().GetLevelConfigFor(record.LevelIndex);
        if (record.Level.MapStyle < 1 || record.Level.MapStyle > LayoutCount) {
            engine::Log::Warn("map: level {} has map style {}; clamped to 1..{}", record.LevelIndex,
                              record.Level.MapStyle, LayoutCount);
        }
        // Only LayoutIndex is clamped, 0 becoming 1 and 7 becoming 4; record.Level keeps the
        // config's own value.
        record.LayoutIndex = std::clamp(record.Level.MapStyle, 1, LayoutCount);
        // TODO: the level-unlocked guns come from the weapon loadout's level map once it exists; only the
        // fixed trial gun of level 2 is shown until then.
        if (record.LevelIndex == kTrialLevel) record.UnlockGunId = kTrialGun;
        if (const auto it = skinIcons.find(record.LevelIndex); it != skinIcons.end())
            record.UnlockSkinIcon = it->second;
        records_.push_back(std::move(record));
    }

    // The list runs from the top page down, so the page number is mirrored: page 2 of 6 sits at
    // list index 3. FillPage applies the same mirroring in reverse, and the two have to stay in
    // step.
    startIndex_ = currentPage_ < 0 ? pageCount_ - 1 : std::max(0, pageCount_ - 1 - currentPage_);
    // Cleared before the early returns, so GetCurrentNode cannot return the node of an earlier
    // Init. Without a host the records and page numbers are still built.
    currentNode_ = nullptr;
    if (host_ == nullptr) return;
    RecyclingScrollList* list = host_->list.Get();
    engine::RectTransform* page = host_->pageTemplate.Get();
    if (list == nullptr || page == nullptr) {
        engine::Log::Warn("map: the level map template has no list or page template");
        return;
    }
    // The callback captures this, so the LevelMapList has to stay at its address for as long as
    // the list may fill cells. The code below relies on the reached page having been filled by
    // now; otherwise currentNode_ is null and the view goes to the top of that page.
    list->Show(
        pageCount_, page->GetGameObject(),
        [this](engine::GameObject& cell, int index) { FillPage(cell, index); }, 0.0f, startIndex_);

    // Bring the reached page into view, its node a little below the top.
    engine::ScrollRect* scroll = host_->scroll.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    if (content != nullptr) {
        const float pageHeight = page->Size().y;
        const engine::RectTransform& view = engine::RectTransform::Require(scroll->GetGameObject());
        // Distance from the content's top to the reached page, then to its node, less half the
        // view so that the node lands mid-view. With pages 1600 high, index 3, a node at -390 and
        // a view of 1200, y is 4800 + 800 + 390 - 600 = 5390.
        float y = pageHeight * static_cast<float>(startIndex_);
        if (engine::GameObject* node = currentNode_.Get()) {
            const float nodeY =
                engine::RectTransform::Require(*node).AnchoredPosition().y;  // from page centre
            y += pageHeight * 0.5f - nodeY - view.Size().y * 0.5f;
        }
        // Room below the first page, so the start button never covers the first node.
        content->SetSizeDelta({content->SizeDelta().x, content->Size().y + kBottomRoom});
        // Clamped after the content has grown, so the added room counts as scrollable. The inner
        // max keeps the upper bound from falling below 0 when the content is shorter than the
        // view, since std::clamp needs ordered bounds.
        centerY_ = std::clamp(y, 0.0f, std::max(0.0f, content->Size().y - view.Size().y));
        content->SetAnchoredPosition({content->AnchoredPosition().x, centerY_});
    }
}

void LevelMapList::FillPage(engine::GameObject& cell, int listIndex) {
    // List index 3 of 6 pages gives page 2 and key 20, the record of level 21.
    const int page = std::max(0, pageCount_ - 1 - listIndex);
    const int key = page * NodesPerPage;
    if (key >= static_cast<int>(records_.size())) return;
    // The page's first record picks the backdrop and pin set for all ten nodes; the other records'
    // LayoutIndex is not read here.
    const int a = records_[static_cast<std::size_t>(key)].LayoutIndex;  // 1..4
    const int reached = LevelProgressService::Instance().GetLevel();

    for (int b = 1; b <= LayoutCount; ++b) {
        engine::GameObject* bg = ChildObject(cell, "Backgrounds/Bg" + std::to_string(b));
        Show(bg, b == a);
        engine::RawImage* raw = bg != nullptr ? bg->GetComponent<engine::RawImage>() : nullptr;
        // The page may have been made before the chapter textures arrived.
        if (b == a && raw != nullptr &&
            (raw->GetTexture() == nullptr || raw->GetTexture() == engine::Texture::Placeholder())) {
            if (std::shared_ptr<engine::Texture> texture =
                    engine::FindUiTexture("Chapter_" + std::to_string(b)))
                raw->SetTexture(std::move(texture));
        }
    }
    if (engine::Text* chapter = Child<engine::Text>(cell, "Chapter"))
        chapter->SetText(std::to_string(page + 1));

    // A recycled cell may still carry the marker and path overlay of the node it showed before.
    if (host_ != nullptr) {
        // Only objects now parented inside this cell are hidden, so filling another page leaves
        // the marker on the reached node alone. If this cell holds the reached level, the node
        // loop below shows the marker again.
        for (engine::RectTransform* carried : {host_->currentMarker.Get(), host_->pathOverlay.Get()})
            if (carried != nullptr && carried->GetTransform().IsChildOf(cell.GetTransform()))
                Show(&carried->GetGameObject(), false);
    }
    const std::string pins = "Pins" + std::to_string(a) + "/Pin";
    glm::vec2 previous{0.0f};
    for (int s = 0; s < NodesPerPage; ++s) {
        const int position = key + s;
        engine::GameObject* node = ChildObject(cell, "Nodes/Node" + std::to_string(s));
        if (position >= static_cast<int>(records_.size())) {
            engine::Log::Warn("[MainLvNode] 关卡数据节点索引不存在:{}", position);
            continue;
        }
        if (node == nullptr) {
            engine::Log::Warn("没有当前关卡节点");
            continue;
        }
        const LevelMapNodeData& record = records_[static_cast<std::size_t>(position)];
        // Fallback column for a layout without this pin: node 0 at -500, rising by 110 to 490 for
        // node 9.
        glm::vec2 at{0.0f, -500.0f + 110.0f * static_cast<float>(s)};
        if (engine::GameObject* pin = ChildObject(cell, pins + std::to_string(s)))
            at = engine::RectTransform::Require(*pin).AnchoredPosition();
        else
            engine::Log::Warn("没有当前类型的图钉点");
        engine::RectTransform::Require(*node).SetAnchoredPosition(at);
        SetupNode(*node, record, reached);

        // The path into this node: a horizontal run at the previous node's height, then a vertical climb.
        const std::string line = "Paths/Line" + std::to_string(s);
        engine::UiImage* across = Child<engine::UiImage>(cell, line + "H");
        engine::UiImage* up = Child<engine::UiImage>(cell, line + "V");
        // Level 1 is the only node without a path into it.
        const bool hasPath = s > 0 || page > 0;
        // The node before a page's first one belongs to another cell, so the path starts from a
        // point 160 straight below. Its horizontal run then has no length beyond the added
        // thickness.
        if (s == 0) previous = {at.x, at.y - 160.0f};  // from below the page, or nothing for level 1
        const LevelNodeState state = StateOf(record.LevelIndex, reached);
        const glm::vec4 colour = state == LevelNodeState::Locked ? kLineLocked : kLineOpen;
        if (across != nullptr) {
            // The run is centred between the two nodes and 16 longer than their distance, 8 at
            // each end, so it meets the vertical line squarely at the corner. From x -100 to 140
            // the centre is 20 and the width 256.
            engine::RectTransform& r = engine::RectTransform::Require(across->GetGameObject());
            r.SetAnchoredPosition({(previous.x + at.x) * 0.5f, previous.y});
            r.SetSizeDelta({std::abs(at.x - previous.x) + 16.0f, 16.0f});
            // The origin follows the direction of travel, so the fill starts at the previous
            // node's side and not at the new node.
            across->SetFillOrigin(at.x >= previous.x ? 0 : 1);
            across->SetColor(colour);
            // The reached node's lines start empty; the branch below either animates them or fills
            // them at once.
            across->SetFillAmount(state == LevelNodeState::Current ? 0.0f : 1.0f);
            Show(&across->GetGameObject(), hasPath);
        }
        if (up != nullptr) {
            engine::RectTransform& r = engine::RectTransform::Require(up->GetGameObject());
            r.SetAnchoredPosition({at.x, (previous.y + at.y) * 0.5f});
            r.SetSizeDelta({16.0f, std::abs(at.y - previous.y) + 16.0f});
            up->SetColor(colour);
            up->SetFillAmount(state == LevelNodeState::Current ? 0.0f : 1.0f);
            Show(&up->GetGameObject(), hasPath);
        }
        if (state == LevelNodeState::Current && across != nullptr && up != nullptr) {
            const bool animate =
                LevelProgressService::Instance().IsChallengingNewestLevel() && GlobalState::IsPass;
            if (animate) {
                const std::vector<float> times = LineFillTimes(
                    std::vector<float>{engine::RectTransform::Require(across->GetGameObject()).Size().x,
                                       engine::RectTransform::Require(up->GetGameObject()).Size().y});
                // The tweens outlive this call, so they hold handles and check them on each step,
                // in case the images are gone by then.
                engine::Handle<engine::UiImage> h = across;
                engine::Handle<engine::UiImage> v = up;
                engine::Tweens()
                    .To(
                        0.0f, 1.0f, times[0],
                        [h](float f) {
                            if (auto* i = h.Get()) i->SetFillAmount(f);
                        },
                        h)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([v, t = times[1]] {
                        engine::Tweens()
                            .To(
                                0.0f, 1.0f, t,
                                [v](float f) {
                                    if (auto* i = v.Get()) i->SetFillAmount(f);
                                },
                                v)
                            .SetEase(engine::Ease::Linear)
                            .OnComplete([] {
                                Facade::Instance().SendNotification(
                                    LevelMapNotification::LevelMapLineAnimFinished);
                            });
                    });
            } else {
                across->SetFillAmount(1.0f);
                up->SetFillAmount(1.0f);
            }
            // Comes after both lines were placed and shown or hidden, because the overlay copies
            // their position, size and active state.
            SetCurrentPathLine(*across, *up, animate && hasPath);
        }
        // Becomes the start of the next node's path, so it may change only after this node's own
        // lines are laid out.
        previous = at;

        if (state == LevelNodeState::Current) {
            currentNode_ = node;
            if (host_ != nullptr) {
                if (engine::RectTransform* marker = host_->currentMarker.Get()) {
                    engine::Transform* anchor = node->GetTransform().Find("Anchor");
                    // Reparenting keeps the marker's local values, which belong to its former
                    // node, so its position is zeroed afterwards. Without an Anchor child the
                    // marker hangs on the node itself.
                    marker->GetTransform().SetParent(anchor != nullptr ? anchor : &node->GetTransform(),
                                                     false);
                    marker->GetTransform().SetLocalPosition(glm::vec3(0.0f));
                    marker->SetAnchoredPosition({0.0f, 0.0f});
                    Show(&marker->GetGameObject(), true);
                }
            }
        }

        if (engine::Button* button = node->GetComponent<engine::Button>()) {
            // A reused node still has the listener of the level it showed before; without this,
            // one tap would report both levels. The level is captured by value, and onNodeTapped
            // is read at tap time, so it may be assigned after the pages are filled.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, level = record.LevelIndex] {
                if (onNodeTapped) onNodeTapped(level);
            });
        }
    }
}

// Both lines are expected under the same parent, since their anchored positions are copied
// unchanged into an overlay placed beneath that parent. With no host, overlay or parent nothing
// moves.
void LevelMapList::SetCurrentPathLine(engine::UiImage& across, engine::UiImage& up, bool shown) {
    engine::RectTransform* overlay = host_ != nullptr ? host_->pathOverlay.Get() : nullptr;
    engine::Transform* paths = across.GetTransform().Parent();
    if (overlay == nullptr || paths == nullptr) return;
    // Under every line of the page (first child of their parent), in the lines' own frame.
    overlay->GetTransform().SetParent(paths, false);
    overlay->GetTransform().SetAsFirstSibling();
    overlay->SetAnchoredPosition({0.0f, 0.0f});
    const std::pair<const char*, engine::UiImage*> lines[] = {{"H", &across}, {"V", &up}};
    for (const auto& [name, line] : lines) {
        engine::Transform* t = overlay->GetTransform().Find(name);
        if (t == nullptr) continue;
        const engine::RectTransform& from = engine::RectTransform::Require(line->GetGameObject());
        engine::RectTransform& to = engine::RectTransform::Require(t->GetGameObject());
        to.SetAnchoredPosition(from.AnchoredPosition());
        to.SetSizeDelta(from.SizeDelta());
        Show(&t->GetGameObject(), line->GetGameObject().ActiveSelf());
    }
    Show(&overlay->GetGameObject(), shown);
}

void LevelMapList::ParkPathOverlay() {
    if (engine::RectTransform* overlay = host_ != nullptr ? host_->pathOverlay.Get() : nullptr)
        Show(&overlay->GetGameObject(), false);
}

// Sets only the node's own children, from the record and the reached level. With level 2 reached,
// its gun shows in place of the Marker; once level 3 is reached, the gun is hidden and the Marker
// shown.
void LevelMapList::SetupNode(engine::GameObject& node, const LevelMapNodeData& record, int reached) {
    const LevelNodeState state = StateOf(record.LevelIndex, reached);
    const bool passed = state == LevelNodeState::Passed;
    const bool current = state == LevelNodeState::Current;
    const bool boss = record.Level.BossEnemyId != 0;
    const bool gun = record.UnlockGunId != -1;
    const bool skin = !record.UnlockSkinIcon.empty();

    if (engine::UiImage* ring = Child<engine::UiImage>(node, "Ring"))
        ring->SetColor(current ? kRingCurrent : passed ? kRingPassed : kRingLocked);
    // A current node shows the plain Marker only if no gun, skin or boss takes that role. Boss and
    // Flag exclude each other: an unbeaten boss level shows Boss, and any other node shows Flag.
    Show(ChildObject(node, "Marker"), passed || (current && !gun && !skin && !boss));
    Show(ChildObject(node, "Boss"), boss && !passed);
    Show(ChildObject(node, "Flag"), !(boss && !passed));
    if (engine::GameObject* gunObject = ChildObject(node, "Gun")) {
        Show(gunObject, !passed && gun);
        if (gun) {
            if (auto* image = gunObject->GetComponent<engine::UiImage>()) {
                if (std::shared_ptr<engine::Sprite> sprite = GunIconOf(record.UnlockGunId))
                    image->SetSprite(std::move(sprite));
            }
        }
    }
    if (engine::GameObject* skinObject = ChildObject(node, "Skin")) {
        Show(skinObject, !passed && skin);
        if (skin) {
            if (auto* image = skinObject->GetComponent<engine::UiImage>()) {
                if (std::shared_ptr<engine::Sprite> sprite = engine::FindUiSprite(record.UnlockSkinIcon))
                    image->SetSprite(std::move(sprite));
            }
        }
    }
    if (engine::Text* number = Child<engine::Text>(node, "Number"))
        number->SetText(std::to_string(record.LevelIndex));
    // The shared marker is parented under Anchor on the current node, so an inactive Anchor would
    // hide it too.
    Show(ChildObject(node, "Anchor"), current);
}

}  // namespace game
