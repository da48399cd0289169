// meta/privacy/privacy_consent_screen.h: the privacy-consent tip of the "Loading" scene and its two pages,
// the privacy policy and the user agreement. "Agree" stores "GamePrivacy" = 1 and starts the first load;
// "disagree" quits. The tip shows on a first start of a windowed run; later starts, headless runs and the
// bot skip it. The long documents are cut into copies of their page's text widget.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/data/save_data_store.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

namespace save_keys {
inline constexpr SavedValue<int> kPrivacy{"GamePrivacy", 0};  // 1 once the player agreed
}

class PrivacyConsentScreen final : public engine::ComponentBase<PrivacyConsentScreen, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PrivacyConsentScreen"; }
    static constexpr const char* kSaveKey = "GamePrivacy";

    // Widgets (child paths from the object's root) and the six text assets (asset paths).
    engine::Handle<engine::RectTransform> background, tip, policyPage, agreementPage;
    engine::Handle<engine::Button> agreeButton, disagreeButton, policyLink, agreementLink, policyClose,
        agreementClose;
    engine::Handle<engine::Text> tipText, policyText, agreementText, titleText, agreeText, disagreeText,
        policyNameText, agreementNameText;
    std::string tipZh, tipEn, policyZh, policyEn, agreementZh, agreementEn;

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void OnDestroy() override;

    // Whether this run may show the tip at all (windowed and not the bot); off by default, so tests and
    // headless runs never wait on it.
    static void SetTipAllowed(bool allowed);
    // How "disagree" quits the application.
    static void SetQuit(std::function<void()> quit);
    // The screen in the scene, or nullptr.
    [[nodiscard]] static PrivacyConsentScreen* Current();

    // Shows the tip over the loading screen when due; true when it is up (the first load then waits for
    // "agree").
    bool ShowTipIfDue();
    void OnAgree();
    void OnDisagree();
    void ShowPolicy(bool fromMain);
    void ShowAgreement(bool fromMain);
    void ClosePolicy();
    void CloseAgreement();
    void SetTexts();
    // Reads the language's three text assets, then fills the tip and the pages.
    void LoadTexts();
    // Fills the tip and the pages from the three documents.
    void ApplyTexts(const std::string& tipText, const std::string& policy, const std::string& agreement);

    [[nodiscard]] bool IsTipShown() const;
    [[nodiscard]] const std::vector<engine::Handle<engine::Text>>& PolicyCopies() const {
        return policyCopies_;
    }
    [[nodiscard]] const std::vector<engine::Handle<engine::Text>>& AgreementCopies() const {
        return agreementCopies_;
    }
    [[nodiscard]] const std::string& PolicyWord() const { return policyWord_; }

private:
    void FillCopies(const std::string& text, engine::Text* templ,
                    std::vector<engine::Handle<engine::Text>>& out);
    void PlaceLink(engine::Button* link, const std::string& shown, const std::string& word);
    void HideLoadingScreen();

    bool policyFromMain_ = false;
    bool agreementFromMain_ = false;
    std::string policyWord_;
    std::string agreementWord_;
    std::vector<engine::Handle<engine::Text>> policyCopies_;
    std::vector<engine::Handle<engine::Text>> agreementCopies_;
};

void RegisterPrivacyComponents();

}  // namespace game
