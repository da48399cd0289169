// ads/ad_video_command.h: counts every announced video close (AdVideoClosed {id, true}): restarts the
// interstitial clock, then adds the video to today's count.
#pragma once

#include "core/framework/simple_command.h"

namespace game {

class AdVideoCommand final : public SimpleCommand {
public:
    void Execute(INotification& notification) override;
};

}  // namespace game
