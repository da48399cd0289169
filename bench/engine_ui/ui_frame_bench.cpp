// UI frame costs: the 500-widget screen rebuilt whole and with one widget changed, hit-testing one event on
// it, and a HUD-sized screen whose world-following bars move every frame while one label changes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// It takes no world, so a World has to exist first. Both screens hold one as a member, which is
// constructed before their constructor body calls this.
GameObject& MakeCanvas() {
    GameObject& canvas = GameObject::Create("canvas");
    RectTransform::Require(canvas);
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<GraphicRaycaster>();
    return canvas;
}

// 50 rows of panels, each with an image, a filled bar, a label, a button and 6 icons (as ui_bench.cpp).
struct Screen500 {
    World world;
    // Borrowed pointers to the icons' transforms, 6 from each of 50 rows, so 300 in all. They are
    // for use only while the world and its objects live.
    std::vector<RectTransform*> icons;
    Screen500() {
        Ui().SetScreen({540, 960});
        GameObject& canvas = MakeCanvas();
        GameObject& list = GameObject::Create("list", &canvas.GetTransform());
        RectTransform::Require(list).Stretch();
        list.AddComponent<VerticalLayoutGroup>().spacing = 4;
        int widgets = 0;
        for (int row = 0; widgets < 500; ++row) {
            GameObject& r = GameObject::Create("row" + std::to_string(row), &list.GetTransform());
            RectTransform::Require(r).SetSizeDelta({1080, 34});
            r.AddComponent<UiImage>().SetColor({0.2f, 0.2f, 0.3f, 1});
            GameObject& bar = GameObject::Create("bar", &r.GetTransform());
            RectTransform::Require(bar).SetSizeDelta({300, 20});
            UiImage& fill = bar.AddComponent<UiImage>();
            fill.SetType(ImageType::Filled);
            fill.SetFillMethod(FillMethod::Radial360);
            fill.SetFillAmount(0.6f);
            GameObject& label = GameObject::Create("label", &r.GetTransform());
            RectTransform::Require(label).SetSizeDelta({400, 30});
            label.AddComponent<Text>().SetText("Row " + std::to_string(row));
            GameObject& button = GameObject::Create("button", &r.GetTransform());
            RectTransform::Require(button).SetAnchoredPosition({450, 0});
            button.AddComponent<UiImage>();
            button.AddComponent<Button>();
            widgets += 4;
            // Both limits count together: the row's 4 fixed widgets are already added, so six
            // icons bring it to 10 and the outer loop stops at exactly 500.
            for (int i = 0; i < 6 && widgets < 500; ++i, ++widgets) {
                GameObject& icon = GameObject::Create("icon", &r.GetTransform());
                RectTransform& rt = RectTransform::Require(icon);
                rt.SetSizeDelta({30, 30});
                rt.SetAnchoredPosition({-500.0f + 35 * i, 0});
                icon.AddComponent<UiImage>();
                icons.push_back(&rt);
            }
        }
    }
};

// One frame's UI work: the shared per-frame pass, then the overlay's draw lists.
void Frame(UiRenderer& renderer, std::vector<DrawList2D>& lists) {
    // Update has to come before Build, because the draw lists are made from the state it leaves.
    // Clearing the vector keeps its capacity, so later frames can reuse it.
    Ui().Update();
    lists.clear();
    renderer.Build(Ui(), lists);
    benchmark::DoNotOptimize(lists.data());
}

void BM_Screen500FullRebuild(benchmark::State& state) {
    Screen500 screen;
    UiRenderer renderer;
    std::vector<DrawList2D> lists;
    // An untimed first frame takes the initial layout and list growth out of the measurement.
    Frame(renderer, lists);
    for (auto _ : state) {
        // Update redoes only what changed, so without this mark the loop would time an unchanged
        // screen instead of a full rebuild.
        Ui().MarkAllDirty();
        Frame(renderer, lists);
    }
}
BENCHMARK(BM_Screen500FullRebuild)->Unit(benchmark::kMicrosecond);

void BM_Screen500OneWidgetChanged(benchmark::State& state) {
    Screen500 screen;
    UiRenderer renderer;
    std::vector<DrawList2D> lists;
    Frame(renderer, lists);
    int frame = 0;
    for (auto _ : state) {
        // The frame number wraps over the 300 icons, so frame 300 comes back to icon 0 and the
        // change is spread over all the rows.
        RectTransform& icon = *screen.icons[static_cast<std::size_t>(frame) % screen.icons.size()];
        // The offset is never zero, so each frame has exactly one moved icon to process. Frame 0
        // takes icon 0 from x -500 to -499; frame 1 takes icon 1 from -465 to -466.
        icon.SetAnchoredPosition(icon.AnchoredPosition() + glm::vec2(frame % 2 == 0 ? 1.0f : -1.0f, 0.0f));
        ++frame;
        Frame(renderer, lists);
    }
}
BENCHMARK(BM_Screen500OneWidgetChanged)->Unit(benchmark::kMicrosecond);

