// core/data/localized_texts.h: the named interface strings every panel reads when it sets its labels, filled
// from the language table by LanguageService::Init. Before the first fill strings are empty, arrays hold one
// empty string and the four bonus pop-up texts are English.
#pragma once

#include <string>
#include <vector>

namespace game {

// Holds the interface wording as static strings, so a reader needs no instance and every source
// file sees the same copy. The number after an entry is the text id it takes from the language
// table; a LocalizedTextBinding pairs a pointer to the entry with its ids, so a fill can write
// straight into it. Entries are plain mutable data: nothing tells a reader that a fill has
// happened, and no lock guards them, so a fill must not overlap a read on another thread. Text
// read too early is just the initial value written here.
struct LocalizedTexts {
    static inline std::string MainAttackLabel;                         // 19
    static inline std::string MainHealthLabel;                         // 20
    // One name per id in the order listed: index 0 is text 26, index 1 is 27 and index 2 is 95.
    // The ids jump, so an index cannot be turned into an id by adding 26. Until the first fill
    // only index 0 exists, and reading index 1 or above would run past the end; check size()
    // first.
    static inline std::vector<std::string> MapAreaNames{""};           // 26, 27, 95, 103, 104, 105
    static inline std::string MapLevelLabel;                           // 21
    // Text 22 also feeds ShopMaxLevel and AttributeMaxLevel. The three are separate strings, so
    // assigning one leaves the others as they were, while a new wording for id 22 reaches all
    // three at the next fill.
    static inline std::string MaxLevelLabel;                           // 22
    static inline std::string LockedTip;                               // 23
    static inline std::string ComingSoon;                              // 24
    static inline std::string StartGameButton;                         // 220
    static inline std::string ChaptersTitle;                           // 28
    static inline std::string SignInTab;                               // 29
    // Takes the same text 30 as PiggyTitle, so the tab and that title read alike once filled. A
    // different wording for one of them needs an id of its own.
    static inline std::string PiggyBankTab;                            // 30
    static inline std::string SupplyTab;                               // 31
    static inline std::string MissionsTab;                             // 32
    static inline std::string WeaponsTab;                              // 33
    // Text 109 is used three times: here, in OfferShopTitle and in DiamondShopTitle. It has to be
    // short enough for a tab as well as fit for a title.
    static inline std::string ShopTab;                                 // 109
    static inline std::string ChallengeLabel;                          // 56
    static inline std::string AdReloadingWait;                         // 93
    static inline std::string BattleTab;                               // 185
    static inline std::string TalentTab;                               // 186
    static inline std::string SkinTab;                                 // 195
    static inline std::string LockedItem;                              // 221
    static inline std::string EnemyCountLabel;                         // 2
    // Ids do not follow declaration order: this one is 125 between entries with 2 and 4. A new
    // entry therefore needs its id looked up in the language table, not counted on from its
    // neighbour.
    static inline std::string ShootTip;                                // 125
    static inline std::string HeadshotReward;                          // 4
    static inline std::string ReloadTip;                               // 5
    static inline std::string SwitchGunTip;                            // 6
    static inline std::string SwitchCoverTip;                          // 7
    static inline std::string ReloadButton;                            // 8
    static inline std::string InvincibleTime;                          // 94
    static inline std::string UnlockLabel;                             // 128
    static inline std::string BattleLevelTitle;                        // 1
    // The passed text has the higher id, 124, and the failed text below has 123. Assuming
    // ascending ids here would swap the two outcomes.
    static inline std::string BattleLevelPassed;                       // 124
    static inline std::string BattleLevelFailed;                       // 123
    static inline std::string SettingsTitle;                           // 67
    static inline std::string SoundLabel;                              // 69
    static inline std::string VibrationLabel;                          // 70
    static inline std::string MusicLabel;                              // 68
    // Text 66 serves GunUnlockOk too, so this wording is not private to the settings entries
    // around it.
    static inline std::string OkButton;                                // 66
    static inline std::string SensitivityLabel;                        // 71
    static inline std::string ScopeSensitivityLabel;                   // 81
    static inline std::string ReviveTitle;                             // 9
    static inline std::string ReviveByDiamonds;                        // 10
    static inline std::string ReviveByVideo;                           // 11
    // Text 12 is shared with AirDropGiveUp and TrialGiveUp, so its wording has to suit turning
    // down a revive, an air drop and a trial alike.
    static inline std::string ReviveGiveUp;                            // 12
    static inline std::string ReviveTutorialTitle;                     // 126
    static inline std::string ReviveTutorialText;                      // 127
    // Takes text 10, the same as ReviveByDiamonds, so the tutorial entry and the regular one show
    // equal wording after a fill; only the variable differs.
    static inline std::string ReviveTutorialFree;                      // 10
    // Text 13 is shared with OnlineRewardClaim, MissionCollect and BonusClaim. Wording that
    // mentions a video would therefore also turn up on claims that are not named for one.
    static inline std::string ResultClaimByVideo;                      // 13
    static inline std::string ResultGunByVideo;                        // 14
    // Text 15 also fills TrialPower, so the result and trial entries describe a gun's strength
    // with one wording.
    static inline std::string ResultGunDamage;                         // 15
    static inline std::string ResultHeadshots;                         // 16
    static inline std::string ResultKills;                             // 17
    static inline std::string ResultScore;                             // 224
    static inline std::string ResultNoThanks;                          // 18
    static inline std::string ResultRetry;                             // 131
    // Ids 57 to 61 are consecutive, so index i holds text 57 + i and index 4 holds 61. Choose an
    // index from size() rather than from a fixed 5: before the first fill the size is 1 and index
    // 4 does not exist.
    static inline std::vector<std::string> ResultPassTips{""};         // 57, 58, 59, 60, 61
    // Text 84 is used again by LevelSelectBack, so a wording that names the result screen would be
    // wrong there.
    static inline std::string ResultBack;                              // 84
    static inline std::string ResultGunUnlocked;                       // 223
    static inline std::string NotEnoughStamina;                        // 120
    static inline std::string MissionDone;                             // 83
    static inline std::string AirDropTitle;                            // 34
    // Text 35 fills four entries: this one, AirDropFree, FreeDiamondsClaim and DiamondShopFree.
    // The video and free variants of the air drop thus differ by variable and not by text; telling
    // them apart on screen takes something besides this string.
    static inline std::string AirDropByVideo;                          // 35
    static inline std::string AirDropGiveUp;                           // 12
    static inline std::string AirDropFree;                             // 35
    static inline std::string OnlineRewardTitle;                       // 36
    static inline std::string OnlineRewardClaim;                       // 13
    static inline std::string GoldExchangeTitle;                       // 37
    // Texts 38 and 39 serve both exchanges, gold here and stamina below. Wording that names gold
    // in either id would appear in the stamina entries as well.
    static inline std::string GoldExchangeButton;                      // 38
    static inline std::string GoldExchangeGetDiamonds;                 // 39
    static inline std::string StaminaExchangeTitle;                    // 40
    static inline std::string StaminaExchangeButton;                   // 38
    static inline std::string StaminaExchangeGetDiamonds;              // 39
    static inline std::string StaminaExchangeTip;                      // 130
    static inline std::string FreeDiamondsTitle;                       // 41
    static inline std::string FreeDiamondsDouble;                      // 42
    static inline std::string FreeDiamondsClaim;                       // 35
    static inline std::string FreeDiamondsTip;                         // 43
    static inline std::string TrialTitle;                              // 44
    static inline std::string TrialPower;                              // 15
    // Text 46 is also TrialFree, the same pairing of a video and a free entry as in the air drop.
    static inline std::string TrialByVideo;                            // 46
    static inline std::string TrialGiveUp;                             // 12
    static inline std::string TrialFree;                               // 46
    static inline std::string ShopDamage;                              // 48
    static inline std::string ShopMagazine;                            // 49
    static inline std::string ShopAccuracy;                            // 50
    static inline std::string ShopBuy;                                 // 51
    static inline std::string ShopEquip;                               // 52
    static inline std::string ShopEquipped;                            // 53
    static inline std::string ShopAutomaticTab;                        // 54
    static inline std::string ShopSniperTab;                           // 55
    // Text 45 fills ShopScopeLabel too, so both scope entries of the shop always change together
    // when the table does.
    static inline std::string ShopScopeZoom;                           // 45
    static inline std::string ShopUnlockAtLevel;                       // 136
    static inline std::string ShopUnlockOnDay;                         // 137
    static inline std::string ShopNotEnoughGold;                       // 145
    static inline std::string ShopNotEnoughDiamonds;                   // 146
    static inline std::string ShopObtainPushOffer;                     // 147
    static inline std::string ShopObtainSocialGift;                    // 148
    static inline std::string ShopScopeLabel;                          // 45
    static inline std::string ShopFireRate;                            // 199
    static inline std::string ShopMaxLevel;                            // 22
    static inline std::string ShopAbility;                             // 200
    static inline std::string ShopCurrentValue;                        // 201
    static inline std::string ShopMaxValue;                            // 202
    // Text 155 is shared with AttributeUpgrade, so it has to read correctly for a gun and for an
    // attribute.
    static inline std::string ShopUpgrade;                             // 155
    static inline std::string PauseTitle;                              // 62
    static inline std::string PauseContinue;                           // 63
    static inline std::string PauseBackToMenu;                         // 64
    static inline std::string GunUnlockTitle;                          // 65
    static inline std::string GunUnlockOk;                             // 66
    static inline std::string MissionsTitle;                           // 78
    // Index i holds text 72 + i, so index 3 is 75. The position is the only link between a name
    // and its mission, which makes the order of the ids part of the meaning: reordering them
    // renames missions without any compile error.
    static inline std::vector<std::string> MissionNames{""};           // 72, 73, 74, 75, 76, 77
    static inline std::string MissionsRefreshTime;                     // 79
    static inline std::string MissionCollect;                          // 13
    static inline std::string MissionsAllDoneReward;                   // 82
    static inline std::string LevelSelectBack;                         // 84
    static inline std::string PiggyTitle;                              // 30
    static inline std::string PiggyTip;                                // 47
    // A separate entry with its own id, 96, beside PiggyTip with 47. Neither string switches by
    // itself, so the code that shows the tip has to pick the one it wants.
    static inline std::string PiggyTipChinese;                         // 96
    static inline std::string RateTitle;                               // 85
    static inline std::string RateText;                                // 86
    static inline std::string RateNotNow;                              // 87
    static inline std::string RateSubmit;                              // 88
    static inline std::string TutorialDragToShoot;                     // 89
    static inline std::string TutorialDragToMove;                      // 90
    static inline std::string TutorialDragToHead;                      // 91
    // Text 92 also fills AttributeRollSkip, far from the tutorial entries. A change made for this
    // tutorial step shows up there too.
    static inline std::string TutorialDragBack;                        // 92
    static inline std::string TutorialPressToShoot;                    // 121
    static inline std::string TutorialRaiseToAttack;                   // 122
    static inline std::string SideModeTutorialHit;                     // 208
    // Id 210 comes before 209 here, so the declaration order of these entries is not the numeric
    // order of their texts.
    static inline std::string SideModeTutorialScoreBoard;              // 210
    static inline std::string SideModeTutorialRing;                    // 209
    static inline std::string SideModeTutorialWind;                    // 212
    static inline std::string SideModeTutorialLowScore;                // 216
    static inline std::string SkillInvincible;                         // 97
    static inline std::string SkillUnlimitedAmmo;                      // 98
    static inline std::string SkillUseFree;                            // 99
    static inline std::string SkillUse;                                // 100
    static inline std::string SkillSkip;                               // 101
    static inline std::string SkillInvincibleActive;                   // 102
    static inline std::string SignInDay;                               // 107
    static inline std::string SignInTitle;                             // 106
    static inline std::string SignInClaimed;                           // 108
    static inline std::string BoxTitle;                                // 112
    static inline std::string BoxGet;                                  // 113
    static inline std::string BoxGiveUp;                               // 114
    static inline std::string BoxOpen;                                 // 115
    static inline std::string BoxTip;                                  // 116
    static inline std::string BoxKindTitle;                            // 117
    static inline std::string BoxKindGet;                              // 118
    static inline std::string BoxKindClaim;                            // 119
    static inline std::string ShopOwned;                               // 110
    // Text 111 is used again by DiamondShopClaim, so a wording that mentions stamina would also
    // label that diamond shop entry.
    static inline std::string ShopBuyStamina;                          // 111
    static inline std::string VideoLimitReached;                       // 129
    static inline std::string NoVideoAvailable;                        // 181
    static inline std::string OfferShopTitle;                          // 109
    static inline std::string DiamondShopTitle;                        // 109
    static inline std::string DiamondShopTimes;                        // 132
    static inline std::string DiamondShopExtra;                        // 133
    static inline std::string DiamondShopGoldReward;                   // 134
    static inline std::string DiamondShopFree;                         // 35
    static inline std::string DiamondShopClaim;                        // 111
    static inline std::string DiamondShopClaimed;                      // 135
    static inline std::string PrivacyNoticeTitle;                      // 138
    static inline std::string PrivacyAgree;                            // 139
    static inline std::string PrivacyDisagree;                         // 140
    static inline std::string PrivacyPolicyName;                       // 141
    static inline std::string UserAgreementName;                       // 142
    static inline std::string AttributeAttack;                         // 150
    static inline std::string AttributeHealth;                         // 151
    // Text 152 is shared with SkinCrit, which keeps the name of this attribute the same for
    // talents and skins.
    static inline std::string AttributeCrit;                           // 152
    static inline std::string AttributeCoinBonus;                      // 153
    static inline std::string AttributeShield;                         // 154
    static inline std::string AttributeUpgrade;                        // 155
    static inline std::string AttributeUpgradeTitle;                   // 183
    static inline std::string AttributeUpgradeInfo;                    // 184
    static inline std::string AttributeRollSkip;                       // 92
    static inline std::string AttributeMaxLevel;                       // 22
    static inline std::string SideModeName;                            // 207
    static inline std::string SkinCoinBonus;                           // 187
    static inline std::string SkinAttackBonus;                         // 188
    static inline std::string SkinDodgeBonus;                          // 189
    static inline std::string SkinUpgrade;                             // 190
    static inline std::string SkinEquip;                               // 191
    static inline std::string SkinEquipped;                            // 192
    static inline std::string SkinUnlockTitle;                         // 193
    static inline std::string SkinUnlock;                              // 194
    static inline std::string SkinGold;                                // 196
    static inline std::string SkinCrit;                                // 152
    static inline std::string SkinDodge;                               // 198
    static inline std::string SkinAttributesTitle;                     // 222
    // This entry and the next three start with usable English, so a pop-up built before the first
    // fill is not blank. A reset has to put these words back instead of clearing the strings.
    static inline std::string BonusTitle{"DAILY BONUS"};               // 225
    static inline std::string BonusGunTip{"Click to get a weapon"};    // 226
    // This is a pattern and not a finished label: {0} stays in the text literally until the reader
    // replaces it with the coin amount. A translation without {0} would lose the number.
    static inline std::string BonusCoinTip{"Click to get {0} Coins"};  // 227
    // Shares text 13 with three other claim entries, yet only this one has a default. Before the
    // first fill it reads "Claim" while the others are empty; afterwards all four match.
    static inline std::string BonusClaim{"Claim"};                     // 13
    static inline std::string SwitchOn;                                // 143
    static inline std::string SwitchOff;                               // 144

    // Every entry back to its value before the first fill (tests).
    static void ResetToDefaults();
};

}  // namespace game
