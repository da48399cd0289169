/*
 * Holds back the first load until the player has agreed to the privacy terms. Awake hands the
 * loading screen a hook; when the hook is asked and consent is still due, the tip is shown and the
 * answer true keeps the load waiting until OnAgree stores the consent and starts it. The tip,
 * policy and agreement documents arrive through callbacks and are applied together, after which
 * the two link buttons are laid over their words in the tip. The document pages can also be opened
 * without the tip, and closing them then hides the loading screen.
 */
#include "meta/privacy/privacy_consent_screen.h"

#include <array>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/app/loading_screen.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/text_asset_loader.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/localized_texts.h"
#include "core/framework/transform_util.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "meta/privacy/privacy_text.h"

namespace game {

namespace {

// False until SetTipAllowed(true), so by default the tip is skipped and the first load is not
// held.
bool& TipAllowed() {
    static bool allowed = false;
    return allowed;
}
std::function<void()>& QuitHook() {
    static std::function<void()> quit;
    return quit;
}
engine::Handle<PrivacyConsentScreen>& CurrentScreen() {
    static engine::Handle<PrivacyConsentScreen> current;
    return current;
}

void Show(engine::Component* c, bool on) {
    if (c != nullptr && c->GetGameObject().ActiveSelf() != on) c->GetGameObject().SetActive(on);
}

template <class T>
void Ref(const nlohmann::json& props, const char* key, engine::Handle<T>& out,
         const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it != props.end() && it->is_string()) out = ctx.ResolveComponent<T>(it->get<std::string>());
}

void Path(const nlohmann::json& props, const char* key, std::string& out) {
    const auto it = props.find(key);
    if (it != props.end() && it->is_string()) out = it->get<std::string>();
}

}  // namespace

void PrivacyConsentScreen::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    Ref(props, "background", background, ctx);
    Ref(props, "tip", tip, ctx);
    Ref(props, "policyPage", policyPage, ctx);
    Ref(props, "agreementPage", agreementPage, ctx);
    Ref(props, "agreeButton", agreeButton, ctx);
    Ref(props, "disagreeButton", disagreeButton, ctx);
    Ref(props, "policyLink", policyLink, ctx);
    Ref(props, "agreementLink", agreementLink, ctx);
    Ref(props, "policyClose", policyClose, ctx);
    Ref(props, "agreementClose", agreementClose, ctx);
    Ref(props, "tipText", tipText, ctx);
    Ref(props, "policyText", policyText, ctx);
    Ref(props, "agreementText", agreementText, ctx);
    Ref(props, "titleText", titleText, ctx);
    Ref(props, "agreeText", agreeText, ctx);
    Ref(props, "disagreeText", disagreeText, ctx);
    Ref(props, "policyNameText", policyNameText, ctx);
    Ref(props, "agreementNameText", agreementNameText, ctx);
    Path(props, "tipZh", tipZh);
    Path(props, "tipEn", tipEn);
    Path(props, "policyZh", policyZh);
    Path(props, "policyEn", policyEn);
    Path(props, "agreementZh", agreementZh);
    Path(props, "agreementEn", agreementEn);
}

// Points a clone's references at the clone's own objects. There is one loop per handle type,
// because a braced list needs a single element type; a new handle must be added here as well as in
// ReadProperties.
void PrivacyConsentScreen::RemapReferences(const engine::CloneMap& map) {
    for (auto* h : {&background, &tip, &policyPage, &agreementPage}) map.Remap(*h);
    for (auto* h :
         {&agreeButton, &disagreeButton, &policyLink, &agreementLink, &policyClose, &agreementClose})
        map.Remap(*h);
    for (auto* h : {&tipText, &policyText, &agreementText, &titleText, &agreeText, &disagreeText,
                    &policyNameText, &agreementNameText})
        map.Remap(*h);
}

void PrivacyConsentScreen::SetTipAllowed(bool allowed) {
    TipAllowed() = allowed;
}

