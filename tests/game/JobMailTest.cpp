// The laptop's e-mail client: offering, opening and accepting a job, the completed list, alerts.
#include "JobTestSupport.h"
#include "framework/actor/Player.h"
#include "game/career/NavmeshPathDraw.h"

namespace jobtest {
namespace {

using JobMail = JobScene;

// The sender comes from the player's level, here 2, and the offer writes the same name into the
// job. The mail is a copy placed beside the hidden template, so Entries looks for copies and not
// for the template itself.
TEST_F(JobMail, AnOfferAddsOneUnreadMailWithTheSenderOfThePlayerLevel) {
    record().Level = 2;
    levels->LoadLevel();
    const auto mails = Entries(ui->Email);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(mails[0]->activeSelf());
    EXPECT_EQ(mails[0]->parent(), ui->Email->parent()) << "beside its template, for the layout group";
    EXPECT_EQ(ui->Mails.size(), 1u);
    EXPECT_EQ(TextOn(mails[0]), "Mara Quell");
    EXPECT_EQ(job(0).EmailName, "Mara Quell");
    EXPECT_EQ(ui->EmailCounter, 1);
    EXPECT_EQ(ui->EmailCointerText->text, "1");
    EXPECT_TRUE(ui->HelpText->gameObject().parent()->parent()->activeSelf()) << "the notification bubble";
    EXPECT_TRUE(levels->HomeTarget->activeSelf());
    EXPECT_TRUE(ui->EmailReceived);
    EXPECT_FALSE(ui->Email->activeSelf()) << "the template stays hidden";
}

// The bubble is looked at after a short wait both times, because it follows the panel's state over
// the frames and not at the moment of the call.
TEST_F(JobMail, TheNewJobBubbleWaitsUntilTheJobCompletePanelIsClosed) {
    GameObject* bubble = ui->HelpText->gameObject().parent()->parent();
    game->LevelCompleteScreen->SetActive(true);
    levels->LoadLevel();
    Wait(0.1f);
    EXPECT_FALSE(bubble->activeSelf()) << "not behind the panel";
    game->LevelCompleteScreen->SetActive(false);
    Wait(0.1f);
    EXPECT_TRUE(bubble->activeSelf()) << "shown once the panel is gone";
}

// Walking and looking stop while the laptop is open (the player's Pause activity), until the last
// full screen over the game closes.
TEST_F(JobMail, TheLaptopHoldsThePlayerStillUntilItCloses) {
    // The player is made here and handed to the game by the test, so that the Pause activity can
    // be read directly.
    auto* player = GameObject::Create("Player")->AddComponent<Varnholt::Player>();
    game->player = player;
    ui->ShowLaptopScreen();
    EXPECT_TRUE(player->Pause.Active());
    game->Pasue();
    ui->Back();  // the laptop closes under the pause panel
    EXPECT_FALSE(ui->LapTopPn->activeSelf());
    EXPECT_TRUE(player->Pause.Active()) << "the pause panel is still up";
    game->Resume();
    EXPECT_FALSE(player->Pause.Active());
}

// The level is held within the list: with two names, 7 falls to index 1 and -1 rises to index 0.
// Only an empty list, which has no index to fall back on, gives the job's own name.
TEST_F(JobMail, SenderNamesFallBackWhenThePlayerLevelHasNoEntry) {
    ui->EmailNames = {"First", "Second"};
    EXPECT_EQ(ui->SenderName(1, "Own"), "Second");
    EXPECT_EQ(ui->SenderName(7, "Own"), "Second");
    EXPECT_EQ(ui->SenderName(-1, "Own"), "First");
    ui->EmailNames.clear();
    EXPECT_EQ(ui->SenderName(0, "Own"), "Own");
}

// The first opening takes the unread counter from 1 to 0 and sets CheckEmail. The second click on
// the same mail must leave it at 0 and not bring it to -1.
TEST_F(JobMail, OpeningTheSameMailTwiceCountsItReadOnce) {
    OfferAndOpen();
    EXPECT_EQ(ui->EmailCounter, 0);
    EXPECT_EQ(ui->EmailCointerText->text, "0");
    EXPECT_TRUE(job(0).CheckEmail);
    Click(Entries(ui->Email).back());
    EXPECT_EQ(ui->EmailCounter, 0);

    // The reading pane: the sender and the house, the body, the pay and one line per task, in
    // order, the optional one marked; the old lines are replaced.
    EXPECT_EQ(ui->EmailSender->text, "From: <b>Vic Harlan</b>    House: <b>1 Test Row</b>");
    EXPECT_EQ(ui->EmailDescription->text, "Three things and a lamp.");
    EXPECT_EQ(ui->EmailPay->text, "Pay: <b>$300</b> + <b>30 XP</b>");
    // The whole list is compared at once, so a missing line, a wrong order and a line left over
    // from the first opening all fail here: two openings of five tasks must still give five lines,
    // not ten.
    std::vector<std::string> lines;
    for (GameObject* line : Entries(ui->TaskTemplate)) lines.push_back(TextOn(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"Take A", "Take B", "Take C", "Break the lamp",
                                               "Take D  <color=#E7DDB0>\u25CB optional</color>"}));
    EXPECT_EQ(ui->TaskList.size(), 5u);
    EXPECT_TRUE(ui->RightSection->activeSelf());
    EXPECT_FALSE(ui->NoEmail->activeSelf());
    EXPECT_TRUE(ui->AcceptJob->gameObject().activeSelf());
}

// The record starts with an item name from before, so the empty list in the saved data shows that
// accepting clears it. Without that, a job that fails later could take back things it never gave.
TEST_F(JobMail, AcceptingStartsTheJobAndSavesIt) {
    record().Level = 1;
    record().ItemNames = {"left over"};
    OfferAndAccept();

    EXPECT_TRUE(levels->LeveStart);
    EXPECT_TRUE(job(0).LevelInProgess);
    EXPECT_FALSE(ui->EmailReceived);
    const DataHandler::AllData saved = Saved();
    EXPECT_TRUE(saved.LevelInProgress);
    EXPECT_TRUE(saved.ItemNames.empty());

    // Rows and alerts are built from the same five tasks, but only the rows carry the optional
    // mark; the alert for the last task is its bare title.
    std::vector<std::string> rows, alerts;
    for (GameObject* row : Entries(ui->TaskGamePlayTemplate)) rows.push_back(TextOn(row));
    for (GameObject* alert : Entries(ui->TaskAertTemplate)) alerts.push_back(TextOn(alert));
    EXPECT_EQ(rows, (std::vector<std::string>{"Take A", "Take B", "Take C", "Break the lamp",
                                              "Take D  <color=#E7DDB0>\u25CB optional</color>"}));
    EXPECT_EQ(alerts, (std::vector<std::string>{"Take A", "Take B", "Take C", "Break the lamp", "Take D"}));
    for (const auto& task : job(0).LevelTask) {
        EXPECT_TRUE(task.TaskObject && task.TaskObject->activeSelf());
        EXPECT_TRUE(task.TaskAlert && task.TaskAlert->activeSelf());
        // Not every task has an item, hence the guard. This is also why five tasks give a
        // collectables total of 4 below: A, B, C and the optional D count, the lamp does not.
        if (task.TaskItem) {
            EXPECT_TRUE(task.TaskItem->activeSelf()) << task.TasksTitle;
        }
    }
    // Optional item tasks count too.
    EXPECT_EQ(CollectablesText(), "Found Collectables :<color=#FFBB00>0/4</color>");

    EXPECT_FALSE(ui->LapTopPn->activeSelf()) << "the e-mail window closes";
    EXPECT_TRUE(job(0).LevelObj->activeSelf());
    EXPECT_TRUE(job(0).HouseBoundry->activeSelf());
    EXPECT_FALSE(levels->HomeTarget->activeSelf());
    EXPECT_FALSE(house0->Lock);
    EXPECT_FALSE(house0->entryDoorsLocked) << "the first job of a cycle opens the entry doors";
    EXPECT_TRUE(house0->interior->activeSelf());
    // The accepted mail is remembered here so that finishing the job can take that one out of the
    // inbox.
    EXPECT_EQ(ui->CurrentMailIndex, Entries(ui->Email).back());
    NavmeshPathDraw* line = game->GuideLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->gameObject().activeSelf()) << "at player level 1 the line leads to the stairs";
    EXPECT_EQ(line->destination, levels->StairTarget->transform().position());
}

