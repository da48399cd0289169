/*
 * Loads sound clips by name into a cache and plays them through three groups of sources on one
 * persistent object: a pool for short sounds, the music sources, and one source per named sound.
 * Initialization requests the starting clips, and each arrival is counted in OnClipLoaded; the
 * last one starts the menu music and sends LoadAudioFinish. Other clips are fetched on demand or
 * preloaded, and a sound whose clip is absent plays a silent one. Load and timer callbacks hold a
 * weak reference to alive_ and do nothing once it has expired.
 */
#include "core/services/audio_service.h"

#include <algorithm>

#include "core/assets/asset_bundle_manager.h"
#include "core/data/global_state.h"
#include "core/data/named_timer_service.h"
#include "core/data/remote_config_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"

namespace game {

// The array a name sits in decides its file extension, since ClipPath appends .mp3 for these and
// .wav for the next array. Both sizes feed clipsToLoad_: 41 + 9 = 50.
const std::array<const char*, 41> AudioService::kInitialMp3Clips{
    "ui_sound_Rp_button",
    "ui_sound_Rp_payment",
    "ui_sound_Rp_gameOver",
    "ui_sound_Rp_select",
    "ui_sound_Rp_viewClose",
    "ui_sound_Rp_getcoins",
    "ui_sound_Rp_getdiamond",
    "ui_sound_Rp_notenough",
    "ui_sound_Rp_popupView",
    "ui_sound_Rp_upgrade",
    "enemy_sound_Rp_killcombo5",
    "enemy_sound_Rp_killcombo6",
    "enemy_sound_Rp_killcombo7",
    "enemy_sound_Rp_killcombo8",
    "battle_sound_Rp_go",
    "battle_sound_Rp_hit",
    "battle_sound_Rp_frequentDeath",
    "battle_sound_Rp_death",
    "battle_sound_Rp_fail",
    "battle_sound_Rp_win",
    "battle_sound_Rp_run",
    "battle_fire_sound_Rp_in_the_hole",
    "ui_sound_Rp_resultwin",
    "ui_sound_Rp_resultfail",
    "enemy_sound_Rp_Shoot",
    "enemy_sound_Rp_bullet1",
    "enemy_sound_Rp_bullet2",
    "enemy_sound_Rp_bullet3",
    "enemy_sound_Rp_bullet4",
    "enemy_sound_Rp_bullet5",
    "enemy_sound_Rp_headshut0",
    "enemy_sound_Rp_mineTip",
    "enemy_sound_Rp_shootgun",
    "enemy_boss_sound_Rp_helicopter_fire_1",
    "enemy_boss_sound_Rp_helicopter_fire_2",
    "enemy_boss_sound_Rp_helicopter",
    "enemy_sound_Rp_hitMetal1",
    "enemy_sound_Rp_hitMetal2",
    "enemy_sound_Rp_hitMetal3",
    "battle_sound_Rp_killTime",
    "battle_sound_Rp_sniperKillTime",
};

const std::array<const char*, 9> AudioService::kInitialWavClips{
    "enemy_sound_Rp_killcombo2", "enemy_sound_Rp_killcombo3", "enemy_sound_Rp_killcombo4",
    "enemy_sound_Rp_headshut",   "enemy_sound_Rp_explode5",   "battle_death_sound_Rp_woman",
    "skin_sound_Rp_equiped",     "gun_sound_Rp_sniper_awm",   "battle_sound_Rp_galil",
};

// The name goes between a fixed prefix and the extension: "ui_sound_Rp_button" with mp3 true gives
// "Assets.Pro_ca_ject.Sound.ui_sound_Rp_button.mp3".
std::string AudioService::ClipPath(std::string_view name, bool mp3) {
    return "Assets.Pro_ca_ject.Sound." + std::string(name) + (mp3 ? ".mp3" : ".wav");
}

AudioClipSource MakeBundleClipSource() {
    return [](const std::string& assetPath, const std::string& clipName, engine::Object* owner,
              AudioClipDone done) {
        // The load may finish after the owner is destroyed, so the callback keeps a handle and
        // asks it again on arrival instead of holding the raw pointer.
        engine::Handle<engine::Object> ownerHandle(owner);
        AssetBundleManager::Instance().Load(
            assetPath, [assetPath, clipName, ownerHandle, done = std::move(done)](AssetBundleInfo* info) {
                std::shared_ptr<engine::AudioClipAsset> asset =
                    info != nullptr ? info->Require<engine::AudioClipAsset>(ownerHandle.Get()) : nullptr;
                // A failed bundle and a bundle without an audio asset end the same way: done still
                // runs, with null, so callers that count arrivals are not left waiting.
                if (!asset) {
                    done(nullptr);
                    return;
                }
                // Decoded once per asset, however many owners ask for it.
                auto decoded = std::static_pointer_cast<const engine::AudioClip>(asset->Decoded());
                if (!decoded) {
                    decoded = engine::DecodeAudioClip(clipName, asset->Bytes());
                    // The cache slot takes a non-const pointer, hence the cast; from here on the
                    // clip is handed out as const. It keeps the clipName of the request that
                    // decoded it first.
                    asset->SetDecoded(std::const_pointer_cast<engine::AudioClip>(decoded));
                }
                done(decoded);
            });
    };
}

AudioService::AudioService() : source_(MakeBundleClipSource()) {}

bool AudioService::IsSoundAllowed() {
    return GlobalState::IsSoundOn && !RemoteConfigService::Instance().IsSoundOpen();
}

// Pooled one-shots have one more condition than named sounds: they also stay silent while
// IsReviewMode() is true. PlayNamed and its relatives ask IsSoundAllowed alone.
bool AudioService::IsOneShotAllowed() {
    return IsSoundAllowed() && !RemoteConfigService::Instance().IsReviewMode();
}

bool AudioService::IsMusicAllowed() {
    return GlobalState::IsMusicOn;
}

// Creates the object on first use and again whenever its handle no longer resolves. Re-creation
// empties the three source lists, so call this before reading their sizes or holding an iterator
// into them. Clips and music owners are kept.
engine::GameObject& AudioService::AudioObject() {
    if (engine::GameObject* existing = audioObject_.Get()) return *existing;
    engine::GameObject& made = engine::GameObject::Create("AudioMgr");
    engine::DontDestroyOnLoad(made);
    audioObject_ = &made;
    // Sources made for an earlier world are gone with it.
    pooled_.clear();
    music_.clear();
    named_.clear();
    return made;
}

// AudioObject() runs before the new handle is stored, so a re-created object cannot wipe the entry
// just added. The volume starts at 1; GetFreeSource and Initialization then apply soundVolume_ to
// pooled sources.
engine::AudioSource& AudioService::AddSource(bool music) {
    engine::AudioSource& source = AudioObject().AddComponent<engine::AudioSource>();
    source.SetVolume(1.0f);
    if (music) {
        source.SetLoop(true);
        source.SetChannel(engine::AudioChannel::Music);
        music_.emplace_back(&source);
    } else {
        pooled_.emplace_back(&source);
    }
    return source;
}

// Only the first music source ever gets a clip here; the others just follow the pause and volume
// calls.
engine::AudioSource* AudioService::MusicSource() const {
    return music_.empty() ? nullptr : music_.front().Get();
}

engine::AudioSource* AudioService::NamedSource(std::string_view name) const {
    auto it = named_.find(name);
    return it != named_.end() ? it->second.Get() : nullptr;
}

std::vector<engine::AudioSource*> AudioService::PooledSources() const {
    std::vector<engine::AudioSource*> out;
    for (const auto& h : pooled_) {
        if (engine::AudioSource* s = h.Get()) out.push_back(s);
    }
    return out;
}

void AudioService::Initialization() {
    // The counters are set before any request, because a request can be answered inside the call:
    // without a source_, the 50 null answers arrive during the loops below.
    clipsToLoad_ = static_cast<int>(kInitialMp3Clips.size() + kInitialWavClips.size());
    clipsLoaded_ = 0;
    finished_ = false;
    // Must come before the loops: if the object has to be made again, the old lists are emptied
    // here and then refilled to their full size.
    AudioObject();
    while (static_cast<int>(pooled_.size()) < PoolSize) AddSource(false);
    while (static_cast<int>(music_.size()) < MusicSourceCount) AddSource(true);
    for (const char* name : kInitialMp3Clips) {
        RequestClip(name, true, audioObject_.Get(), nullptr);
    }
    for (const char* name : kInitialWavClips) {
        RequestClip(name, false, audioObject_.Get(), nullptr);
    }
    // With sound switched off the pool starts at volume 0. The music argument has no effect.
    SetAllVolumes(1.0f, GlobalState::IsSoundOn ? 1.0f : 0.0f);
}

// A null done marks an initial clip, whose arrival counts towards the loading total. Callers
// passing their own done stay out of that count and must check alive_ themselves.
void AudioService::RequestClip(const std::string& name, bool mp3, engine::Object* owner, AudioClipDone done) {
    std::weak_ptr<bool> alive = alive_;
    AudioClipDone onArrival =
        done ? std::move(done) : [this, alive, name](std::shared_ptr<const engine::AudioClip> clip) {
            if (alive.expired()) return;
            OnClipLoaded(name, std::move(clip));
        };
    if (!source_) {
        onArrival(nullptr);
        return;
    }
    source_(ClipPath(name, mp3), name, owner, std::move(onArrival));
}

void AudioService::StoreClip(const std::string& name, std::shared_ptr<const engine::AudioClip> clip) {
    if (clip) clips_.emplace(name, std::move(clip));  // the first clip of a name stays
}

void AudioService::OnClipLoaded(const std::string& name, std::shared_ptr<const engine::AudioClip> clip) {
    if (!clip) {
        // Counted all the same: a missing sound plays silence, it must not hold the loading screen forever.
        engine::Log::Warn("audio: clip \"{}\" did not load; it will play silence", name);
    }
    StoreClip(name, std::move(clip));
    ++clipsLoaded_;
    // The total is compared after the count goes up, so the 50th arrival finishes loading even if
    // it is null. The finished_ flag, set before anything is sent, keeps this from running twice
    // until Initialization resets it.
    if (clipsLoaded_ == clipsToLoad_ && !finished_) {
        finished_ = true;
        engine::Log::Info("audio: all {} initial clips arrived ({} loaded)", clipsToLoad_, clips_.size());
        PlayBgm(kMenuMusic, -1.0f);
        Facade::Instance().SendNotification(AppNotification::LoadAudioFinish);
    }
}

std::shared_ptr<const engine::AudioClip> AudioService::GetClip(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    return engine::AudioClip::Silent(std::string(name));
}

// Each music name has its own persistent object to own its load, which lets UnloadClip destroy
// that owner without touching other tracks. A destroyed owner is replaced under the same name.
engine::GameObject& AudioService::GetMusicOwner(std::string_view name) {
    auto it = musicOwners_.find(name);
    if (it != musicOwners_.end()) {
        if (engine::GameObject* go = it->second.Get()) return *go;
    }
    engine::GameObject& made = engine::GameObject::Create(std::string(name));
    engine::DontDestroyOnLoad(made);
    musicOwners_[std::string(name)] = &made;
    return made;
}

// Plays a cached clip at once, otherwise requests it and leaves the start to OnMusicLoaded. A
// negative volume means the stored musicVolume_. When music is off nothing changes, not even
// currentMusic_.
void AudioService::PlayBgm(std::string_view name, float volume) {
    if (!IsMusicAllowed()) return;
    // Set before the request, because OnMusicLoaded compares against it to see whether the track
    // is still wanted.
    currentMusic_ = std::string(name);
    if (music_.empty()) AddSource(true);
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        if (engine::AudioSource* source = MusicSource()) {
            source->SetClip(it->second);
            source->SetVolume(volume < 0.0f ? musicVolume_ : volume);
            source->Play();
        }
        return;
    }
    engine::GameObject& owner = GetMusicOwner(name);
    const std::string clipName(name);
    std::weak_ptr<bool> alive = alive_;
    RequestClip(clipName, true, &owner,
                [this, alive, clipName, volume](std::shared_ptr<const engine::AudioClip> clip) {
                    if (alive.expired()) return;
                    OnMusicLoaded(clipName, volume, std::move(clip));
                });
}