void PrivacyConsentScreen::SetQuit(std::function<void()> quit) {
    QuitHook() = std::move(quit);
}

PrivacyConsentScreen* PrivacyConsentScreen::Current() {
    return CurrentScreen().Get();
}

void PrivacyConsentScreen::Awake() {
    CurrentScreen() = this;
    if (engine::Button* b = agreeButton.Get()) b->onClick.AddListener([this] { OnAgree(); });
    if (engine::Button* b = disagreeButton.Get()) b->onClick.AddListener([this] { OnDisagree(); });
    if (engine::Button* b = policyLink.Get()) b->onClick.AddListener([this] { ShowPolicy(false); });
    if (engine::Button* b = agreementLink.Get()) b->onClick.AddListener([this] { ShowAgreement(false); });
    if (engine::Button* b = policyClose.Get()) b->onClick.AddListener([this] { ClosePolicy(); });
    if (engine::Button* b = agreementClose.Get()) b->onClick.AddListener([this] { CloseAgreement(); });
    // The dim behind the tip shows only with it, so the loading views stay visible on later starts.
    Show(background.Get(), false);
    Show(tip.Get(), false);
    Show(policyPage.Get(), false);
    Show(agreementPage.Get(), false);
    // Once the tables and texts are ready the tip may take over the first load.
    LoadingScreen::FirstLoadHold() = [] {
        // Asked through Current() instead of a captured this, so the hook answers false, and holds
        // nothing, when no screen is left.
        PrivacyConsentScreen* screen = Current();
        return screen != nullptr && screen->ShowTipIfDue();
    };
}

void PrivacyConsentScreen::OnDestroy() {
    // Only the current screen takes the hook away; an older one being destroyed must not unhook
    // its successor.
    if (CurrentScreen().Get() == this) {
        CurrentScreen() = engine::Handle<PrivacyConsentScreen>();
        LoadingScreen::FirstLoadHold() = {};
    }
}

bool PrivacyConsentScreen::ShowTipIfDue() {
    if (!TipAllowed()) {
        engine::Log::Info("privacy: consent tip skipped (headless or bot run)");
        return false;
    }
    if (SaveDataStore::Instance().Get(save_keys::kPrivacy) == 1) {
        engine::Log::Info("privacy: consent given before; tip skipped");
        return false;
    }
    // The title and button labels are set at once; the tip's body follows when LoadTexts has all
    // three documents.
    SetTexts();
    LoadTexts();
    Show(background.Get(), true);
    Show(tip.Get(), true);
    engine::Log::Info("privacy: consent tip shown; the first load waits for agree");
    return true;
}

bool PrivacyConsentScreen::IsTipShown() const {
    return tip.Get() != nullptr &&
           const_cast<engine::RectTransform*>(tip.Get())->GetGameObject().ActiveSelf();
}

// Consent is stored before the load starts, so ShowTipIfDue would not hold it a second time. A
// failed write only logs: this run goes on, but the next start may ask again.
void PrivacyConsentScreen::OnAgree() {
    SaveDataStore::Instance().Set(save_keys::kPrivacy, 1);
    if (!engine::Preferences().Save()) engine::Log::Warn("privacy: the consent could not be written");
    Show(tip.Get(), false);
    Show(background.Get(), false);
    if (LoadingScreen* screen = GlobalState::LoadingScreen.Get()) screen->StartFirstLoad();
}

// Stores nothing and leaves the tip up, so without a quit hook the first load simply keeps
// waiting.
void PrivacyConsentScreen::OnDisagree() {
    engine::Log::Info("privacy: disagreed; quitting");
    if (QuitHook()) QuitHook()();
}

