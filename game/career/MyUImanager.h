#pragma once
#include <string>
#include <vector>

#include "game/career/LevelManager.h"
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

// The laptop's e-mail client through which jobs are offered and accepted, the running job's task
// list and collectables panel, and the alert panels.
//
// List entries are clones of inactive templates, made under the template's own parent so that the
// parent's layout group arranges them. Where an entry shows a text, the text is written into the
// template first, so the clone carries it.
class MyUImanager : public platform::Component {
    HM_COMPONENT(MyUImanager)

public:
    using Object = platform::Ref<platform::GameObject>;
    using TextRef = platform::Ref<platform::Text>;

    Object PausePn;
    Object LevelUpPn;
    Object LevelFailedPn;
    Object EmailStart;    // the start screen; its parent is the whole e-mail window
    Object EmailSection;  // the inbox
    Object AlertPn;       // "you may not do that yet"
    Object LapTopPn;
    Object AlertTool;  // the locked tools button's alert
    static inline MyUImanager* instance = nullptr;
    Object Email;                 // template: inbox entry (a button), text EmailName
    Object CompleteEmail;         // template: completed-jobs entry (a button), text CompleteEmailText
    Object TaskTemplate;          // template: task line of the reading pane; its parent has a grid layout
    Object TaskGamePlayTemplate;  // template: in-game task list entry, text TaskGamePlayText
    Object NoEmail;               // shown while no e-mail is open
    Object RightSection;          // the reading pane
    TextRef EmailName;
    TextRef CompleteEmailText;
    TextRef EmailDescription;
    TextRef TaskdescriptionText;
    TextRef TaskGamePlayText;
    platform::Ref<platform::Button> AcceptJob;
    TextRef HelpText;  // in the notification bubble, which is its grandparent
    TextRef EmailCointerText;
    int EmailCounter = 0;                    // e-mails not opened yet
    TextRef CashText;                        // the level-up panel's reward
    TextRef AlertText;                       // the tools alert's text
    std::vector<Object> Mails;               // inbox entries
    bool Alert = false;                      // the alert panel is open or closed less than 3 s ago
    std::vector<std::string> EmailNames;     // senders, by player level
    Object CurrentMailIndex;                 // inbox entry of the accepted job
    Object Completed;                        // reading-pane marker: the job is completed
    Object FoundCollectables;                // template: the collectables panel; its first child has the text
    std::vector<Object> TaskList;            // task lines in the reading pane
    std::vector<Object> CompleteEmailList1;  // entries of the completed-jobs list
    Object Collectables;                     // the running job's collectables panel
    Object PickButton;
    bool EmailReceived = false;  // an offered job is not accepted yet
    Object TaskAertTemplate;     // template: task alert entry; its first child has the text
    Object InProgress;           // reading-pane marker: the job is in progress
    TextRef EmailSender;          // reading pane: the sender and the job's house address
    TextRef EmailPay;             // reading pane: the job's advertised reward
    TextRef CompleteEmailDetail;  // completed-jobs entry: the job's house address and reward

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    // The laptop's keys on desktop (Tab and L), which open and close it as its HUD button and
    // Back do.
    void Update() override;
    void OnDestroy() override;

    void CreateMail(LevelManager::Level& level);
    void CheckMail(LevelManager::Level& level, platform::GameObject* entry);
    void ActiveLevel(LevelManager::Level& level, platform::GameObject* entry);
    void DeleteCompleteEmail();
    void ClickEmail();
    void CompleteEmailList();
    void CheckMail2(LevelManager::Level& level);
    void Back();
    void ShowLaptopScreen();
    // The laptop key: opens the laptop while nothing covers the game, and closes it while nothing
    // covers the laptop.
    void ToggleLaptop();
    void ShowAlert();
    void Continue();
    void ShowToolsAlert();
    void CloseAlert();

    // The texts the e-mail shows beside its body, as the reading pane prints them.
    static std::string SenderLine(const LevelManager::Level& level);
    static std::string PayLine(const LevelManager::Level& level);
    // A task as its lines show it: the title, and a mark when the task is optional.
    static std::string TaskLine(const LevelManager::LevelTask& task);

    // The collectables panel's text, if the panel exists.
    void ShowCollectables(int found, int total);
    // The sender of a new e-mail: the entry for the player level; past the list's end the last
    // entry, below its start the first; with no entries `fallback` (the job's authored name).
    std::string SenderName(int playerLevel, const std::string& fallback) const;

private:
    // The "New job!" bubble: wanted from an offer until the job is accepted.
    void ShowBubble(bool show);
    void PlaceBubble();
    void ClearTaskLines();
    void AddTaskLines(const LevelManager::Level& level, bool useLayout);
    void ShowMail(const LevelManager::Level& level);
    // The job behind an entry's click, found again by index at click time.
    static LevelManager::Level* Job(int index);
    platform::Routine AlertAgain();

    bool bubbleWanted_ = false;
};