// The outcome depends on what is current when the clip arrives. If A is requested and then B, A is
// only cached and B plays; if the current name was cleared meanwhile, the clip is dropped again.
void AudioService::OnMusicLoaded(const std::string& name, float volume,
                                 std::shared_ptr<const engine::AudioClip> clip) {
    if (!clip) {
        engine::Log::Warn("audio: music \"{}\" did not load; the music stays silent", name);
        return;
    }
    StoreClip(name, clip);
    if (currentMusic_ == name) {
        if (engine::AudioSource* source = MusicSource()) {
            source->SetClip(clip);
            source->SetVolume(volume < 0.0f ? musicVolume_ : volume);
            source->Play();
        }
    } else if (currentMusic_.empty()) {
        UnloadClip(name);  // the menu music was unloaded while this was on its way
    }
}

void AudioService::PauseBgmSources() {
    for (const auto& h : music_) {
        if (engine::AudioSource* s = h.Get()) s->Pause();
    }
}

// Mutes rather than stops: the sources keep running at volume 0. musicVolume_ is untouched, so the
// next PlayBgm with a negative volume is heard at the old level.
void AudioService::StopBgm() {
    for (const auto& h : music_) {
        if (engine::AudioSource* s = h.Get()) s->SetVolume(0.0f);
    }
}

