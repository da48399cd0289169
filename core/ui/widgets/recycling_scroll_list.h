// core/ui/widgets/recycling_scroll_list.h: a long scroll list that keeps only the cells around the visible
// ones: cells scrolled away are parked and reused for the indices scrolled into view.
#pragma once

#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class RecyclingScrollList final : public engine::ComponentBase<RecyclingScrollList, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "RecyclingScrollList"; }
    using FillCell = std::function<void(engine::GameObject& cell, int index)>;

    int StartIndex = 0;
    int MaxCount = 0;     // cells that fit the viewport, rounded up
    int CreateCount = 0;  // cells in use: min(data count, MaxCount)

    // Shows count items through copies of the template, filled by fill, padding apart, from start.
    void Show(int dataCount, engine::GameObject& cellTemplate, FillCell fill, float padding, int start);
    // Resizes the content for count items and rebuilds the cells from start.
    void ResetSize(int dataCount, int start);
    // The scroll view moved: recycle the cells that left the window, create those that entered it.
    void OnValueChanged(glm::vec2 normalized);

    // Where the cell of index i sits in the content.
    [[nodiscard]] glm::vec2 PositionOf(int index) const;
    // Cells showing data, and every cell object made so far (shown and parked).
    [[nodiscard]] const std::vector<engine::Handle<engine::GameObject>>& ActiveCells() const {
        return active_;
    }
    [[nodiscard]] int CellObjectCount() const { return static_cast<int>(cellIndex_.size()); }
    // The data index a cell shows; -1 for a free cell or an unknown object.
    [[nodiscard]] int IndexOf(const engine::GameObject& cell) const;

private:
    [[nodiscard]] bool IsHorizontal() const;
    [[nodiscard]] float CellExtent() const;
    void CreateCell(int index);
    void RecycleCell(engine::GameObject& cell);

    int dataCount_ = 0;
    engine::Handle<engine::GameObject> template_;
    FillCell fill_;
    float padding_ = 0.0f;
    glm::vec2 viewportSize_{0.0f};
    glm::vec2 cellSize_{0.0f};
    int previousStart_ = -1;
    engine::Handle<engine::ScrollRect> scroll_;
    engine::Handle<engine::RectTransform> content_;
    std::vector<engine::Handle<engine::GameObject>> active_;
    std::deque<engine::Handle<engine::GameObject>> free_;
    std::unordered_map<int, int> cellIndex_;  // instance id -> data index (-1 free)
    int listenerId_ = 0;
};

}  // namespace game