// GameLevels 1 with StartGame off makes the second job the one on offer. Two separate flags are
// checked: accepting clears Lock on the house, yet the entry doors go back to locked although they
// stood open before.
TEST_F(JobMail, ALaterJobOfTheCycleLocksItsHouseWhateverAnEarlierJobLeftOpen) {
    auto* house1 = Find("World/House1")->AddComponent<FakeHouse>();
    house1->entryDoorsLocked = false;  // opened by an earlier job there
    record().StartGame = false;
    record().GameLevels = 1;
    OfferAndAccept();
    EXPECT_EQ(levels->CurrentLevel, 1);
    EXPECT_FALSE(house1->Lock);
    EXPECT_TRUE(house1->entryDoorsLocked) << "its own way in (a key, a ladder) is what opens it";
}

// The mail of a running job stays in the inbox and can be opened again; it must then show the job
// as in progress, or the player could accept the same job twice.
TEST_F(JobMail, WhileAJobRunsAnOpenedMailHasNoAcceptButton) {
    OfferAndAccept();
    ui->ShowLaptopScreen();
    ui->ClickEmail();
    Click(Entries(ui->Email).back());
    EXPECT_FALSE(ui->AcceptJob->gameObject().activeSelf());
    EXPECT_TRUE(ui->InProgress->activeSelf());
    EXPECT_FALSE(ui->Completed->activeSelf());
}

