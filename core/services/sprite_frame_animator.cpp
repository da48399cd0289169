/*
 * Steps an image's sprite through a list of frames at a signed rate. Play enables the component
 * and shows the current frame; Tick moves on once nextChange_ has passed; both go through
 * ShowFrame, which sets the sprite and schedules the next change. The enabled flag is the playing
 * state, cleared at the end of a one-shot and when the image or the frames are missing.
 */
#include "core/services/sprite_frame_animator.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/data/game_util.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

double SpriteFrameAnimator::Now() const {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return 0.0;
    return UseUnscaledTime ? world->Time().unscaledTimeSeconds : world->Time().timeSeconds;
}

void SpriteFrameAnimator::Play() {
    if (frames_.empty()) return;
    const int count = static_cast<int>(frames_.size());
    const int next = FramesPerSecond <= 0 ? current_ - 1 : current_ + 1;
    // Rewinds only a stopped one-shot whose next step would leave the list; one paused midway
    // resumes. With 5 frames at rate 20, stopped at 4 the next is 5, so it restarts at 0; paused
    // at 2 it stays at 2.
    if (!IsEnabled() && !Loop && (next < 0 || next >= count)) current_ = FramesPerSecond < 0 ? count - 1 : 0;
    SetEnabled(true);
    ShowFrame();
}

void SpriteFrameAnimator::ShowFrame() {
    ShowFrame(false);
}

void SpriteFrameAnimator::ShowFrame(bool keepPace) {
    engine::UiImage* image = image_.Get();
    // The image is looked up on first use and again whenever the handle is empty.
    if (image == nullptr) {
        image = GetGameObject().GetComponent<engine::UiImage>();
        image_ = image;
    }
    if (image == nullptr) {
        SetEnabled(false);
        return;
    }
    // The period is always forward in time; the sign of the rate only picks the direction of the frames.
    // While running, each change is due one period after the previous one was due, so a frame that is shown
    // a tick late does not push every later frame back; after a long stall it starts over from now.
    if (FramesPerSecond != 0) {
        const double period = 1.0 / std::abs(FramesPerSecond);
        const double now = Now();
        // At rate 20 the period is 0.05 s. A change due at 1.00 and shown at 1.02 sets the next to
        // 1.05, not 1.07; shown at 1.30, 1.05 is already past, so the next is 1.35.
        nextChange_ = keepPace && nextChange_ + period > now ? nextChange_ + period : now + period;
    }
    // SetFrames does not touch current_, so a shorter list can leave it out of range; the image
    // then keeps its sprite.
    if (current_ >= 0 && current_ < static_cast<int>(frames_.size())) {
        image->SetSprite(frames_[static_cast<std::size_t>(current_)]);
    }
}

void SpriteFrameAnimator::Tick() {
    if (frames_.empty()) {
        SetEnabled(false);
        return;
    }
    if (FramesPerSecond == 0 || !IsEnabled()) return;
    if (!(Now() > nextChange_)) return;
    const int step = FramesPerSecond > 0 ? 1 : -1;
    const int count = static_cast<int>(frames_.size());
    if (Loop) {
        current_ = GameUtil::WrapIndex(current_ + step, count);
        ShowFrame(true);
        return;
    }
    const int next = current_ + step;
    if (next >= 0 && next < count) {
        current_ = next;
        ShowFrame(true);
        return;
    }
    // Reached one period after the last frame was shown, so that frame gets its full time.
    // Stopping comes before the action, so an action that calls Play rewinds and restarts the
    // animation without being stopped again here.
    SetEnabled(false);
    if (onComplete_) onComplete_();
}

void SpriteFrameAnimator::ResetToStart() {
    current_ = FramesPerSecond < 0 ? static_cast<int>(frames_.size()) - 1 : 0;
    // An empty list running backwards would give -1.
    if (current_ < 0) current_ = 0;
    ShowFrame();
}

float SpriteFrameAnimator::Length() const {
    if (FramesPerSecond == 0) return 0.0f;
    // Converted before dividing, since integers would truncate: 10 frames at -20 last 0.5 s.
    return static_cast<float>(frames_.size()) / static_cast<float>(std::abs(FramesPerSecond));
}

void SpriteFrameAnimator::ReadProperties(const nlohmann::json& props, const engine::ReadContext& /*ctx*/) {
    if (auto it = props.find("framesPerSecond"); it != props.end() && it->is_number_integer()) {
        FramesPerSecond = it->get<int>();
    }
    if (auto it = props.find("useUnscaledTime"); it != props.end() && it->is_boolean())
        UseUnscaledTime = it->get<bool>();
    if (auto it = props.find("loop"); it != props.end() && it->is_boolean()) Loop = it->get<bool>();
    if (auto it = props.find("frames"); it != props.end() && it->is_array()) {
        frames_.clear();
        for (const nlohmann::json& name : *it) {
            // Sprites are looked up here, while reading, not when a frame is shown.
            if (name.is_string()) frames_.push_back(engine::FindUiSprite(name.get<std::string>()));
        }
    }
}

}  // namespace game
