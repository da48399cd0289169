/*
 * Shows a long list through a small set of reused cell objects. Show measures the viewport and
 * template, hooks the scroll event and calls ResetSize, which sizes the content and builds the
 * first cells. After that OnValueChanged moves the window, sending cells out through RecycleCell
 * and bringing them in through CreateCell. The two share active_, free_ and cellIndex_, which must
 * change together.
 */
#include "core/ui/widgets/recycling_scroll_list.h"

#include <algorithm>
#include <cmath>

#include "core/framework/transform_util.h"
#include "engine/core/log.h"

namespace game {

// False without a scroll view, so the list then counts as vertical.
bool RecyclingScrollList::IsHorizontal() const {
    const engine::ScrollRect* scroll = scroll_.Get();
    return scroll != nullptr && scroll->horizontal;
}

float RecyclingScrollList::CellExtent() const {
    return IsHorizontal() ? cellSize_.x : cellSize_.y;
}

// Offsets run right or down from the content's start: with a cell height of 100 and padding 10,
// index 3 of a vertical list sits at (0, -330).
glm::vec2 RecyclingScrollList::PositionOf(int index) const {
    const float i = static_cast<float>(index);
    if (IsHorizontal()) return {(cellSize_.x + padding_) * i, 0.0f};
    return {0.0f, -(cellSize_.y + padding_) * i};
}

int RecyclingScrollList::IndexOf(const engine::GameObject& cell) const {
    const auto it = cellIndex_.find(cell.GetInstanceID());
    return it != cellIndex_.end() ? it->second : -1;
}

void RecyclingScrollList::Show(int dataCount, engine::GameObject& cellTemplate, FillCell fill, float padding,
                               int start) {
    dataCount_ = std::max(dataCount, 0);
    template_ = &cellTemplate;
    fill_ = std::move(fill);
    padding_ = padding;
    engine::ScrollRect* scroll = GetGameObject().GetComponent<engine::ScrollRect>();
    scroll_ = scroll;
    content_ = scroll != nullptr ? scroll->content : engine::Handle<engine::RectTransform>();
    // The new data and fill are already stored here, but no cells are built.
    if (scroll == nullptr || content_.Get() == nullptr) {
        engine::Log::Warn("ui: recycling list '{}' needs a scroll view with content", GetGameObject().Name());
        return;
    }
    viewportSize_ = engine::RectTransform::Require(GetGameObject()).Size();
    cellSize_ = engine::RectTransform::Require(cellTemplate).Size();
    const float step = CellExtent() + padding_;
    const float viewExtent = IsHorizontal() ? viewportSize_.x : viewportSize_.y;
    // A viewport of 400 with a step of 110 gives ceil(3.64) = 4 cells. A step of zero or less
    // gives 0, which avoids the division.
    MaxCount = step > 0.0f ? static_cast<int>(std::ceil(viewExtent / step)) : 0;
    CreateCount = 0;
    engine::RectTransform& content = *content_.Get();
    // Pins the content to its leading edge along the scroll axis and stretches it across the
    // other.
    if (IsHorizontal()) {
        content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    } else {
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    }
    // Keeps a repeated Show from stacking handlers. It clears everyone's listeners, so other code
    // must add its own after Show.
    scroll->onValueChanged.RemoveAllListeners();
    listenerId_ = scroll->onValueChanged.AddListener([this](glm::vec2 p) { OnValueChanged(p); });
    ResetSize(dataCount_, start);
}

void RecyclingScrollList::ResetSize(int dataCount, int start) {
    engine::RectTransform* content = content_.Get();
    if (content == nullptr) return;
    dataCount_ = std::max(dataCount, 0);
    // With no data the start becomes 0, and the loops below create nothing.
    start = std::clamp(start, 0, std::max(dataCount_ - 1, 0));
    // Padding lies only between cells: three cells of 100 with padding 10 make 320, not 330.
    const float length = CellExtent() * static_cast<float>(dataCount_) +
                         padding_ * static_cast<float>(std::max(dataCount_ - 1, 0));
    content->SetSizeWithCurrentAnchors(
        IsHorizontal() ? engine::RectAxis::Horizontal : engine::RectAxis::Vertical, length);
    // Every child goes back to the free queue; children this list never made are parked as well.
    std::vector<engine::GameObject*> children;
    content->GetTransform().ForEachChild(
        [&children](engine::Transform& child) { children.push_back(&child.GetGameObject()); });
    // Children are collected before this loop, so parking them cannot disturb the walk over the
    // content.
    for (auto it = children.rbegin(); it != children.rend(); ++it) RecycleCell(**it);

    CreateCount = std::min(dataCount_, MaxCount);
    // CreateCell compares against this to choose the sibling end, so it must be set before the
    // loops.
    previousStart_ = start;
    const int end = std::min(dataCount_, start + CreateCount);
    for (int i = start; i < end; ++i) CreateCell(i);
    // Also builds cells before the start, so scrolling back finds them ready. With start 5,
    // CreateCount 4 and 20 items, the first loop makes 5 to 8 and this one 4, 3, 2; going downward
    // leaves the siblings in ascending order.
    for (int i = start - 1, made = 0; i >= 0 && made < CreateCount - 1; --i, ++made) CreateCell(i);
    StartIndex = start;
    const glm::vec2 at = PositionOf(start);
    // Moving the content by the negated cell position brings the start cell to the viewport's
    // leading edge.
    content->SetAnchoredPosition(-at);
}

void RecyclingScrollList::OnValueChanged(glm::vec2 /*normalized*/) {
    engine::RectTransform* content = content_.Get();
    const float step = CellExtent() + padding_;
    if (content == nullptr || step <= 0.0f) return;
    const glm::vec2 at = content->AnchoredPosition();
    // Both axes become a distance scrolled from the start, positive when moving forward.
    const float offset = IsHorizontal() ? -at.x : at.y;
    const int newStart = static_cast<int>(std::floor(offset / step));
    // A negative start means the content is pulled past its beginning; the current cells stay as
    // they are.
    if (newStart < 0 || newStart == StartIndex) return;
    previousStart_ = StartIndex;
    StartIndex = newStart;
    // Keeps one cell before the start and, as high is inclusive, one beyond CreateCount. With step
    // 110, offset 250 and CreateCount 4, the start is 2 and the window is 1 to 6.
    const int low = std::max(0, newStart - 1);
    const int high = StartIndex + CreateCount;
    // Picked first, then recycled: recycling also drops destroyed cells from the active list, which would
    // shift the indices of a loop over it.
    std::vector<engine::GameObject*> leaving;
    for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
        engine::GameObject* cell = it->Get();
        if (cell == nullptr) continue;
        const int index = IndexOf(*cell);
        if (index < low || index > high) leaving.push_back(cell);
    }
    for (engine::GameObject* cell : leaving) RecycleCell(*cell);
    for (int i = low; i <= high && i < dataCount_; ++i) {
        // Cells that stayed in the window are neither moved nor filled again; active_ is not
        // sorted by index, hence the search.
        const bool shown = std::any_of(active_.begin(), active_.end(), [this, i](const auto& h) {
            const engine::GameObject* cell = h.Get();
            return cell != nullptr && IndexOf(*cell) == i;
        });
        if (!shown) CreateCell(i);
    }
}

