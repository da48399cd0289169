// UI speed: layout plus draw-list build for a screen of 500 widgets, and hit-testing 10,000 pointer events.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// A 1080 x 1920 canvas with 50 rows of panels, each with an image, a filled bar, a label, a button and 6
// icons.
struct Screen500 {
    // As a member it is constructed before the constructor body runs, so a world exists when the
    // first GameObject is created.
    World world;
    GameObject* canvas = nullptr;
    Screen500() {
        Ui().SetScreen({540, 960});
        canvas = &GameObject::Create("canvas");
        RectTransform::Require(*canvas);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<GraphicRaycaster>();
        GameObject& list = GameObject::Create("list", &canvas->GetTransform());
        RectTransform::Require(list).Stretch();
        auto& v = list.AddComponent<VerticalLayoutGroup>();
        // At their set height the rows nearly fill the canvas: 50 x 34 plus 49 gaps of 4 is 1896
        // of 1920 units.
        v.spacing = 4;
        int widgets = 0;
        // A row adds 4 fixed widgets and up to 6 icons, so the count goes 0, 10, 20 and reaches
        // 500 after row 49. The canvas and the list are not counted.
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
            // The label mixes Latin letters, digits and Chinese characters, so the text work is
            // not limited to one script.
            label.AddComponent<Text>().SetText("Row " + std::to_string(row) + " 第" + std::to_string(row) +
                                               "关");
            GameObject& button = GameObject::Create("button", &r.GetTransform());
            RectTransform::Require(button).SetAnchoredPosition({450, 0});
            button.AddComponent<UiImage>();
            button.AddComponent<Button>();
            widgets += 4;
            for (int i = 0; i < 6 && widgets < 500; ++i, ++widgets) {
                GameObject& icon = GameObject::Create("icon", &r.GetTransform());
                RectTransform& rt = RectTransform::Require(icon);
                rt.SetSizeDelta({30, 30});
                // Icons start 35 units apart and are 30 wide, which leaves gaps of 5: x runs from
                // -500 for the first to -325 for the sixth.
                rt.SetAnchoredPosition({-500.0f + 35 * i, 0});
                icon.AddComponent<UiImage>();
            }
        }
    }
};

// The screen, the renderer and the list vector outlive the loop, so building the widgets is not
// timed and clear() keeps the vector's capacity from one iteration to the next.
void BM_LayoutAndDrawList500Widgets(benchmark::State& state) {
    Screen500 screen;
    UiRenderer renderer;
    std::vector<DrawList2D> lists;
    for (auto _ : state) {
        Ui().Refresh();
        lists.clear();
        renderer.Build(Ui(), lists);
        benchmark::DoNotOptimize(lists.data());
    }
    // Counted once after the loop, from the groups the last Refresh left, so the counting costs no
    // measured time.
    std::size_t items = 0;
    for (const auto& g : Ui().Groups()) items += g.items.size();
    state.counters["graphics"] = static_cast<double>(items);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutAndDrawList500Widgets)->Unit(benchmark::kMicrosecond);

void BM_HitTest10000Events(benchmark::State& state) {
    Screen500 screen;
    // Layout runs once here and nothing in the loop asks for it again, so the loop's time is event
    // processing.
    Ui().Refresh();
    // The fixed seed gives the same sequence of points on each run, which keeps runs comparable.
    // The ranges match the 540 x 960 screen set by Screen500.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 540), y(0, 960);
    std::vector<PointerEvent> events;
    for (int i = 0; i < 10000; ++i) {
        // Phases cycle by index: 0 is Down, 1 is Move, 2 is Up, 3 is Down again. Each event draws
        // its own point, so an Up need not land where its Down did.
        events.push_back({0,
                          i % 3 == 0   ? PointerPhase::Down
                          : i % 3 == 1 ? PointerPhase::Move
                                       : PointerPhase::Up,
                          {x(rng), y(rng)}});
    }
    for (auto _ : state) {
        for (const PointerEvent& e : events) Events().ProcessEvent(e);
    }
    // One iteration replays the whole list, hence the factor of 10000; kIsRate then divides by the
    // elapsed time.
    state.counters["events_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HitTest10000Events)->Unit(benchmark::kMillisecond);

}  // namespace
