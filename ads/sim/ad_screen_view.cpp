/*
 * Mirrors the ad SDK's state in a widget tree that is built when the first ad or banner is wanted.
 * Sync compares what the SDK reports with the values it last recorded and touches a widget only on
 * a difference. The widgets are held by handles that are checked before these updates, so a
 * destroyed widget is skipped. The close button only calls the SDK; the card goes away when a
 * later Sync finds no screen.
 */
#include "ads/sim/ad_screen_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"

namespace game {

namespace {

struct Rect {
    // The defaults describe a 100 by 100 box at the parent's centre, so callers name only the
    // fields that differ.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

engine::GameObject& MakeRect(const char* name, engine::GameObject& parent, const Rect& r) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent.GetTransform());
    engine::RectTransform& rt = engine::RectTransform::Require(go);
    rt.SetAnchors(r.anchorMin, r.anchorMax);
    rt.SetPivot(r.pivot);
    rt.SetSizeDelta(r.size);
    rt.SetAnchoredPosition(r.position);
    return go;
}

engine::UiImage& MakeImage(const char* name, engine::GameObject& parent, const Rect& r, glm::vec4 color) {
    engine::UiImage& image = MakeRect(name, parent, r).AddComponent<engine::UiImage>();
    image.SetColor(color);
    return image;
}

engine::Text& MakeText(const char* name, engine::GameObject& parent, const Rect& r, int size,
                       glm::vec4 color) {
    engine::Text& text = MakeRect(name, parent, r).AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

// The anchors span the whole parent and the size adds nothing to that span, so the rect fills its
// parent.
const Rect kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

}  // namespace

AdScreenView::~AdScreenView() {
    // The canvas survives scene loads and its close button's listener captures this view, so the
    // canvas has to go with the view. The handle is null when no ad was ever drawn.
    if (engine::GameObject* root = root_.Get()) engine::Destroy(root);
}

engine::GameObject* AdScreenView::Root() const {
    return root_.Get();
}

void AdScreenView::SetTexts(AdSimTexts texts) {
    texts_ = std::move(texts);
    if (engine::Text* title = titleText_.Get()) title->SetText(texts_.title);
    countdown_.clear();  // redrawn at the next Sync
    button_.clear();
}

void AdScreenView::Build() {
    engine::GameObject& root = engine::GameObject::Create("AdSimCanvas");
    engine::RectTransform::Require(root);
    root.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
    engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
    // The sizes and positions below are in these reference pixels, which the scaler fits to the
    // real screen.
    scaler.referenceResolution = {engine::kReferenceWidth, engine::kReferenceHeight};
    // Without the raycaster the canvas would take no pointer input: the close button would not
    // react and the backdrop would not block the game.
    root.AddComponent<engine::GraphicRaycaster>();
    engine::DontDestroyOnLoad(root);
    // Sync takes a live root_ as the sign that the tree is already built.
    root_ = engine::Handle<engine::GameObject>(&root);

    // The banner strip: the bottom 150 reference pixels, full width.
    engine::UiImage& strip =
        MakeImage("Banner", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}}, {0.95f, 0.8f, 0.2f, 1.0f});
    MakeText("BannerLabel", strip.GetGameObject(), kFull, 56, {0.1f, 0.1f, 0.1f, 1.0f}).SetText("AD");
    banner_ = engine::Handle<engine::GameObject>(&strip.GetGameObject());
    // The strip here and the full-screen part at the end start inactive to match bannerShown_ and
    // fullShown_, because Sync switches them only when the wanted state differs from those flags.
    strip.GetGameObject().SetActive(false);

    // The full-screen ad: a backdrop that swallows every pointer, and the card on it.
    engine::UiImage& back = MakeImage("FullScreen", root, kFull, {0.02f, 0.02f, 0.05f, 0.92f});
    engine::GameObject& full = back.GetGameObject();
    // The backdrop is the parent of the card and everything on it, so switching this one object
    // shows or hides the whole ad.
    full_ = engine::Handle<engine::GameObject>(&full);
    engine::UiImage& card = MakeImage("Card", full, {.size = {900, 1400}}, {0.2f, 0.45f, 0.9f, 1.0f});
    card_ = engine::Handle<engine::GameObject>(&card.GetGameObject());
    // Positions are offsets from the card's centre, and the card reaches 700 each way. The title
    // covers 520 to 640, the picture -180 to 420, the countdown -380 to -280 and the button -600
    // to -460, so none of them overlap.
    titleText_ = engine::Handle<engine::Text>(&MakeText(
        "Title", card.GetGameObject(), {.position = {0, 580}, .size = {860, 120}}, 64, glm::vec4(1.0f)));
    // A SetTexts call made before Build found no title widget and only stored the texts, so the
    // title is written here.
    titleText_.Get()->SetText(texts_.title);
    // The "AD" picture: a light square with the letters, large.
    engine::UiImage& picture =
        MakeImage("Picture", card.GetGameObject(), {.position = {0, 120}, .size = {600, 600}}, {1, 1, 1, 1});
    MakeText("PictureLabel", picture.GetGameObject(), kFull, 256, {0.2f, 0.45f, 0.9f, 1.0f}).SetText("AD");
    countdownText_ = engine::Handle<engine::Text>(&MakeText(
        "Countdown", card.GetGameObject(), {.position = {0, -330}, .size = {860, 100}}, 56, glm::vec4(1.0f)));
    engine::UiImage& button =
        MakeImage("CloseButton", card.GetGameObject(), {.position = {0, -530}, .size = {420, 140}},
                  {0.95f, 0.95f, 0.95f, 1.0f});
    button.GetGameObject().AddComponent<engine::Button>().onClick.AddListener([this] { sdk_.CloseAd(); });
    closeButton_ = engine::Handle<engine::GameObject>(&button.GetGameObject());
    buttonText_ = engine::Handle<engine::Text>(
        &MakeText("Label", button.GetGameObject(), kFull, 56, {0.1f, 0.1f, 0.1f, 1.0f}));
    full.SetActive(false);
}

