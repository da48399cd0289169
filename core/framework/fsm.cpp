/*
 * Appends the type's implementation-defined name to the machine key, without a separator.
 */
#include "core/framework/fsm.h"

namespace game {

std::string FsmStateKey(std::string_view machineKey, const std::type_info& stateType) {
    std::string key(machineKey);
    key += stateType.name();
    return key;
}

}  // namespace game