void AudioService::SetBgmVolume(float volume) {
    musicVolume_ = volume;
    for (const auto& h : music_) {
        if (engine::AudioSource* s = h.Get()) s->SetVolume(volume);
    }
}

void AudioService::UnloadMenuBgm() {
    UnloadClip(kMenuMusic);
    UnloadClip(kShopMusic);
    // The empty name is the signal OnMusicLoaded uses to discard a track still loading. It is
    // cleared whatever track was current.
    currentMusic_.clear();
}

void AudioService::UnloadClip(std::string_view name) {
    auto it = clips_.find(name);
    // A clip still loading is not in the cache, so its owner stays alive for the pending request.
    if (it == clips_.end()) return;
    // Compared by pointer, so another track on the music source keeps playing. The clip is
    // detached before its cache entry goes.
    if (engine::AudioSource* source = MusicSource(); source != nullptr && source->Clip() == it->second) {
        source->SetClip(nullptr);
    }
    if (auto owner = musicOwners_.find(name); owner != musicOwners_.end()) {
        if (engine::GameObject* go = owner->second.Get()) engine::Destroy(go);
        musicOwners_.erase(owner);
    }
    clips_.erase(it);
}

void AudioService::PreloadBattleBgm(std::string_view name, bool mp3) {
    // The owner is made even when the clip is already cached, so UnloadClip finds one to destroy
    // later.
    engine::GameObject& owner = GetMusicOwner(name);
    if (HasClip(name)) return;
    const std::string clipName(name);
    std::weak_ptr<bool> alive = alive_;
    RequestClip(clipName, mp3, &owner,
                [this, alive, clipName](std::shared_ptr<const engine::AudioClip> clip) {
                    if (alive.expired()) return;
                    if (!clip) engine::Log::Warn("audio: battle music \"{}\" did not load", clipName);
                    StoreClip(clipName, std::move(clip));
                });
}