void AdScreenView::ShowFullScreen(bool on) {
    fullShown_ = on;
    if (engine::GameObject* full = full_.Get()) full->SetActive(on);
    if (!on) {
        countdown_.clear();
        button_.clear();
        // No kind has the number -1, so the next ad sets its card colour even when it is of the
        // same kind as the last. The two strings emptied above make CountdownText and ButtonText
        // answer "" while no ad shows.
        kindShown_ = -1;
        closeShown_ = false;
    }
}

void AdScreenView::Sync() {
    const std::optional<AdScreen>& screen = sdk_.Screen();
    const bool wantBanner = sdk_.IsBannerVisible();
    if (!root_.Get()) {
        if (!screen && !wantBanner) return;  // nothing drawn until the first ad
        Build();
    }
    // The banner comes before the early return below because it can be on while no full-screen ad
    // is.
    if (wantBanner != bannerShown_) {
        bannerShown_ = wantBanner;
        if (engine::GameObject* b = banner_.Get()) b->SetActive(wantBanner);
    }
    if (!screen) {
        if (fullShown_) ShowFullScreen(false);
        return;
    }
    if (!fullShown_) ShowFullScreen(true);
    const int kind = static_cast<int>(screen->kind);
    // The kind's number is the index into kColors, so the colours must stand in the order of
    // AdScreen::Kind, and a new kind needs a colour of its own.
    if (kind != kindShown_) {
        kindShown_ = kind;
        // Videos blue, interstitials green, the splash orange.
        static constexpr glm::vec4 kColors[] = {
            {0.2f, 0.45f, 0.9f, 1.0f}, {0.2f, 0.7f, 0.35f, 1.0f}, {0.95f, 0.55f, 0.15f, 1.0f}};
        if (engine::GameObject* card = card_.Get())
            card->GetComponent<engine::UiImage>()->SetColor(kColors[kind]);
    }
    // Only a running video has a countdown; for other kinds and for a finished video the string
    // stays empty.
    std::string countdown;
    if (screen->kind == AdScreen::Kind::Video && !screen->IsFinished())
        countdown = texts_.RewardInText(screen->SecondsLeft());
    if (countdown != countdown_) {
        countdown_ = countdown;
        if (engine::Text* t = countdownText_.Get()) t->SetText(countdown_);
    }
    const bool closeVisible = screen->IsCloseVisible();
    if (closeVisible != closeShown_) {
        closeShown_ = closeVisible;
        if (engine::GameObject* b = closeButton_.Get()) b->SetActive(closeVisible);
    }
    // A video closed early forfeits its reward: the button says "X" until the end, then "Close".
    const std::string label = !closeVisible ? ""
                              : (screen->kind == AdScreen::Kind::Video && !screen->IsFinished())
                                  ? "X"
                                  : texts_.close;
    // A video whose close button appears before its end goes from "" to "X" and then to the close
    // text; an interstitial or splash goes straight from "" to the close text.
    if (label != button_) {
        button_ = label;
        if (engine::Text* t = buttonText_.Get()) t->SetText(button_);
    }
}

}  // namespace game
