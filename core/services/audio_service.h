// core/services/audio_service.h: every sound and the music of the game, addressed by clip name.
// One-shots play on a pool of shared sources, named sounds on a source of their own per name, music on a
// looping source. The sound and music switches and two remote switches gate them.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// Where clips come from: the asset bundles in the game, anything in tests. `done` runs once, now or on a
// later frame, with the decoded clip or nullptr when it could not be had.
using AudioClipDone = std::function<void(std::shared_ptr<const engine::AudioClip>)>;
using AudioClipSource = std::function<void(const std::string& assetPath, const std::string& clipName,
                                           engine::Object* owner, AudioClipDone done)>;
// The bundle source: loads the asset path's bundle, decodes its main asset once (cached on the asset) and
// retains it for the owner.
[[nodiscard]] AudioClipSource MakeBundleClipSource();

class AudioService : public Singleton<AudioService> {
public:
    static constexpr int PoolSize = 10;
    static constexpr int MusicSourceCount = 1;
    static constexpr const char* kMenuMusic = "bgm_sound_Rp_main1";
    static constexpr const char* kShopMusic = "bgm_sound_Rp_shop";
    static constexpr const char* kBossMusic = "bgm_battle_sound_Rp_boss";
    static constexpr float kThenDelaySeconds = 0.06f;
    // The clips preloaded at the first load: 41 ".mp3" then 9 ".wav".
    static const std::array<const char*, 41> kInitialMp3Clips;
    static const std::array<const char*, 9> kInitialWavClips;
    [[nodiscard]] static std::string ClipPath(std::string_view name, bool mp3);

    // Loading and music.
    // Makes "AudioMgr" (kept across loads) with 10 pooled sources and the music source, then requests the
    // 50 clips. Each arrival counts, a clip that fails too (logged, it plays silence), so the first load
    // always ends: when all are in, the menu music starts and LoadAudioFinish is sent once.
    void Initialization();
    void PlayBgm(std::string_view name, float volume = -1.0f);
    void PauseBgm() { PauseBgmSources(); }
    void PauseBgmSources();
    void StopBgm();  // volume 0, still playing
    void SetBgmVolume(float volume);
    void UnloadMenuBgm();
    void PreloadBattleBgm(std::string_view name, bool mp3);
    void UnloadBattleBgm(std::string_view name) { UnloadClip(name); }
    void PreloadBattleSound(std::string_view name, bool mp3);
    void UnloadClip(std::string_view name);

    // Pooled one-shots.
    void PlaySound(std::string_view name);
    void StopSound(std::string_view name);                     // the first pooled source holding that clip
    void StopAllSounds();                                      // every named and every pooled source
    void MuteAllSounds();                                      // volumes 0; SoundVolume kept
    void SetAllVolumes(float musicVolume, float soundVolume);  // the music keeps its own volume

    // Named sounds: the name is the clip name and the key of the source.
    void PlayNamedOneShot(std::string_view name);
    bool PlayNamedOnce(std::string_view name);
    bool PlayNamed(std::string_view name, bool loop);
    void StopNamed(std::string_view name);
    void SetNamedVolume(std::string_view name, float volume);
    // Plays the clip on the name's source (when sound is allowed and it is not already playing) and, under a
    // named timer of the clip's length + 0.06 s, stops the source and runs the action. The action always
    // runs: with the sound switched off, and when the sound is already playing (it then runs with the
    // action already waiting on that name).
    void PlayNamedThen(std::string_view name, std::function<void()> action);

    // Gates: sound needs the sound switch on and no remote silence (sound control 0); one-shots also need
    // the remote review switch off.
    [[nodiscard]] static bool IsSoundAllowed();
    [[nodiscard]] static bool IsOneShotAllowed();
    [[nodiscard]] static bool IsMusicAllowed();

    // Readings.
    [[nodiscard]] std::shared_ptr<const engine::AudioClip> GetClip(std::string_view name) const;
    [[nodiscard]] bool HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    [[nodiscard]] int ClipsToLoad() const { return clipsToLoad_; }
    [[nodiscard]] int ClipsLoaded() const { return clipsLoaded_; }
    [[nodiscard]] const std::string& CurrentMusic() const { return currentMusic_; }
    [[nodiscard]] float MusicVolume() const { return musicVolume_; }
    [[nodiscard]] float SoundVolume() const { return soundVolume_; }
    [[nodiscard]] std::size_t PooledSourceCount() const { return pooled_.size(); }
    [[nodiscard]] engine::AudioSource* MusicSource() const;
    [[nodiscard]] engine::AudioSource* NamedSource(std::string_view name) const;
    [[nodiscard]] std::vector<engine::AudioSource*> PooledSources() const;

    // Wiring.
    void SetClipSource(AudioClipSource source) { source_ = std::move(source); }

private:
    friend class Singleton<AudioService>;
    AudioService();

    engine::GameObject& AudioObject();
    engine::AudioSource& AddSource(bool music);
    engine::AudioSource& GetFreeSource();
    engine::AudioSource& GetNamedSource(std::string_view name);
    void PlaySoundOn(std::string_view name, bool reuse, bool loop);
    void RequestClip(const std::string& name, bool mp3, engine::Object* owner, AudioClipDone done);
    void OnClipLoaded(const std::string& name, std::shared_ptr<const engine::AudioClip> clip);
    void OnMusicLoaded(const std::string& name, float volume, std::shared_ptr<const engine::AudioClip> clip);
    void StoreClip(const std::string& name, std::shared_ptr<const engine::AudioClip> clip);
    engine::GameObject& GetMusicOwner(std::string_view name);
    void RunThenActions(const std::string& name);

    AudioClipSource source_;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips_;
    std::vector<engine::Handle<engine::AudioSource>> pooled_;
    std::vector<engine::Handle<engine::AudioSource>> music_;
    std::map<std::string, engine::Handle<engine::AudioSource>, std::less<>> named_;
    std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> musicOwners_;
    std::map<std::string, std::vector<std::function<void()>>, std::less<>> thenActions_;
    engine::Handle<engine::GameObject> audioObject_;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    std::string currentMusic_ = kMenuMusic;
    int clipsToLoad_ = 0;
    int clipsLoaded_ = 0;
    bool finished_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // late arrivals after a test reset check it
};

}  // namespace game