void AudioService::PreloadBattleSound(std::string_view name, bool mp3) {
    if (HasClip(name)) return;
    const std::string clipName(name);
    std::weak_ptr<bool> alive = alive_;
    // Battle sounds are owned by the shared audio object, not by an object of their own as music
    // is.
    RequestClip(clipName, mp3, &AudioObject(),
                [this, alive, clipName](std::shared_ptr<const engine::AudioClip> clip) {
                    if (alive.expired()) return;
                    if (!clip)
                        engine::Log::Warn("audio: battle sound \"{}\" did not load; it will play silence",
                                          clipName);
                    StoreClip(clipName, std::move(clip));
                });
}

// Returns the first idle source, or adds one when all are busy; the pool has no upper limit here
// and never shrinks back. The volume is set on each use, which also lifts a 0 left by
// MuteAllSounds.
engine::AudioSource& AudioService::GetFreeSource() {
    for (const auto& h : pooled_) {
        engine::AudioSource* s = h.Get();
        if (s != nullptr && !s->IsPlaying()) {
            s->SetVolume(soundVolume_);
            return *s;
        }
    }
    engine::AudioSource& made = AddSource(false);
    made.SetVolume(soundVolume_);
    return made;
}

void AudioService::PlaySoundOn(std::string_view name, bool reuse, bool loop) {
    engine::AudioSource& source = GetFreeSource();
    // With reuse, a source that already holds a clip of this name keeps it; otherwise the clip is
    // looked up again.
    if (!(reuse && source.HasClip() && source.Clip()->Name() == name)) source.SetClip(GetClip(name));
    // Set every time, since the source may have looped for its previous sound.
    source.SetLoop(loop);
    source.Play();
}

void AudioService::PlaySound(std::string_view name) {
    if (!IsOneShotAllowed()) return;
    PlaySoundOn(name, false, false);
}

void AudioService::StopSound(std::string_view name) {
    for (const auto& h : pooled_) {
        engine::AudioSource* s = h.Get();
        if (s != nullptr && s->HasClip() && s->Clip()->Name() == name) {
            s->Stop();
            return;
        }
    }
}

void AudioService::StopAllSounds() {
    for (auto& [name, h] : named_) {
        if (engine::AudioSource* s = h.Get(); s != nullptr && s->IsPlaying()) s->Stop();
    }
    for (const auto& h : pooled_) {
        if (engine::AudioSource* s = h.Get()) s->Stop();
    }
}

// Leaves soundVolume_ alone, so pooled sources recover on their next use, while existing named
// ones stay at 0 until a volume call reaches them.
void AudioService::MuteAllSounds() {
    for (const auto& h : pooled_) {
        if (engine::AudioSource* s = h.Get()) s->SetVolume(0.0f);
    }
    for (auto& [name, h] : named_) {
        if (engine::AudioSource* s = h.Get()) s->SetVolume(0.0f);
    }
}

