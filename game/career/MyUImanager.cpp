/*
 * Runs the laptop's e-mail screens, the list of tasks shown during a job, and the alert panels. A
 * job arrives as a mail from CreateMail; clicking it leads to CheckMail, which fills the detail
 * side and arms the accept button, and that button runs ActiveLevel, which clones the task
 * widgets, prepares the house and saves the record. List entries are made by writing into a
 * template's text and then cloning the template, so the text has to be set first. Click handlers
 * keep a job index and look the job up again at the click. Both alert panels stop game time, and
 * their closing methods start it again.
 */
#include "game/career/MyUImanager.h"

#include <algorithm>

#include "game/career/JobHouse.h"
#include "game/career/MyGameManager.h"
#include "game/career/PopUpManager.h"
#include "game/career/SoundManager.h"
#include "game/loot/DataHandler.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/FullScreenUi.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"

using platform::Field;
using platform::GameObject;
using platform::Ref;

namespace {
const bool registered = platform::TypeRegistry::Add<MyUImanager>()
                            .Method("DeleteCompleteEmail", &MyUImanager::DeleteCompleteEmail)
                            .Method("ClickEmail", &MyUImanager::ClickEmail)
                            .Method("CompleteEmailList", &MyUImanager::CompleteEmailList)
                            .Method("Back", &MyUImanager::Back)
                            .Method("ShowLaptopScreen", &MyUImanager::ShowLaptopScreen)
                            .Method("ToggleLaptop", &MyUImanager::ToggleLaptop)
                            .Method("ShowAlert", &MyUImanager::ShowAlert)
                            .Method("Continue", &MyUImanager::Continue)
                            .Method("ShowToolsAlert", &MyUImanager::ShowToolsAlert)
                            .Method("CloseAlert", &MyUImanager::CloseAlert)
                            .done();

DataHandler::AllData* Record() {
    return DataHandler::Instance ? &DataHandler::Instance->record() : nullptr;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

bool Visible(const Ref<GameObject>& object) {
    return object && object->activeSelf();
}

void Destroy(const Ref<GameObject>& object) {
    if (object) platform::Engine::current().Destroy(object.get());
}

void SetText(const Ref<platform::Text>& widget, std::string text) {
    if (widget) widget->text = std::move(text);
}

// The text widget on an entry's first child.
platform::Text* FirstChildText(const Ref<GameObject>& entry) {
    GameObject* child = entry ? entry->GetChild(0) : nullptr;
    return child ? child->GetComponent<platform::Text>() : nullptr;
}

// A new entry from `original`, under the template's own parent, still inactive.
GameObject* CloneTemplate(const Ref<GameObject>& original) {
    // A template that is not assigned gives nullptr, which callers must expect: the loops that
    // build lists stop there, and SetActive ignores it.
    if (!original) return nullptr;
    GameObject* clone = platform::ObjectCloner::Clone(*original);
    clone->SetName(original->name() + "(Clone)");
    return clone;
}

// Replaces the run-time click handlers of the button on `object` by `onClick`.
void OnClick(GameObject* object, std::function<void()> onClick) {
    platform::Button* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!button) return;
    // The accept button is one object reused for each mail. Without the removal, a click would
    // also run the handlers of mails opened earlier and accept their jobs too.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onClick));
}

platform::GridLayoutGroup* GridOf(const Ref<GameObject>& child) {
    GameObject* parent = child ? child->parent() : nullptr;
    return parent ? parent->GetComponent<platform::GridLayoutGroup>() : nullptr;
}

void SetGrid(platform::GridLayoutGroup* grid, bool enabled) {
    if (grid) grid->SetEnabled(enabled);
}

GameObject* ParentOf(const Ref<GameObject>& object) {
    return object ? object->parent() : nullptr;
}

// The notification bubble: the help text's grandparent.
GameObject* Bubble(const Ref<platform::Text>& helpText) {
    GameObject* parent = helpText ? helpText->gameObject().parent() : nullptr;
    return parent ? parent->parent() : nullptr;
}

}  // namespace