void BM_Screen500HitTestOneEvent(benchmark::State& state) {
    Screen500 screen;
    Ui().Refresh();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 540), y(0, 960);
    // The points are drawn before the loop so that random number generation is not timed.
    std::vector<glm::vec2> points(4096);
    for (glm::vec2& p : points) p = {x(rng), y(rng)};
    std::vector<UiRaycastHit> hits;
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask works as a cheap modulo because 4096 is a power of two: index 4095 is followed
        // by 4096 & 4095 = 0. The size of the points vector and the mask must change together.
        Ui().RaycastAll(points[i++ & 4095], hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_Screen500HitTestOneEvent)->Unit(benchmark::kNanosecond);

// A battle HUD: a top bar, a weapon panel, a button column and 30 enemy bars (frame, fill, name) that follow
// their enemies across the screen: 300 widgets in all.
struct Hud300 {
    World world;
    std::vector<RectTransform*> bars;
    // Set in the constructor and borrowed from the world's objects; the benchmark changes this
    // label on each frame.
    Text* ammo = nullptr;
    Hud300() {
        Ui().SetScreen({540, 960});
        GameObject& canvas = MakeCanvas();
        int widgets = 0;
        // Every object of the HUD except the canvas is made through this lambda, so the count
        // stays exact and the last loop can fill up to 300. An object created past it would not be
        // counted.
        auto widget = [&](const std::string& name, Transform& parent, glm::vec2 pos,
                          glm::vec2 size) -> GameObject& {
            GameObject& go = GameObject::Create(name, &parent);
            RectTransform& rt = RectTransform::Require(go);
            rt.SetAnchoredPosition(pos);
            rt.SetSizeDelta(size);
            ++widgets;
            return go;
        };
        GameObject& top = widget("top", canvas.GetTransform(), {0, 900}, {1080, 120});
        top.AddComponent<UiImage>();
        auto& row = top.AddComponent<HorizontalLayoutGroup>();
        // The 20 slots fit the 1080-wide bar: 20 x 48 plus 19 gaps of 6 is 1074.
        row.spacing = 6;
        for (int i = 0; i < 20; ++i) {
            GameObject& slot = widget("slot", top.GetTransform(), {}, {48, 48});
            slot.AddComponent<UiImage>();
            widget("count", slot.GetTransform(), {0, -20}, {48, 20})
                .AddComponent<Text>()
                .SetText(std::to_string(i));
        }
        GameObject& weapon = widget("weapon", canvas.GetTransform(), {300, -850}, {400, 160});
        weapon.AddComponent<UiImage>();
        GameObject& ammoLabel = widget("ammo", weapon.GetTransform(), {0, 40}, {200, 50});
        ammo = &ammoLabel.AddComponent<Text>();
        ammo->SetText("30 / 120");
        // A plain container the size of the canvas: it has no graphic of its own and only parents
        // the enemy bars.
        GameObject& bars_ = widget("bars", canvas.GetTransform(), {}, {1080, 1920});
        for (int i = 0; i < 30; ++i) {
            GameObject& bar = widget("enemy", bars_.GetTransform(), {0, 0}, {120, 16});
            bar.AddComponent<UiImage>().SetColor({0, 0, 0, 0.6f});
            UiImage& fill = widget("fill", bar.GetTransform(), {}, {116, 12}).AddComponent<UiImage>();
            fill.SetType(ImageType::Filled);
            fill.SetFillMethod(FillMethod::Horizontal);
            fill.SetFillAmount(0.75f);
            widget("name", bar.GetTransform(), {0, 18}, {120, 20}).AddComponent<Text>().SetText("Grunt");
            // Only the bar's own transform is kept. The fill and the name are its children, so
            // moving the bar carries them along.
            bars.push_back(&RectTransform::Require(bar));
        }
        GameObject& buttons = widget("buttons", canvas.GetTransform(), {-450, 0}, {140, 1200});
        buttons.AddComponent<VerticalLayoutGroup>().spacing = 8;
        // Tops the screen up to the total. The parts above come to 135: 41 for the top bar, 2 for
        // the weapon, 91 for the enemy bars and their container, 1 for the column. The remaining
        // 165 become 83 buttons and 82 icons.
        while (widgets < 300) {
            GameObject& b = widget("button", buttons.GetTransform(), {}, {120, 40});
            b.AddComponent<UiImage>();
            b.AddComponent<Button>();
            // The second check is needed because a button can be widget 300 itself: the last one
            // is made at a count of 299 and gets no icon.
            if (widgets < 300) widget("icon", b.GetTransform(), {}, {30, 30}).AddComponent<UiImage>();
        }
    }
};

void BM_Hud300BarsMoving(benchmark::State& state) {
    Hud300 hud;
    UiRenderer renderer;
    std::vector<DrawList2D> lists;
    Frame(renderer, lists);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < hud.bars.size(); ++i) {
            // Adding the index gives each bar its own phase, so the bars spread out instead of
            // moving as one. On frame 1 bar 0 has t = 0.02 and sits near (6, 500); x stays within
            // 300 and y within 500 of the centre.
            const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(i);
            hud.bars[i]->SetAnchoredPosition({300.0f * std::sin(t), 500.0f * std::cos(t * 0.7f)});
        }
        // Consecutive frames give different numbers, 30 on frame 30 and 0 on frame 31, so the text
        // really changes each time.
        hud.ammo->SetText(std::to_string(frame % 31) + " / 120");
        Frame(renderer, lists);
    }
}
BENCHMARK(BM_Hud300BarsMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