// The value is stored as well as applied, so sources taken or created later start at it. Music has
// its own path, SetBgmVolume.
void AudioService::SetAllVolumes(float /*musicVolume*/, float soundVolume) {
    soundVolume_ = soundVolume;
    for (const auto& h : pooled_) {
        if (engine::AudioSource* s = h.Get()) s->SetVolume(soundVolume);
    }
    for (auto& [name, h] : named_) {
        if (engine::AudioSource* s = h.Get()) s->SetVolume(soundVolume);
    }
}

engine::AudioSource& AudioService::GetNamedSource(std::string_view name) {
    // Called first because it may empty named_, which would invalidate the iterator found below.
    AudioObject();
    auto it = named_.find(name);
    if (it != named_.end()) {
        if (engine::AudioSource* s = it->second.Get()) return *s;
    }
    engine::AudioSource& made = AudioObject().AddComponent<engine::AudioSource>();
    made.SetVolume(soundVolume_);  // a source made after a volume change or a mute joins the others
    named_[std::string(name)] = &made;
    return made;
}

// There is no check for a sound already playing, unlike in PlayNamedOnce and PlayNamed.
void AudioService::PlayNamedOneShot(std::string_view name) {
    if (!IsSoundAllowed()) return;
    GetNamedSource(name).PlayOneShot(GetClip(name));
}

// True only if this call started the sound; false covers both sound not allowed and already
// playing.
bool AudioService::PlayNamedOnce(std::string_view name) {
    if (!IsSoundAllowed()) return false;
    engine::AudioSource& source = GetNamedSource(name);
    if (source.IsPlaying()) return false;
    source.SetClip(GetClip(name));
    source.Play();
    return true;
}

bool AudioService::PlayNamed(std::string_view name, bool loop) {
    if (!IsSoundAllowed()) return false;
    engine::AudioSource& source = GetNamedSource(name);
    // Applied before the playing check, so a running sound can be switched to or from looping
    // although the call returns false.
    source.SetLoop(loop);
    if (source.IsPlaying()) return false;
    source.SetClip(GetClip(name));
    source.Play();
    return true;
}

void AudioService::StopNamed(std::string_view name) {
    engine::AudioSource* source = NamedSource(name);
    if (source != nullptr && source->IsPlaying()) source->Stop();
}

// Affects only a sound playing now and does not touch soundVolume_, so the next SetAllVolumes
// overrides it.
void AudioService::SetNamedVolume(std::string_view name, float volume) {
    if (!GlobalState::IsSoundOn) return;
    engine::AudioSource* source = NamedSource(name);
    if (source != nullptr && source->IsPlaying()) source->SetVolume(volume);
}

// Plays the sound and runs the action once the clip's length plus kThenDelaySeconds has passed.
// The timer is keyed by the sound's name, so calls during the wait share one timer and their
// actions run in call order.
void AudioService::PlayNamedThen(std::string_view name, std::function<void()> action) {
    const std::string key(name);
    NamedTimerService& timers = NamedTimerService::Instance();
    if (timers.IsRunning(key)) {
        // The sound is already on its way to its end: this action runs with the one waiting there.
        if (action) thenActions_[key].push_back(std::move(action));
        return;
    }
    auto& pending = thenActions_[key];
    pending.clear();  // actions of a timer cancelled with its battle never run later
    if (action) pending.push_back(std::move(action));
    engine::AudioSource& source = GetNamedSource(name);
    const std::shared_ptr<const engine::AudioClip> clip = GetClip(name);
    // A source already playing is not restarted, but the timer below still waits a full clip
    // length from now.
    if (!source.IsPlaying() && IsSoundAllowed()) {
        source.SetClip(clip);
        source.Play();
    }
    // The wait is the clip's length whether or not it is heard, so the game's flow keeps its pace.
    const float wait = static_cast<float>(clip->LengthSeconds()) + kThenDelaySeconds;
    std::weak_ptr<bool> alive = alive_;
    timers.AddTimer(key, wait, [this, alive, key] {
        if (alive.expired()) return;
        RunThenActions(key);
    });
}

void AudioService::RunThenActions(const std::string& name) {
    if (engine::AudioSource* source = NamedSource(name)) source->Stop();
    auto it = thenActions_.find(name);
    if (it == thenActions_.end()) return;
    // The list is moved out and erased before any action runs, so an action can call PlayNamedThen
    // for the same name without changing the vector being walked.
    std::vector<std::function<void()>> actions = std::move(it->second);
    thenActions_.erase(it);
    for (auto& a : actions) a();
}

}  // namespace game