void MyUImanager::Reflect(platform::FieldVisitor& v) {
    Field(v, "PausePn", PausePn);
    Field(v, "LevelUpPn", LevelUpPn);
    Field(v, "LevelFailedPn", LevelFailedPn);
    Field(v, "EmailStart", EmailStart);
    Field(v, "EmailSection", EmailSection);
    Field(v, "AlertPn", AlertPn);
    Field(v, "LapTopPn", LapTopPn);
    Field(v, "AlertTool", AlertTool);
    Field(v, "Email", Email);
    Field(v, "CompleteEmail", CompleteEmail);
    Field(v, "TaskTemplate", TaskTemplate);
    Field(v, "TaskGamePlayTemplate", TaskGamePlayTemplate);
    Field(v, "NoEmail", NoEmail);
    Field(v, "RightSection", RightSection);
    Field(v, "EmailName", EmailName);
    Field(v, "CompleteEmailText", CompleteEmailText);
    Field(v, "EmailDescription", EmailDescription);
    Field(v, "TaskdescriptionText", TaskdescriptionText);
    Field(v, "TaskGamePlayText", TaskGamePlayText);
    Field(v, "AcceptJob", AcceptJob);
    Field(v, "HelpText", HelpText);
    Field(v, "EmailCointerText", EmailCointerText);
    Field(v, "EmailCounter", EmailCounter, platform::FieldKind::RunTime);
    Field(v, "CashText", CashText);
    Field(v, "AlertText", AlertText);
    Field(v, "Mails", Mails, platform::FieldKind::RunTime);
    Field(v, "Alert", Alert, platform::FieldKind::RunTime);
    Field(v, "EmailNames", EmailNames);
    Field(v, "CurrentMailIndex", CurrentMailIndex, platform::FieldKind::RunTime);
    Field(v, "Completed", Completed);
    Field(v, "FoundCollectables", FoundCollectables);
    Field(v, "TaskList", TaskList, platform::FieldKind::RunTime);
    Field(v, "CompleteEmailList1", CompleteEmailList1, platform::FieldKind::RunTime);
    Field(v, "Collectables", Collectables, platform::FieldKind::RunTime);
    Field(v, "PickButton", PickButton);
    Field(v, "EmailReceived", EmailReceived, platform::FieldKind::RunTime);
    Field(v, "TaskAertTemplate", TaskAertTemplate);
    Field(v, "InProgress", InProgress);
    Field(v, "EmailSender", EmailSender);
    Field(v, "EmailPay", EmailPay);
    Field(v, "CompleteEmailDetail", CompleteEmailDetail);
}

void MyUImanager::Awake() {
    instance = this;
}

void MyUImanager::Update() {
    using platform::Input;
    using platform::KeyCode;
    if (Input::GetKeyDown(KeyCode::Tab) || Input::GetKeyDown(KeyCode::L)) ToggleLaptop();
    // Checked each frame, because nothing here is told when a full screen opens or closes.
    if (bubbleWanted_) PlaceBubble();
}

void MyUImanager::ShowBubble(bool show) {
    // The wish is kept apart from the bubble's active state. PlaceBubble may turn the bubble off
    // behind a full screen, and Update can bring it back only because the wish is still set.
    bubbleWanted_ = show;
    if (show) {
        PlaceBubble();
    } else if (GameObject* bubble = Bubble(HelpText)) {
        bubble->SetActive(false);
    }
}

// Held back while a full screen (the job-complete panel, the laptop) covers the game, so that it
// never shows behind one and is not missed when it closes.
void MyUImanager::PlaceBubble() {
    GameObject* bubble = Bubble(HelpText);
    const bool show = !platform::FullScreenUi::anyOpen();
    if (bubble && bubble->activeSelf() != show) bubble->SetActive(show);
}

void MyUImanager::OnDestroy() {
    // Another instance may have taken the pointer in its own Awake; clearing it then would cut off
    // the one in use.
    if (instance == this) instance = nullptr;
}

LevelManager::Level* MyUImanager::Job(int index) {
    return LevelManager::instance ? LevelManager::instance->LevelAt(index) : nullptr;
}

