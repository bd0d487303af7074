/*
 * Drives the console commands as typed text and checks both their output and their effect on the
 * live scene. A line is split into words, the first word picks the registered handler, and the
 * rest go to it as arguments. The fixture loads a scene before each test, and its Run helper folds
 * printed lines and the error into one list while keeping the exit code aside. The tests then
 * compare that list, or read the changed components directly.
 */
#include <gtest/gtest.h>

#include "platform/data/ConsoleCommands.h"
#include "platform/data/DataTestSupport.h"

using namespace platform;
using namespace fixtures;

namespace {

using Words = std::vector<std::string>;

TEST(ConsoleWords, SplitKeepsQuotedWordsAndTrailingJson) {
    // A semicolon ends a command only outside quotes and brackets, so those in "x; y" and in the
    // JSON value stay. Outer blanks are trimmed, and the final semicolon adds no empty fourth
    // command.
    EXPECT_EQ(ConsoleCommands::SplitCommands(" a 1; b \"x; y\" ; set P C.f [1, {\"k\": \";\"}];"),
              (Words{"a 1", "b \"x; y\"", "set P C.f [1, {\"k\": \";\"}]"}));
    // Quotes group a word and are then dropped, while the JSON at the end stays one word with its
    // inner blanks, here the two before 3.
    EXPECT_EQ(ConsoleCommands::SplitWords("set \"Main Camera/Eye\" Probe.offset [1, 2,  3] "),
              (Words{"set", "Main Camera/Eye", "Probe.offset", "[1, 2,  3]"}));
    EXPECT_EQ(ConsoleCommands::SplitWords("echo \"say \\\"hi\\\"\" {\"a\": 1}"),
              (Words{"echo", "say \"hi\"", "{\"a\": 1}"}));
    EXPECT_TRUE(ConsoleCommands::SplitWords("   ").empty());
}

class ConsoleObjectCommandsTest : public DataTest {
protected:
    // A fatal failure in SetUp skips the test body, so no test runs its lookups without the scene.
    void SetUp() override { ASSERT_TRUE(scenes.LoadNow("Fixture")); }