void RecyclingScrollList::CreateCell(int index) {
    engine::RectTransform* content = content_.Get();
    engine::GameObject* cell = nullptr;
    // Handles whose object has been destroyed yield null and are dropped until a live cell turns
    // up.
    while (!free_.empty() && cell == nullptr) {
        cell = free_.front().Get();
        free_.pop_front();
    }
    if (cell != nullptr) {
        // True brings a cell back into use; RecycleCell passes false to park it.
        TransformUtil::SetParked(*cell, true);
    } else {
        engine::GameObject* source = template_.Get();
        if (source == nullptr || content == nullptr) return;
        cell = &engine::Instantiate(*source, &content->GetTransform());
        cell->SetActive(true);
        TransformUtil::ResetLocal(cell->GetTransform());
        engine::RectTransform& rect = engine::RectTransform::Require(*cell);
        // Only newly made cells get the top-left pivot and top anchors; reused ones just have
        // their position, content and sibling order updated.
        rect.SetPivot({0.0f, 1.0f});
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    }
    // Recorded before fill_ runs, so the callback can already ask IndexOf for this cell.
    cellIndex_[cell->GetInstanceID()] = index;
    active_.emplace_back(cell);
    engine::RectTransform::Require(*cell).SetAnchoredPosition(PositionOf(index));
    if (fill_) fill_(*cell, index);
    if (index < previousStart_) {
        cell->GetTransform().SetAsFirstSibling();
    } else if (index > previousStart_) {
        cell->GetTransform().SetAsLastSibling();
    }
}

void RecyclingScrollList::RecycleCell(engine::GameObject& cell) {
    TransformUtil::SetParked(cell, false);
    std::erase_if(active_, [&cell](const auto& h) { return h.Get() == &cell || h.Get() == nullptr; });
    // Queues a cell that was in use or was never seen before. One already marked -1 is in the
    // queue, and adding it again could hand the same object to two indices.
    if (IndexOf(cell) >= 0 || !cellIndex_.contains(cell.GetInstanceID())) free_.emplace_back(&cell);
    // Marked free rather than erased, so CellObjectCount still includes parked cells.
    cellIndex_[cell.GetInstanceID()] = -1;
}

}  // namespace game