std::string MyUImanager::SenderName(int playerLevel, const std::string& fallback) const {
    if (EmailNames.empty()) {
        platform::Log::Warning("MyUImanager: EmailNames is empty; the job's own sender name is used");
        return fallback;
    }
    const int last = static_cast<int>(EmailNames.size()) - 1;
    if (playerLevel < 0 || playerLevel > last)
        platform::Log::Warning("MyUImanager: EmailNames has no entry for player level {}", playerLevel);
    // Clamped to the list: with five names, level 7 takes entry 4 and level -1 takes entry 0, both
    // after the warning.
    return EmailNames[std::clamp(playerLevel, 0, last)];
}

void MyUImanager::CreateMail(LevelManager::Level& level) {
    // Counts the unread mails; CheckMail lowers it again when a mail is first opened.
    ++EmailCounter;
    SetText(EmailCointerText, std::to_string(EmailCounter));
    const DataHandler::AllData* data = Record();
    // The name is stored in the job itself, so the detail view shows the same sender as the list,
    // and the completed-jobs record takes it over when the job ends. With no names configured the
    // job keeps the one it has.
    level.EmailName = SenderName(data ? data->Level : 0, level.EmailName);
    SetText(EmailName, level.EmailName);

    GameObject* mail = CloneTemplate(Email);
    SoundManager::Play(&SoundManager::notification);
    ShowBubble(true);
    if (mail) {
        mail->SetActive(true);
        // The handler keeps this index instead of the reference to the job, so the job is looked
        // up afresh at the click and a failed lookup does nothing. The mail's own entry travels
        // along because ActiveLevel has to remember which mail to remove at the end.
        const int index = LevelManager::instance ? LevelManager::instance->IndexOf(level) : -1;
        OnClick(mail, [self = Ref<MyUImanager>(this), index, entry = Ref<GameObject>(mail)] {
            LevelManager::Level* job = Job(index);
            if (self && job) self->CheckMail(*job, entry.get());
        });
        Mails.emplace_back(mail);
    }
    // Stays on until the job is accepted, when ActiveLevel turns it off.
    if (LevelManager::instance) SetActive(LevelManager::instance->HomeTarget, true);
    EmailReceived = true;
}

std::string MyUImanager::SenderLine(const LevelManager::Level& level) {
    return "From: <b>" + level.EmailName + "</b>    House: <b>" + level.HouseAdress + "</b>";
}

std::string MyUImanager::PayLine(const LevelManager::Level& level) {
    // LevelCash 300 and LevelXp 20 read as "Pay: $300 + 20 XP", with both amounts in bold.
    return "Pay: <b>$" + std::to_string(level.LevelCash) + "</b> + <b>" + std::to_string(level.LevelXp) + " XP</b>";
}

std::string MyUImanager::TaskLine(const LevelManager::LevelTask& task) {
    // A ring and a word besides the colour, as done has its tick and failed its cross.
    return task.Optional ? task.TasksTitle + "  <color=#E7DDB0>\u25CB optional</color>" : task.TasksTitle;
}

void MyUImanager::ShowMail(const LevelManager::Level& level) {
    SetText(EmailDescription, level.EmailDescription);
    SetText(EmailSender, SenderLine(level));
    SetText(EmailPay, PayLine(level));
}

// Both detail views fill the same list, so each must clear it first, or the tasks of the mail
// opened before would remain among the new ones.
void MyUImanager::ClearTaskLines() {
    for (const Object& line : TaskList) Destroy(line);
    TaskList.clear();
}

// With `useLayout` the grid that CheckMail switched off is switched on again once a line exists; a
// job without tasks therefore leaves it off. CheckMail2 passes false and leaves the grid as it
// finds it.
void MyUImanager::AddTaskLines(const LevelManager::Level& level, bool useLayout) {
    for (const LevelManager::LevelTask& task : level.LevelTask) {
        SetText(TaskdescriptionText, TaskLine(task));
        GameObject* line = CloneTemplate(TaskTemplate);
        if (!line) return;
        line->SetActive(true);
        if (useLayout) SetGrid(GridOf(TaskTemplate), true);
        TaskList.emplace_back(line);
    }
}