// The pages exclude each other, so opening one hides the other. With false the tip and its dim
// stay active and are there when the page closes; with true both are hidden. The flag is kept
// because the close button passes no argument.
void PrivacyConsentScreen::ShowPolicy(bool fromMain) {
    policyFromMain_ = fromMain;
    Show(policyPage.Get(), true);
    Show(agreementPage.Get(), false);
    Show(tip.Get(), !fromMain);
    Show(background.Get(), !fromMain);
}

void PrivacyConsentScreen::ShowAgreement(bool fromMain) {
    agreementFromMain_ = fromMain;
    Show(agreementPage.Get(), true);
    Show(policyPage.Get(), false);
    Show(tip.Get(), !fromMain);
    Show(background.Get(), !fromMain);
}

void PrivacyConsentScreen::HideLoadingScreen() {
    if (LoadingScreen* screen = GlobalState::LoadingScreen.Get()) screen->GetGameObject().SetActive(false);
}

void PrivacyConsentScreen::ClosePolicy() {
    Show(policyPage.Get(), false);
    // Opened from the tip, the loading screen must stay, since the first load is still waiting
    // behind it.
    if (policyFromMain_) HideLoadingScreen();
}

void PrivacyConsentScreen::CloseAgreement() {
    Show(agreementPage.Get(), false);
    if (agreementFromMain_) HideLoadingScreen();
}

void PrivacyConsentScreen::SetTexts() {
    if (engine::Text* t = titleText.Get()) t->SetText(LocalizedTexts::PrivacyNoticeTitle);
    if (engine::Text* t = agreeText.Get()) t->SetText(LocalizedTexts::PrivacyAgree);
    if (engine::Text* t = disagreeText.Get()) t->SetText(LocalizedTexts::PrivacyDisagree);
    if (engine::Text* t = policyNameText.Get()) t->SetText(LocalizedTexts::PrivacyPolicyName);
    if (engine::Text* t = agreementNameText.Get()) t->SetText(LocalizedTexts::UserAgreementName);
}

void PrivacyConsentScreen::LoadTexts() {
    const bool chinese =
        LanguageService::Instance().DisplayLanguage() == DisplayLanguageKind::SimplifiedChinese;
    // The names already carry their 《》 in the Chinese texts; only add them where they are missing.
    auto bracket = [chinese](const std::string& name) {
        // For example 隐私政策 becomes 《隐私政策》, while a name that starts with 《 and the English names
        // pass unchanged.
        if (!chinese || name.starts_with("《")) return name;
        return "《" + name + "》";
    };
    // Kept as members because ApplyTexts puts these exact words into the tip and PlaceLink then
    // searches for them.
    policyWord_ = bracket(LocalizedTexts::PrivacyPolicyName);
    agreementWord_ = bracket(LocalizedTexts::UserAgreementName);
    const std::string paths[] = {chinese ? tipZh : tipEn, chinese ? policyZh : policyEn,
                                 chinese ? agreementZh : agreementEn};
    // Shared by the three callbacks, which may run after this function has returned. Index 0 is
    // the tip, 1 the policy and 2 the agreement.
    auto texts = std::make_shared<std::array<std::optional<std::string>, 3>>();
    auto left = std::make_shared<int>(3);
    for (int i = 0; i < 3; ++i) {
        // Callbacks already started then never bring the count to 0: with paths[1] empty only one
        // load runs, the count stops at 2 and nothing is applied.
        if (paths[i].empty()) return;  // a missing asset ends the step
        LoadTextAsset(AssetBundleManager::Instance(), paths[i],
                      [self = engine::Handle<PrivacyConsentScreen>(this), texts, left,
                       i](std::optional<std::string> text) {
                          (*texts)[i] = std::move(text);
                          // A failed load counts down too, but one failure keeps all three texts
                          // from being applied. The handle gives null when the screen was
                          // destroyed meanwhile.
                          if (--*left > 0) return;
                          PrivacyConsentScreen* screen = self.Get();
                          if (screen == nullptr || !(*texts)[0] || !(*texts)[1] || !(*texts)[2]) return;
                          screen->ApplyTexts(*(*texts)[0], *(*texts)[1], *(*texts)[2]);
                      });
    }
}

