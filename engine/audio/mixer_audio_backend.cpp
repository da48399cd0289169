/*
 * Plays voices on SDL_mixer channels; an index into slots_ is also the channel number. Start
 * fetches the converted chunk, claims a channel through FreeSlot, fills its slot and calls Begin,
 * unless the listener is paused: then the slot stays pending until SetListenerPaused(false) begins
 * it. Later calls find the channel by voice id through SlotOf, so an id whose slot was cleared or
 * reused is ignored. Tick clears finished slots, which lets go of their clips and so allows cached
 * chunks to be dropped.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/mixer_device.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;  // past this a new voice is refused rather than the mixer ballooning
constexpr int kMusicGroup = 1;

int MixVolume(float v) {
    // NaN and both infinities become silence, since clamp alone would let NaN through. A volume of
    // 0.5 gives 64 of the mixer's 128 steps.
    const float clamped = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& whyNot) {
    std::unique_ptr<detail::MixerDevice> device = detail::MixerDevice::Open(whyNot);
    if (!device) return nullptr;
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(std::move(device)));
    Log::Info("audio: mixer open at {} Hz, {} channels", backend->DeviceRate(), backend->DeviceChannels());
    return backend;
}

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<detail::MixerDevice> device)
    : device_(std::move(device)) {
    // Sized by the count the mixer returns, not the one requested, so each slot has a real
    // channel.
    slots_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    slots_.clear();
    chunks_.clear();  // before device_: chunks must be freed while the mixer is still open
}

int MixerAudioBackend::DeviceRate() const {
    return device_->rate;
}
int MixerAudioBackend::DeviceChannels() const {
    return device_->channels;
}

int MixerAudioBackend::SlotOf(VoiceId voice) const {
    // Empty slots have id 0, so without this check voice 0 would match the first free one.
    if (voice == 0) return -1;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id == voice) return static_cast<int>(i);
    }
    return -1;
}

int MixerAudioBackend::FreeSlot() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        // A finished voice can be replaced before Tick clears it. A pending one is not playing
        // either but still owns its slot, hence the extra test; a paused channel counts as playing
        // for the mixer.
        if (s.id == 0 || (!s.pending && Mix_Playing(static_cast<int>(i)) == 0)) {
            Release(static_cast<int>(i));
            return static_cast<int>(i);
        }
    }
    const int old = static_cast<int>(slots_.size());
    if (old >= kMaxChannels) return -1;
    // Doubles from 32 through 64 and 128 up to 256. The first new channel has the old count as its
    // index: growing from 32 to 64 returns 32.
    const int grown = Mix_AllocateChannels(std::min(old * 2, kMaxChannels));
    slots_.resize(static_cast<std::size_t>(grown));
    return grown > old ? old : -1;
}

detail::MixerChunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    // The key is a raw address, which a new clip may reuse after the old one dies. The expired
    // weak pointer exposes that, and the stale chunk is then replaced instead of played.
    if (it != chunks_.end() && !it->second.clip.expired()) return it->second.chunk.get();
    std::unique_ptr<detail::MixerChunk> chunk = detail::MixerChunk::Convert(*clip, *device_);
    if (!chunk) {
        Log::Warn("audio: clip '{}' could not be converted for the device ({})", clip->Name(),
                  SDL_GetError());
        return nullptr;
    }
    detail::MixerChunk* raw = chunk.get();
    chunks_[clip.get()] = CachedChunk{clip, std::move(chunk)};
    return raw;
}

VoiceId MixerAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, const VoiceStart& start) {
    if (!clip) return 0;
    // Converting before a channel is claimed means a failure leaves no slot to undo; Begin then
    // finds the chunk in the cache.
    if (ChunkFor(clip) == nullptr) return 0;
    const int channel = FreeSlot();
    if (channel < 0) {
        // Once per overload, not per shot: a boss barrage would otherwise flood the log.
        if (!warnedFull_)
            Log::Warn("audio: all {} mixer channels busy; '{}' is dropped", slots_.size(), clip->Name());
        warnedFull_ = true;
        return 0;
    }
    warnedFull_ = false;
    Slot& s = slots_[static_cast<std::size_t>(channel)];
    s = Slot{NextVoiceId(), clip, start.loop, false, listenerPaused_, start.volume};
    Mix_GroupChannel(channel, start.channel == AudioChannel::Music ? kMusicGroup : -1);
    if (!s.pending) Begin(channel);
    // If Begin failed, Release has reset this slot, so the id read here is 0, the same answer as
    // for a refused voice.
    return s.id;
}

void MixerAudioBackend::Begin(int channel) {
    Slot& s = slots_[static_cast<std::size_t>(channel)];
    s.pending = false;
    detail::MixerChunk* chunk = ChunkFor(s.clip);
    Mix_Volume(channel, MixVolume(s.volume));
    if (chunk == nullptr || Mix_PlayChannel(channel, chunk->Get(), s.loop ? -1 : 0) < 0) {
        Log::Warn("audio: '{}' did not start: {}", s.clip ? s.clip->Name() : "", Mix_GetError());
        Release(channel);
        return;
    }
    // Reached with paused set when the voice was paused individually while still pending.
    if (s.paused) Mix_Pause(channel);
}

void MixerAudioBackend::Release(int channel) {
    Slot& s = slots_[static_cast<std::size_t>(channel)];
    // A pending voice has nothing on its channel yet, so there is nothing to halt.
    if (s.id != 0 && !s.pending) Mix_HaltChannel(channel);
    s = Slot{};
}

void MixerAudioBackend::Stop(VoiceId voice) {
    const int channel = SlotOf(voice);
    if (channel >= 0) Release(channel);
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    const int channel = SlotOf(voice);
    if (channel < 0) return;
    Slot& s = slots_[static_cast<std::size_t>(channel)];
    // Stored even when the mixer is not touched, because Begin and the listener's resume read it
    // later.
    s.paused = paused;
    if (s.pending || listenerPaused_) return;  // applied when the listener resumes
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = SlotOf(voice);
    if (channel < 0) return;
    slots_[static_cast<std::size_t>(channel)].volume = volume;
    Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudioBackend::IsActive(VoiceId voice) const {
    const int channel = SlotOf(voice);
    if (channel < 0) return false;
    return slots_[static_cast<std::size_t>(channel)].pending || Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    if (paused) {
        // Pauses every channel but leaves the slots' own paused flags alone, so resuming can tell
        // which voices were paused individually and keep those silent.
        Mix_Pause(-1);
        return;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const int channel = static_cast<int>(i);
        if (slots_[i].id == 0) continue;
        if (slots_[i].pending) {
            Begin(channel);
        } else if (!slots_[i].paused) {
            Mix_Resume(channel);
        }
    }
}

void MixerAudioBackend::Tick(double /*realSeconds*/) {
    // The device keeps its own time; here finished voices let go of their clips, and dead clips' chunks go.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Pending voices are skipped: they are not playing yet, and clearing them would lose
        // sounds started during a listener pause.
        if (slots_[i].id != 0 && !slots_[i].pending && Mix_Playing(static_cast<int>(i)) == 0) {
            slots_[i] = Slot{};
        }
    }
    // Runs after the loop so that a clip whose last owner was a finished slot loses its chunk in
    // the same tick.
    std::erase_if(chunks_, [](const auto& entry) { return entry.second.clip.expired(); });
}

}  // namespace engine