// The record keeps its entries oldest first and the list shows them in reverse. Of the five
// entries the one with an empty name is left out, which gives four, and "Foreign" stays although
// its number 9 is beyond the three jobs of the fixture.
TEST_F(JobMail, TheCompletedListShowsTheNewestFirstAndReopensItsJob) {
    record().CompleteLevels = {{"Oldest", 0}, {"", 1}, {"Middle", 1}, {"Newest", 2}, {"Foreign", 9}};
    ui->ShowLaptopScreen();
    ui->ClickEmail();
    // A list that was added to and not rebuilt would show eight entries after this second click.
    ui->ClickEmail();  // opening the inbox again rebuilds the list
    std::vector<std::string> shown;
    for (GameObject* entry : Entries(ui->CompleteEmail)) shown.push_back(TextOn(entry));
    EXPECT_EQ(shown, (std::vector<std::string>{"Foreign", "Newest", "Middle", "Oldest"}));
    EXPECT_EQ(ui->CompleteEmailList1.size(), 4u);
    // Below the sender, the job's house and pay.
    EXPECT_EQ(TextOn(Entries(ui->CompleteEmail)[3]->Find("Detail")), "1 Test Row  ·  $300");
    EXPECT_EQ(TextOn(Entries(ui->CompleteEmail)[0]->Find("Detail")), "") << "no such job";

    Click(Entries(ui->CompleteEmail)[0]);  // names no job: nothing opens
    EXPECT_FALSE(ui->RightSection->activeSelf());
    // Entry 1 is "Newest" with job number 2, so the body and the two task lines must be those of
    // the third job, shown as completed and without a button to accept it.
    Click(Entries(ui->CompleteEmail)[1]);
    EXPECT_EQ(ui->EmailDescription->text, "Ship F.");
    EXPECT_TRUE(ui->Completed->activeSelf());
    EXPECT_FALSE(ui->AcceptJob->gameObject().activeSelf());
    EXPECT_EQ(Entries(ui->TaskTemplate).size(), 2u);
}

// Each call to Back closes one layer: the first returns from the inbox to the start page with the
// laptop still open, the second closes the laptop.
TEST_F(JobMail, BackLeavesTheInboxThenTheWindow) {
    ui->ShowLaptopScreen();
    ui->ClickEmail();
    EXPECT_TRUE(ui->EmailSection->activeSelf());
    EXPECT_FALSE(ui->EmailStart->activeSelf());
    ui->Back();
    EXPECT_TRUE(ui->EmailStart->activeSelf());
    EXPECT_TRUE(ui->LapTopPn->activeSelf());
    ui->Back();
    EXPECT_FALSE(ui->LapTopPn->activeSelf());
}

// Hiding the panel by hand does not end the alert; only Continue does, and the three seconds run
// from there. After 2.9 s a new alert is still refused, and after 0.15 s more, 3.05 s in all, it
// opens.
TEST_F(JobMail, AnAlertIsSuppressedWhileOpenAndForThreeSecondsAfter) {
    ui->ShowAlert();
    EXPECT_TRUE(ui->AlertPn->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0);
    ui->AlertPn->SetActive(false);
    ui->ShowAlert();
    EXPECT_FALSE(ui->AlertPn->activeSelf()) << "still open as far as the alert knows";

    ui->Continue();
    EXPECT_EQ(platform::Time::timeScale(), 1);
    Wait(2.9f);
    ui->ShowAlert();
    EXPECT_FALSE(ui->AlertPn->activeSelf());
    Wait(0.15f);
    ui->ShowAlert();
    EXPECT_TRUE(ui->AlertPn->activeSelf());
}

// Only one pair gives the first text: the tutorial still on and no job done. Any other pair in the
// table gives the second, also when the tutorial is over and GameLevels is 0.
TEST_F(JobMail, TheToolsAlertExplainsTheTutorialStep) {
    struct Case {
        bool tutorial;
        int gameLevels;
        const char* text;
    };
    const Case cases[] = {{true, 0, "Complete 1st job to access tools."},
                          {true, 1, "Accept 2nd job and enter house 205 to access tools."},
                          {true, 2, "Accept 2nd job and enter house 205 to access tools."},
                          {false, 0, "Accept 2nd job and enter house 205 to access tools."}};
    for (const Case& c : cases) {
        // The record is changed before the call because the text is chosen when the alert opens.
        // Closing it at the end of each round resets the screen hold and the time scale, so the
        // next case starts from the same state.
        record().WeaponTutorail = c.tutorial;
        record().GameLevels = c.gameLevels;
        ui->ShowToolsAlert();
        EXPECT_EQ(ui->AlertText->text, c.text) << c.tutorial << " " << c.gameLevels;
        EXPECT_TRUE(ui->AlertTool->activeSelf());
        EXPECT_TRUE(popUps->ScreenOn);
        ui->CloseAlert();
        EXPECT_FALSE(ui->AlertTool->activeSelf());
        EXPECT_FALSE(popUps->ScreenOn);
        EXPECT_EQ(platform::Time::timeScale(), 1);
    }
}

// The game's pause and the interface's panel belong to different objects; this checks that each
// call reaches the panel.
TEST_F(JobMail, PauseOpensTheInterfacePausePanel) {
    game->Pasue();
    EXPECT_TRUE(ui->PausePn->activeSelf());
    game->Resume();
    EXPECT_FALSE(ui->PausePn->activeSelf());
}

}  // namespace
}  // namespace jobtest
