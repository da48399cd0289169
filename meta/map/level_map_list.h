// meta/map/level_map_list.h: the level map's data and pages. Init builds one record per node (ten per
// chapter page, the reached level plus the levels ahead), then shows the pages through the recycling list in
// reverse (list index 0 is the top page, the page of levels 1..10 the bottom cell). FillPage dresses a page
// cell: its chapter backdrop, its ten nodes, and the current-level marker on the reached node.
#pragma once

#include <string>
#include <vector>

#include "core/data/config_rows.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace game {

class LevelMapViewHost;

struct LevelMapNodeData {
    int LevelIndex = 0;  // 1-based level number
    LevelConfigRow Level;
    int LayoutIndex = 1;  // the chapter layout 1..4 (the row's MapStyle, clamped)
    int UnlockGunId = -1;
    std::string UnlockSkinIcon;
};

// How a node looks for the reached level (the map's colours and icons follow it).
enum class LevelNodeState { Passed, Current, Locked };

class LevelMapList {
public:
    static constexpr int NodesPerPage = 10;
    static constexpr int LevelsAhead = 30;
    static constexpr int LayoutCount = 4;
    static constexpr float LineAnimSeconds = 2.0f;

    // LoadCamera goes out once per process, on the first fill.
    static inline bool FirstLoadSent = false;

    // Builds the records for the reached level and, with a host, shows the pages.
    void Init(LevelMapViewHost* host);
    // Dresses the page cell of a list index.
    void FillPage(engine::GameObject& cell, int listIndex);

    [[nodiscard]] int PageCount() const { return pageCount_; }
    [[nodiscard]] int CurrentPage() const { return currentPage_; }
    [[nodiscard]] int StartIndex() const { return startIndex_; }
    [[nodiscard]] int ShownCount() const { return shown_; }
    [[nodiscard]] const std::vector<LevelMapNodeData>& Records() const { return records_; }
    // The node object of the reached level, once its page was filled; nullptr before.
    [[nodiscard]] engine::GameObject* GetCurrentNode() const { return currentNode_.Get(); }
    // Where the content sits with the current node in view (set by Init once the node exists).
    [[nodiscard]] float CenterY() const { return centerY_; }
    [[nodiscard]] static int CountFromEnd(int total, int current) {
        return current < 0 ? total : (total - current > 0 ? total - current : 0);
    }
    // Fill time of each path line, from the lines' lengths: the times sum to LineAnimSeconds.
    [[nodiscard]] static std::vector<float> LineFillTimes(const std::vector<float>& lengths);
    [[nodiscard]] static LevelNodeState StateOf(int level, int reached);

    // A node's tap: the host runs the start road for that level.
    std::function<void(int level)> onNodeTapped;

    // Hides the current-path overlay (the path's fill has reached the current node).
    void ParkPathOverlay();

private:
    void SetupNode(engine::GameObject& node, const LevelMapNodeData& record, int reached);
    // Lays the overlay under the current node's two path lines; shown only while they fill.
    void SetCurrentPathLine(engine::UiImage& across, engine::UiImage& up, bool shown);

    LevelMapViewHost* host_ = nullptr;
    std::vector<LevelMapNodeData> records_;
    int pageCount_ = 0;
    int currentPage_ = 0;
    int startIndex_ = 0;
    int shown_ = 0;
    float centerY_ = 0.0f;
    engine::Handle<engine::GameObject> currentNode_;
};

}  // namespace game