void MyUImanager::CheckMail(LevelManager::Level& level, GameObject* entry) {
    SetActive(Completed, false);
    SetActive(InProgress, level.LevelInProgess);
    ClearTaskLines();
    SetGrid(GridOf(TaskTemplate), false);
    // A mail counts as read once: with two unread, its first opening shows 1, and opening it again
    // leaves 1 because CheckEmail is set. The test against 0 keeps the counter from going
    // negative. Completing the job clears CheckEmail.
    if (EmailCounter > 0 && !level.CheckEmail) {
        --EmailCounter;
        level.CheckEmail = true;
        SetText(EmailCointerText, std::to_string(EmailCounter));
    }
    ShowMail(level);
    AddTaskLines(level, true);
    if (AcceptJob) {
        // One job runs at a time: ActiveLevel sets LeveStart, and until the job completes or fails
        // other mails can be read but not accepted.
        const bool running = LevelManager::instance && LevelManager::instance->LeveStart;
        AcceptJob->gameObject().SetActive(!running);
        const int index = LevelManager::instance ? LevelManager::instance->IndexOf(level) : -1;
        OnClick(&AcceptJob->gameObject(),
                [self = Ref<MyUImanager>(this), index, mail = Ref<GameObject>(entry)] {
                    LevelManager::Level* job = Job(index);
                    if (self && job) self->ActiveLevel(*job, mail.get());
                });
    }
    SetActive(RightSection, true);
    SetActive(NoEmail, false);
    SoundManager::Play(&SoundManager::buttonclick);
}

// Makes the job of an accepted mail the running one. The old job objects go first, then come the
// task widgets, the house and its locks, the saved record, and last the job's own object.
void MyUImanager::ActiveLevel(LevelManager::Level& level, GameObject* entry) {
    LevelManager* levels = LevelManager::instance;
    EmailReceived = false;
    // Hides the object of every job, this one included; it is shown again at the end, once the
    // house is ready.
    if (levels)
        for (const LevelManager::Level& job : levels->Levels) SetActive(job.LevelObj, false);
    ShowBubble(false);
    level.LevelInProgess = true;

    int collectables = 0;
    for (LevelManager::LevelTask& task : level.LevelTask) {
        // A job can be accepted again after a failure, so marks from the earlier attempt must go.
        // LevelFailed2 also reads this flag to decide which items to take back.
        task.Complete = false;
        SetText(TaskGamePlayText, TaskLine(task));
        task.TaskObject = CloneTemplate(TaskGamePlayTemplate);
        task.TaskAlert = CloneTemplate(TaskAertTemplate);
        if (platform::Text* alertText = FirstChildText(task.TaskAlert)) alertText->text = task.TasksTitle;
        SetActive(task.TaskObject, true);
        SetActive(task.TaskAlert, true);
        if (task.TaskItem) {
            task.TaskItem->SetActive(true);
            // Shipment items appear in the world but are not counted. Three tasks with items, one
            // of them a shipment, give a total of 2, so the line starts at 0/2.
            if (!task.ShhipingTask) ++collectables;
        }
    }
    Collectables = CloneTemplate(FoundCollectables);
    SetActive(Collectables, true);
    // Must follow the clone above, since it writes into the first child of Collectables.
    ShowCollectables(0, collectables);

    if (GameObject* window = ParentOf(EmailStart)) window->SetActive(false);
    JobHouse* house = JobHouse::On(level.House.get());
    // LevelFailed2 gives up when this is not set, so a failure counts only from here on.
    if (levels) levels->LeveStart = true;
    if (house) house->ClearLock();
    if (levels && level.LeveInitialWeapon) levels->PlaceStartingWeapon(level);

    DataHandler::AllData* data = Record();
    // LevelComplete raises GameLevels, and a failure does not, so a first job that is retried
    // after failing still gets the unlocked entrance. The guide line is added only while the
    // player is at level 1.
    if (data && data->GameLevels == 0) {
        if (house) house->UnlockHouseEnterDoor(false);
        if (data->Level == 1 && levels && MyGameManager::instance) {
            if (levels->StairTarget)
                MyGameManager::instance->PointGuideLineAt(levels->StairTarget->transform().position());
            MyGameManager::instance->ShowGuideLine(true);
        }
    } else if (house) {
        // A later job's way in is its own (a key, a ladder): a door that an earlier job at the same
        // house opened would otherwise still stand unlocked.
        house->LockAll();
    }
    SetActive(level.HouseBoundry, true);
    if (GameObject* interior = house ? house->HouseInterior() : nullptr) interior->SetActive(true);

    if (data) {
        data->LevelInProgress = true;
        // LevelFailed2 takes loot back when this list is not empty, so names left from an earlier
        // job must not carry over into this one.
        data->ItemNames.clear();
    }
    // Despite its name this holds the mail's object, not a number; DeleteCompleteEmail uses it to
    // find the entry to remove when the job is completed.
    CurrentMailIndex = entry;
    // Saved after the two changes above, so that the file already tells of a job in progress with
    // no loot taken.
    if (DataHandler::Instance) DataHandler::Instance->SaveDatatoJSON();
    SetActive(level.LevelObj, true);
    if (levels) SetActive(levels->HomeTarget, false);
    SoundManager::Play(&SoundManager::buttonclick);
}

