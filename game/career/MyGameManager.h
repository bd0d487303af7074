#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/loot/DataHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

class CashReward;
class MessageBanner;
class SettingsPanel;
class NavmeshPathDraw;
class XpReward;
namespace Varnholt {
class Player;
}
namespace platform {
class Camera;
class Image;
class Slider;
class Text;
}  // namespace platform

// The game state of the gameplay scene: the economy as shown on screen (cash, experience, player
// level, the next level's threshold), level-ups and their rewards, pause and travel. The values
// live in the save record; this keeps mirrors for other components and refreshes the displays.
// Cash and experience are awarded only through AddXpAndCash, which hands them to the counters.
// The job-outcome routines (complete, level up, failed, restart) wait in real time, since the
// panels they open stop game time.
class MyGameManager : public platform::Component {
    HM_COMPONENT(MyGameManager)

public:
    platform::Ref<Varnholt::Player> player;  // its PathDraw is the guide line
    static inline MyGameManager* instance = nullptr;

    // Cash paid on reaching a level: entry 0 at level 2, entry k at level k + 2, the last entry
    // beyond the list's end.
    std::vector<int> XpLevelRewards;
    float CurrentXp = 0;                                   // mirror of the record's Xp
    float CurrentCash = 0;                                 // mirror of the record's GameCash
    std::vector<platform::Ref<platform::Text>> Cash;       // every display of the balance
    std::vector<platform::Ref<platform::Text>> Xp;         // every display of experience progress
    std::vector<platform::Ref<platform::Text>> LevelText;  // every display of the player level
    platform::Ref<platform::Slider> XpSlider;
    platform::Ref<platform::Slider> XpSlider2;
    bool PlayerDead = false;  // a respawn follows the player's death
    platform::Ref<::CashReward> CashReward;
    platform::Ref<::XpReward> xpReward;
    platform::Ref<platform::GameObject> LoadingScreen;
    int TotalCurrentLevelXp = 0;  // mirror of the record's threshold
    platform::Ref<platform::GameObject> LevelCompleteScreen;
    platform::Ref<platform::Camera> PlayerCamera;  // shaken when the player tries a locked door
    platform::Ref<platform::GameObject> Loading;  // the travel panel
    platform::Ref<platform::Image> FillImage;     // its bar, filled 0 to 1
    bool Drop = false;                            // the next framework drop spawns no pickup
    platform::Ref<MessageBanner> Banner;          // tells the player why a scene did not open
    platform::Ref<SettingsPanel> Settings;        // opened from the pause panel

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    // The pause key (Escape, which the touch rig's PAUSE and a pad's start button also press).
    void Update() override;
    void OnDestroy() override;

    void AddXpAndCash(int cash, int xp, bool ShowAnimation);
    void UpdateCashAndXp();
    void AddCash();
    void LevelUpXp();
    // The top-up the shop offers when cash is short, by player level.
    int GetRVCash() const;
    // Cash paid for the level the record holds now.
    int LevelReward() const;
    void Pasue();
    void Resume();
    // The pause key: pauses, or steps back out (settings, then the pause panel; the laptop or an
    // alert through its BackOnEscape). Does nothing while another modal panel is up or a scene is
    // loading.
    void TogglePause();
    // Leaves the game (desktop only; phones leave through the system).
    void Quit();
    void MoveBus();
    void EndAllTask();
    // Puts EndAllTask at the end of the pop-up queue, as the house exit and the shipping close do.
    void QueueJobComplete();

    // The job outcome: the level-complete panel's button, the level-up panel's button, the failure
    // on the player's death, and leaving the scene.
    void ContinuLevel();
    void Continue();
    void LevelFailed(float delay);
    void Restart();
    void MainMenu();
    void LoadMainMenu();

    // The player's guide line, or nullptr when the scene has none.
    NavmeshPathDraw* GuideLine() const;
    void ShowGuideLine(bool show);
    void PointGuideLineAt(const platform::Vector3& destination);

    // The completed-jobs list keeps this many; a new one then takes the oldest one's place.
    static constexpr size_t kCompleteLevelsLimit = 10;
    static void AddCompleteLevel(std::vector<DataHandler::CompleteLevel>& list,
                                 DataHandler::CompleteLevel done);

    // A balance or score as the displays print it: no sign for thousands, no decimals when whole,
    // at most `largest` (what the field holds without wrapping).
    static std::string PlainNumber(float value, float largest = 9'999'999);

private:
    platform::Routine LevelComplete(float delay);
    platform::Routine LoadNextLevel(float delay);
    platform::Routine XpUp(float delay);
    platform::Routine XpDelay(int xp);
    platform::Routine LevelFailed2(float delay);
    platform::Routine RestartGame();
    platform::Routine OffSound();
    // A scene load that left this scene in place failed: back to where the player was, told why.
    platform::Routine ComeBackIfNotLoaded(std::string scene);
    void ComeBack(const std::string& scene);
    void CancelAudioPause();

    platform::RoutineHandle offSound_;
    std::optional<int> levelUpReward_;  // shown on the open level-up panel, paid by its button
};