    // Runs one registered command; returns its printed lines, or "!" + the error.
    Words Run(const std::string& line) {
        Words words = ConsoleCommands::SplitWords(line);
        // The line must hold at least one word, since front() has no meaning on an empty list.
        const ConsoleCommands::Handler* handler = ConsoleCommands::Find(words.front());
        EXPECT_NE(handler, nullptr) << words.front();
        if (!handler) return {};
        // The handler gets the arguments alone, so the command name goes once the lookup is done.
        words.erase(words.begin());
        Words out;
        const ConsoleResult result = (*handler)(words, out);
        // An unregistered command returns before this point and leaves the code of the previous
        // one in place.
        lastExit = result.exitCode;
        // The error goes after whatever was printed, so a command that fails without printing
        // gives exactly one line beginning with '!'.
        if (!result.ok) out.push_back("!" + result.message);
        return out;
    }
    // Code of the latest command that ran: -1 lets the console go on, and a failed expect gives 1.
    int lastExit = -1;
};

TEST_F(ConsoleObjectCommandsTest, GetsAndSetsFieldsByPath) {
    // Values print as JSON: a text keeps its quotes, and an object reference becomes an object
    // holding its path.
    EXPECT_EQ(Run("get World/Manager Probe.label"), Words{"\"manager\""});
    EXPECT_EQ(Run("get World/Manager Probe.Levels[0].LevelTask[0].TaskId"), Words{"7"});
    EXPECT_EQ(Run("get World/Manager Probe.target"), Words{R"({"path":"World/Door"})"});
    EXPECT_EQ(Run("get World/Manager Probe.mode"), Words{"\"Run\""});
    EXPECT_EQ(Run("get World/Shelf Transform.position"), Words{"[3.0,0.0,0.0]"});
    EXPECT_EQ(Run("get World/Shelf/Bottom/Lid GameObject.active"), Words{"false"});

    // A successful set prints nothing, so an empty list shows that no error came back either; the
    // component is then read to prove the write.
    EXPECT_TRUE(Run("set World/Manager Probe.Levels[0].LevelTask[0].Complete true").empty());
    EXPECT_TRUE(Get<Probe>("World/Manager")->Levels[0].LevelTask[0].Complete);
    EXPECT_TRUE(Run("set World/Manager Probe.label 42").empty()) << "a number typed for a text is the text";
    EXPECT_EQ(Get<Probe>("World/Manager")->label, "42");
    EXPECT_TRUE(Run("set World/Manager Probe.target {\"path\": \"World/Shelf\"}").empty());
    EXPECT_EQ(Get<Probe>("World/Manager")->target.get(), At("World/Shelf"));
    EXPECT_TRUE(Run("set World/Door Transform.position [1, 2, 3]").empty());
    EXPECT_EQ(At("World/Door")->transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(Run("set World/Manager Probe.enabled false").empty());
    EXPECT_FALSE(Get<Probe>("World/Manager")->enabled());
}

TEST_F(ConsoleObjectCommandsTest, ReportsUnknownPathsComponentsAndFields) {
    struct Case {
        const char* line;
        const char* mention;
    };
    for (const Case& c : {Case{"get World/Nobody Probe.label", "no object at path 'World/Nobody'"},
                          Case{"get World/Manager Nope.label", "unknown component type 'Nope'"},
                          Case{"get World/Door Probe.label", "has no Probe component"},
                          Case{"get World/Manager Probe.lable", "Probe has no field 'lable'"},
                          Case{"get World/Manager Probe.Levels[3]", "past the end"},
                          Case{"set World/Manager Probe.count \"many\"", "whole number"},
                          Case{"call World/Manager Receiver.Pong", "no registered operation 'Pong'"},
                          Case{"call World/Manager Receiver.TakeInt", "takes an int"},
                          Case{"get World/Manager", "usage: get"}}) {
        const Words out = Run(c.line);
        // Stops before out[0] is read from an empty list, and shows that nothing was printed ahead
        // of the error.
        ASSERT_EQ(out.size(), 1u) << c.line;
        EXPECT_EQ(out[0].front(), '!') << c.line;
        EXPECT_NE(out[0].find(c.mention), std::string::npos) << c.line << " -> " << out[0];
        EXPECT_EQ(lastExit, -1) << "the console goes on after " << c.line;
    }
}

TEST_F(ConsoleObjectCommandsTest, CallsOperationsAndDumpsObjects) {
    EXPECT_TRUE(Run("call World/Door Receiver.Ping").empty());
    EXPECT_TRUE(Run("call World/Door Receiver.TakeString hello").empty());
    // The argument is typed as a bare path, and the operation receives the object found there.
    EXPECT_TRUE(Run("call World/Door Receiver.TakeObject World/Shelf").empty());
    Receiver* door = Get<Receiver>("World/Door");
    EXPECT_EQ(door->pings, 1);
    EXPECT_EQ(door->lastString, "hello");
    EXPECT_EQ(door->lastObject, At("World/Shelf"));

    const Words dump = Run("dump World/Shelf");
    // The whole dump is one entry, so it can be parsed as a single JSON document.
    ASSERT_EQ(dump.size(), 1u);
    const Json value = Json::parse(dump[0]);
    EXPECT_EQ(value["path"], "World/Shelf");
    // Children are listed by name alone, while references inside fields carry the full path.
    EXPECT_EQ(value["children"], Json::array({"Top", "Bottom"}));
    ASSERT_EQ(value["components"].size(), 2u);
    EXPECT_EQ(value["components"][1]["type"], "Probe");
    EXPECT_EQ(value["components"][1]["fields"]["items"][1], Json({{"path", "World/Shelf/Top/Lid"}}));
}

TEST_F(ConsoleObjectCommandsTest, ExpectComparesAndAsksToStopWithOne) {
    EXPECT_TRUE(Run("expect World/Manager Probe.count 0").empty());
    // The stored z is 0, so a difference of 0.00001 must still count as equal.
    EXPECT_TRUE(Run("expect World/Shelf Transform.position [3, 0, 0.00001]").empty())
        << "numbers compare loosely";
    const Words failed = Run("expect World/Manager Probe.count 3");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("expected 3, found 0"), std::string::npos) << failed[0];
    EXPECT_EQ(lastExit, 1);
    Run("expect World/Nobody Probe.count 3");
    EXPECT_EQ(lastExit, 1) << "an expect on a missing object fails too";
}

TEST_F(ConsoleObjectCommandsTest, FindsActiveObjectsByTypeOrNameAndTypedPathsNameThem) {
    // The typed paths below count in this same order, from zero.
    EXPECT_EQ(Run("find Receiver"),
              Words{R"(["World/Manager","World/Shelf/Top","World/Shelf/Top/Lid","World/Door"])"})
        << "in scene order, depth first";
    EXPECT_EQ(Run("find Door"), Words{R"(["World/Door"])"});
    // Index 3 is the fourth object that find printed, World/Door. Without an index the first is
    // taken, World/Manager, and [1]/Lid starts from World/Shelf/Top and steps down to its child.
    EXPECT_EQ(Run("get #Receiver[3] GameObject.name"), Words{"\"Door\""});
    EXPECT_EQ(Run("get #Receiver GameObject.name"), Words{"\"Manager\""});
    EXPECT_EQ(Run("get #Receiver[1]/Lid GameObject.name"), Words{"\"Lid\""}) << "a child below the typed object";
    EXPECT_TRUE(Run("set #Probe Probe.label typed").empty());
    EXPECT_EQ(Get<Probe>("World/Manager")->label, "typed");

    // This leaves three active Receivers, so #Receiver[3], which named the door above, is past the
    // end in the cases below.
    At("World/Door")->SetActive(false);
    EXPECT_EQ(Run("find Door"), Words{"!find: no active object carries or is named 'Door'"})
        << "inactive objects are left out";
    struct Case {
        const char* line;
        const char* mention;
    };
    // These cases rely on the door being inactive. The last one resolves #Receiver to
    // World/Manager first and fails only at the child, which is why its message names that object.
    for (const Case& c : {Case{"find Lamp", "no active object carries or is named 'Lamp'"},
                          Case{"get #Receiver[3] GameObject.name", "3 active objects carry Receiver"},
                          Case{"get #Nope GameObject.name", "no component type 'Nope'"},
                          Case{"get #Receiver[-1] GameObject.name", "#Type[N]"},
                          Case{"get #Receiver[x GameObject.name", "#Type[N]"},
                          Case{"dump #", "#Type[N]"},
                          Case{"dump #Receiver/Nobody", "World/Manager has no 'Nobody'"}}) {
        const Words out = Run(c.line);
        ASSERT_EQ(out.size(), 1u) << c.line;
        EXPECT_NE(out[0].find(c.mention), std::string::npos) << c.line << " -> " << out[0];
    }
    Run("expect #Nope Probe.count 0");
    EXPECT_EQ(lastExit, 1) << "an expect on a typed path that names nothing fails";
}

}  // namespace