// Writes into the clone made at acceptance, so before the first job it finds no text and does
// nothing.
void MyUImanager::ShowCollectables(int found, int total) {
    if (platform::Text* text = FirstChildText(Collectables))
        text->text = "Found Collectables :<color=#FFBB00>" + std::to_string(found) + "/" +
                     std::to_string(total) + "</color>";
}

void MyUImanager::DeleteCompleteEmail() {
    // The list drops its handle before the object is destroyed, so Mails is not left holding a
    // mail that is gone.
    std::erase_if(Mails, [this](const Object& mail) { return mail == CurrentMailIndex; });
    Destroy(CurrentMailIndex);
}

void MyUImanager::ClickEmail() {
    SetActive(EmailStart, false);
    SetActive(EmailSection, true);
    // The detail side stays hidden behind the NoEmail notice until CheckMail or CheckMail2 swaps
    // the two.
    SetActive(RightSection, false);
    SetActive(NoEmail, true);
    // Rebuilt at each opening, so that a job completed since the last one is listed.
    CompleteEmailList();
    SoundManager::Play(&SoundManager::buttonclick);
}

void MyUImanager::CompleteEmailList() {
    for (const Object& entry : CompleteEmailList1) Destroy(entry);
    CompleteEmailList1.clear();
    const DataHandler::AllData* data = Record();
    if (!data) return;
    // The record keeps the oldest first; the list shows the newest first.
    for (auto done = data->CompleteLevels.rbegin(); done != data->CompleteLevels.rend(); ++done) {
        // LevelComplete stores an empty name when it finds no current job; such a record has
        // nothing to show.
        if (done->EmailName.empty()) continue;
        SetText(CompleteEmailText, done->EmailName);
        const LevelManager::Level* job = Job(done->LevelNumber);
        // The empty text matters: the template is shared, and without it an entry with no job
        // would copy the detail of the entry before it.
        SetText(CompleteEmailDetail, job ? job->HouseAdress + "  ·  $" + std::to_string(job->LevelCash) : "");
        GameObject* entry = CloneTemplate(CompleteEmail);
        if (!entry) return;
        entry->SetActive(true);
        CompleteEmailList1.emplace_back(entry);
        // A job number from the file that names no job leaves the entry without a click.
        if (!job) continue;
        OnClick(entry, [self = Ref<MyUImanager>(this), index = done->LevelNumber] {
            LevelManager::Level* level = Job(index);
            if (self && level) self->CheckMail2(*level);
        });
    }
}

// The read-only view of a finished job: it leaves the unread counter and CheckEmail alone and
// hides the accept button, which may still carry the handler of a mail opened earlier.
void MyUImanager::CheckMail2(LevelManager::Level& level) {
    SetActive(Completed, true);
    // An earlier open of the running job's e-mail may have left its marker on.
    SetActive(InProgress, false);
    ClearTaskLines();
    ShowMail(level);
    AddTaskLines(level, false);
    if (AcceptJob) AcceptJob->gameObject().SetActive(false);
    SetActive(RightSection, true);
    SetActive(NoEmail, false);
    SoundManager::Play(&SoundManager::buttonclick);
}

