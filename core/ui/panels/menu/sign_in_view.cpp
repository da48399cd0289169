/*
 * Joins the daily sign-in panel's host and mediator to their template, on layer 80 with anchorTop
 * off.
 */
#include "core/ui/panels/menu/sign_in_view.h"

namespace game {

SignInView::SignInView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = SignInMediator::kName,
                      .templatePath = "SignInView.ui_window_signinview",
                      .layer = 80,
                      .anchorTop = false}) {}

}  // namespace game
