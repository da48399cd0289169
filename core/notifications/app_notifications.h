// core/notifications/app_notifications.h: the names of the notifications the game's commands handle, as
// stored.
#pragma once

#include <array>
#include <string_view>

namespace game::AppNotification {

// The loading chain (LoadingCommand); none carries a body.
inline constexpr std::string_view LoadScene = "LOAD_Kestrune_SCENE";
inline constexpr std::string_view LoadSceneFinish = "LOAD_Kestrune_SCENE_FINISH";
inline constexpr std::string_view LoadCamera = "LOAD_Kestrune_CAMERA";
inline constexpr std::string_view LoadCameraFinish = "LOAD_Kestrune_CAMERA_FINISH";
inline constexpr std::string_view LoadPlayer = "LOAD_Kestrune_PLAYER";
inline constexpr std::string_view LoadPlayerFinish = "LOAD_Kestrune_PLAY_GGD_ER_FINISH";
inline constexpr std::string_view LoadEnemy = "LOAD_Kestrune_ENEMY";
inline constexpr std::string_view LoadEnemyFinish = "LOAD_Kestrune_ENEMY_FINISH";
inline constexpr std::string_view ClearLoading = "CLEAR_Kestrune_LOADING";
inline constexpr std::string_view RestartLoading = "RESTART_Kestrune_LOADING";
inline constexpr std::string_view LoadSprites = "LOAD_Kestrune_SPRITECOMPONENT";
inline constexpr std::string_view LoadSpritesFinish = "LOAD_Kestrune_SPRITECOMPONENT_FINISH";
inline constexpr std::string_view LoadAudio = "LOAD_Kestrune_AUDIO";
inline constexpr std::string_view LoadAudioFinish = "LOAD_Kestrune_AUDIO_FINISH";

// The game flow (GameFlowCommand).
inline constexpr std::string_view GameStart = "Kestrune_START";
inline constexpr std::string_view GameFail = "Kestrune_FAIL";
inline constexpr std::string_view GameContinue = "Kestrune_CONTINUE";
inline constexpr std::string_view GameResult = "Kestrune_RESULT";
inline constexpr std::string_view GameMain = "Kestrune_MAIN";
inline constexpr std::string_view GameSuccess = "Kestrune_SUCCESS";
inline constexpr std::string_view GamePause = "Kestrune_PAUSE";
inline constexpr std::string_view GameRestart = "Kestrune_REFRASH";
inline constexpr std::string_view GameSignIn = "Kestrune_SIGNIN";
inline constexpr std::string_view GameReturn = "Kestrune_RETURN";

// Currency animations (CurrencyAnimCommand).
inline constexpr std::string_view GoldGainAnim = "GOLD_UPD_Kestrune_ATE_ANIM";
inline constexpr std::string_view DiamondGainAnim = "DIAMOND_UPD_Kestrune_ATE_ANIM";
inline constexpr std::string_view CollectCoinAnim = "COLLECTCOIN_UPD_Kestrune_ATE_ANIM";
inline constexpr std::string_view DiamondResultAnim = "DIAMOND_RES_Kestrune_ULT_ANIM";
inline constexpr std::string_view StaminaGainAnim = "CONVERTSTRENGH_UPD_Kestrune_ATE_ANIM";
inline constexpr std::string_view BattleGoldGainAnim = "BATLLEGOLD_UPD_Kestrune_ATE_ANIM";
inline constexpr std::string_view BattleGoldClearAnim = "BATLLEGOLD_CLE_Kestrune_AR_ANIM";

// A rewarded video closed (AdVideoCommand). Body: {placement id, true}.
inline constexpr std::string_view AdVideoClosed = "Video_Kestrune_Close";
// A rewarded video finished loading; panels with video buttons refresh them. Body: the placement id.
// Heard by mediators only (no command).
inline constexpr std::string_view AdVideoLoaded = "AD_VIDEO_ON_Kestrune_LOAD_NOTICE";

// Every command name, in the order the facade registers them.
inline constexpr std::array<std::string_view, 32> kCommandOrder{
    LoadScene,
    LoadSceneFinish,
    LoadCamera,
    LoadCameraFinish,
    LoadPlayer,
    LoadPlayerFinish,
    LoadEnemy,
    LoadEnemyFinish,
    ClearLoading,
    RestartLoading,
    LoadSprites,
    LoadSpritesFinish,
    LoadAudio,
    LoadAudioFinish,
    GameStart,
    GameFail,
    GameContinue,
    GameResult,
    GameMain,
    GameSuccess,
    GamePause,
    GameRestart,
    GameSignIn,
    GameReturn,
    GoldGainAnim,
    DiamondGainAnim,
    CollectCoinAnim,
    DiamondResultAnim,
    StaminaGainAnim,
    BattleGoldGainAnim,
    BattleGoldClearAnim,
    AdVideoClosed,
};

}  // namespace game::AppNotification
