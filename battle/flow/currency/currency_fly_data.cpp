#include "battle/flow/currency/currency_fly_data.h"

#include <cmath>

namespace game {

bool CurrencyFlyData::IsFinished() const {
    // nearbyint follows the rounding mode, which is round-half-to-even unless someone changed it.
    return std::nearbyint(Remaining) <= 0.0;
}

}  // namespace game