// Goes back one step per call: from the e-mail section to the start page, and from there out of
// the window. With neither visible, only the click sounds.
void MyUImanager::Back() {
    if (Visible(EmailSection)) {
        SetActive(EmailStart, true);
        SetActive(EmailSection, false);
    } else if (Visible(EmailStart)) {
        if (GameObject* window = ParentOf(EmailStart)) window->SetActive(false);
    }
    SoundManager::Play(&SoundManager::buttonclick);
}

void MyUImanager::ShowLaptopScreen() {
    SetActive(LapTopPn, true);
    // ToggleLaptop closes the panel without resetting its pages, so the start page is chosen here
    // at each opening.
    SetActive(EmailStart, true);
    SetActive(EmailSection, false);
    if (MyGameManager::instance) MyGameManager::instance->ShowGuideLine(false);
    SoundManager::Play(&SoundManager::buttonclick);
}

void MyUImanager::ToggleLaptop() {
    if (Visible(LapTopPn)) {
        // Only the laptop's own screens go back to the game; an alert over it answers first.
        if (platform::FullScreenUi::openCount() > 1) return;
        LapTopPn->SetActive(false);
        SoundManager::Play(&SoundManager::buttonclick);
        return;
    }
    // The pause panel, for one, sets the time scale to 0, so the laptop key does nothing while the
    // game is paused.
    if (platform::FullScreenUi::anyOpen() || platform::Time::timeScale() == 0) return;
    if (PopUpManager::instance && PopUpManager::instance->ScreenOn) return;
    const MyGameManager* game = MyGameManager::instance;
    // Leaving for the main menu sets the time scale back to 1 while the loading screen is up, so
    // the time test above would not catch this case.
    if (game && game->LoadingScreen && game->LoadingScreen->activeSelf()) return;
    ShowLaptopScreen();
}

void MyUImanager::ShowAlert() {
    // The flag outlives the panel: it is cleared three seconds after Continue, and calls until
    // then are ignored.
    if (Alert) return;
    Alert = true;
    SetActive(AlertPn, true);
    platform::Time::SetTimeScale(0);
    SoundManager::Play(&SoundManager::alert);
}

void MyUImanager::Continue() {
    SetActive(AlertPn, false);
    platform::Time::SetTimeScale(1);
    platform::AudioListener::SetPause(false);
    SoundManager::Play(&SoundManager::buttonclick);
    StartRoutine(AlertAgain());
}

platform::Routine MyUImanager::AlertAgain() {
    // Keeps a caller that asks again right away from reopening the alert the moment it is closed.
    // The wait is in real time, so it also runs out while game time is stopped.
    co_await platform::WaitForSecondsRealtime{3.f};
    Alert = false;
}

void MyUImanager::ShowToolsAlert() {
    SoundManager::Play(&SoundManager::alert);
    // The text is chosen by completed jobs: none asks for the first job, one asks for the second.
    // From two on, or without WeaponTutorail, the panel keeps the text it already has.
    if (const DataHandler::AllData* data = Record(); data && data->WeaponTutorail) {
        if (data->GameLevels == 0)
            SetText(AlertText, "Complete 1st job to access tools.");
        else if (data->GameLevels == 1)
            SetText(AlertText, "Accept 2nd job and enter house 205 to access tools.");
    }
    SetActive(AlertTool, true);
    platform::Time::SetTimeScale(0);
    // The hold is taken under this object, and CloseAlert has to release it with the same one, so
    // the two calls belong together.
    if (PopUpManager::instance) PopUpManager::instance->Hold(this);
}

void MyUImanager::CloseAlert() {
    SetActive(AlertTool, false);
    // Set before the release: if a queued action then opens a panel and stops the time, setting
    // the scale afterwards would undo that.
    platform::Time::SetTimeScale(1);
    if (PopUpManager::instance) PopUpManager::instance->Release(this);
}
