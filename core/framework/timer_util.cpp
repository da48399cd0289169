#include "core/framework/timer_util.h"

#include "core/framework/delegate_util.h"

namespace game::TimerUtil {

bool CancelAndComplete(engine::Timer timer, const std::function<void()>& completion) {
    // Done, not only cancelled: a timer that already completed ran its work, and running the
    // completion again would pay a reward or close a panel twice.
    if (!timer.IsValid() || timer.IsDone()) return false;
    timer.Cancel();
    DelegateUtil::InvokeIfSet(completion);
    return true;
}

}  // namespace game::TimerUtil
