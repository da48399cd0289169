/*
 * Registers SignInViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/menu/sign_in_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterSignInViewHost() {
    engine::ComponentRegistry::Instance().Register<SignInViewHost>("SignInViewHost");
}

}  // namespace game