void PrivacyConsentScreen::ApplyTexts(const std::string& tipDocument, const std::string& policy,
                                      const std::string& agreement) {
    if (policyWord_.empty()) policyWord_ = LocalizedTexts::PrivacyPolicyName;
    if (agreementWord_.empty()) agreementWord_ = LocalizedTexts::UserAgreementName;
    const std::string shown = FillTipLinks(tipDocument, policyWord_, agreementWord_);
    // Set before the links are placed, because PlaceLink measures the layout of this text.
    if (engine::Text* t = tipText.Get()) t->SetText(shown);
    PlaceLink(policyLink.Get(), shown, policyWord_);
    PlaceLink(agreementLink.Get(), shown, agreementWord_);
    FillCopies(policy, policyText.Get(), policyCopies_);
    FillCopies(agreement, agreementText.Get(), agreementCopies_);
}

void PrivacyConsentScreen::PlaceLink(engine::Button* link, const std::string& shown,
                                     const std::string& word) {
    if (link == nullptr) return;
    engine::RectTransform* rect = &engine::RectTransform::Require(link->GetGameObject());
    glm::vec2 at(0.0f);
    // find counts bytes but the cursors count characters, so the offset is converted: 请 before the
    // word is 3 bytes in UTF-8 and gives i = 1. Only the first occurrence gets a link.
    const std::size_t byte = shown.find(word);
    const std::size_t i =
        byte == std::string::npos ? 0 : CountCodePoints(std::string_view(shown).substr(0, byte));
    const std::size_t length = CountCodePoints(word);
    engine::Text* text = tipText.Get();
    // cursors[i - 1] needs a character before the word; without one, or when the word is not
    // found, the link stays at the centre.
    if (i > 0 && text != nullptr) {
        // Cursors are the tops of the characters' cells in the text's own rectangle: the link, anchored at
        // the text's centre, sits half a line below their midpoint.
        const auto& cursors = text->Layout().cursors;
        // With i = 10 and a word of 6 characters the midpoint lies between cursors 9 and 15; at
        // font size 30 the link then goes 18 units lower. The bound check leaves it at the centre
        // when the layout has fewer cursors.
        if (i + length - 1 < cursors.size())
            at = (cursors[i - 1] + cursors[i + length - 1]) * 0.5f -
                 glm::vec2(0.0f, static_cast<float>(text->FontSize()) * 0.6f);
    }
    rect->SetAnchoredPosition(at);
    if (text != nullptr)
        rect->SetSizeDelta({text->PreferredWidthOf(word), static_cast<float>(text->FontSize()) + 5.0f});
}

void PrivacyConsentScreen::FillCopies(const std::string& document, engine::Text* templ,
                                      std::vector<engine::Handle<engine::Text>>& out) {
    // Copies from an earlier call go first, so applying the texts twice does not show them twice.
    for (const auto& h : out)
        if (engine::Text* t = h.Get()) engine::Destroy(&t->GetGameObject());
    out.clear();
    if (templ == nullptr) return;
    engine::Transform* parent = templ->GetTransform().Parent();
    templ->GetGameObject().SetActive(false);  // the template itself stays hidden; its copies show
    for (const std::string& piece : SplitLongText(document)) {
        engine::GameObject& copy = engine::Instantiate(templ->GetGameObject(), parent);
        TransformUtil::ResetLocal(copy.GetTransform());
        // The clone comes from the hidden template, so it has to be switched on.
        copy.SetActive(true);
        engine::Text* text = copy.GetComponent<engine::Text>();
        if (text == nullptr) continue;
        text->SetText(piece);
        out.emplace_back(text);
    }
}

void RegisterPrivacyComponents() {
    engine::ComponentRegistry::Instance().Register<PrivacyConsentScreen>("PrivacyConsentScreen");
}

}  // namespace game
