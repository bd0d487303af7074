/*
 * Tests the console at two levels. The ConsoleTest cases drive it inside the test process on a
 * fixture scene and read its output from a string stream, while the GameConsole cases start the
 * game binary through a shell and check its stdout, stderr and exit status. Both read the output
 * through ParseLines, one JSON value a line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Console.h"
#include "platform/data/DataTestSupport.h"

using namespace platform;
using namespace fixtures;

namespace {

// Parses without exceptions, so a bad line fails the test but still takes its place in the list
// and the later indexes keep matching the output.
std::vector<Json> ParseLines(const std::string& text) {
    std::vector<Json> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        Json value = Json::parse(line, nullptr, false);
        EXPECT_FALSE(value.is_discarded()) << "not one JSON value: " << line;
        values.push_back(std::move(value));
    }
    return values;
}

class ConsoleTest : public DataTest {
protected:
    std::ostringstream out;
    // Holds on to the stream above, which is declared first and so built first. Its frames last
    // 0.02 s.
    app::Console console{engine, scenes, 0.02f, out};
    std::vector<Json> Lines() { return ParseLines(out.str()); }
};

TEST_F(ConsoleTest, DrivesAFixtureSceneFromAScript) {
    // The six lines come from the three gets, echo, dump and the bare scene command; set, call,
    // frames, wait and an expect that holds print nothing.
    console.RunScript(R"(# a comment
scene Fixture
get World/Manager Probe.count
set World/Manager Probe.count 5; call World/Door Receiver.TakeInt 9; frames 3
wait 0.5
echo "half a second later"
get World/Door Receiver.pings
call World/Door Receiver.Ping; get World/Door Receiver.pings
expect World/Manager Probe.count 5
dump World/Shelf/Top/Lid
scene
)");
    EXPECT_FALSE(console.stopped());
    EXPECT_EQ(console.exitCode(), 0);
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 6u) << out.str();
    EXPECT_EQ(lines[0], 0);
    EXPECT_EQ(lines[1], "half a second later");
    EXPECT_EQ(lines[2], 0);
    EXPECT_EQ(lines[3], 1);
    EXPECT_EQ(lines[4]["path"], "World/Shelf/Top/Lid");
    EXPECT_EQ(lines[5], "Fixture");
    EXPECT_EQ(Get<Receiver>("World/Door")->lastInt, 9);
    // The frames command gives 3, and waiting 0.5 s at 0.02 s a frame gives 25.
    EXPECT_EQ(engine.clock().frameCount, 3 + 25) << "wait advances by whole frames of the console's length";
}

TEST_F(ConsoleTest, ReportsMistakesAndGoesOnButExitsWithOne) {
    // Five commands give four lines: loading the scene is silent, the three mistakes print an
    // error each, and echo still runs.
    console.RunLine(
        "scene Fixture; jump high; get Nowhere Probe.count; get World/Manager Probe.nope; echo still here");
    EXPECT_FALSE(console.stopped());
    EXPECT_EQ(console.exitCode(), 1) << "a script with mistakes does not pass for success";
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 4u) << out.str();
    EXPECT_NE(lines[0]["error"].get<std::string>().find("unknown command 'jump'"), std::string::npos);
    EXPECT_EQ(lines[0]["command"], "jump high");
    EXPECT_NE(lines[1]["error"].get<std::string>().find("no object at path 'Nowhere'"), std::string::npos);
    EXPECT_NE(lines[2]["error"].get<std::string>().find("no field 'nope'"), std::string::npos);
    EXPECT_EQ(lines[3], "still here");
}

TEST_F(ConsoleTest, AFailedExpectStopsWithOneAndQuitWithItsCode) {
    console.RunLine("scene Fixture; expect World/Manager Probe.label \"someone\"; echo never");
    EXPECT_TRUE(console.stopped());
    EXPECT_EQ(console.exitCode(), 1);
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0]["error"].get<std::string>().find("expected \"someone\", found \"manager\""),
              std::string::npos);

    std::ostringstream other;
    app::Console second(engine, scenes, 0.02f, other);
    // RunLine returns false once the console has stopped, and the rest of the line is not run.
    EXPECT_FALSE(second.RunLine("quit 3; echo never"));
    EXPECT_EQ(second.exitCode(), 3);
    EXPECT_TRUE(other.str().empty());
}

// ---- The game binary -------------------------------------------------------------------------

struct Outcome {
    int status = -1;
    std::string out;  // stdout only: the console's JSON lines
    std::string err;
};

Outcome RunGame(const std::string& arguments) {
    // The pipe carries only stdout, so stderr goes to a file; the process id in its name keeps
    // test processes running side by side apart.
    const std::string errFile =
        std::filesystem::temp_directory_path() / ("hm-console-err-" + std::to_string(getpid()));
    const std::string command = std::string(HM_BINARY) + " " + arguments + " 2>" + errFile;
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) outcome.out.append(buffer.data(), n);
    // Waits for the command to end, so the error file is complete before it is read below.
    const int raw = pclose(pipe);
    // A command ended by a signal has no exit code and gives -1.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    outcome.err.assign(std::istreambuf_iterator<char>(err), {});
    std::filesystem::remove(errFile);
    return outcome;
}

std::string Assets() {
    // Relies on TempDir ending with a separator, as the name is appended directly.
    return std::string("--assets ") + kFixtureAssets + " --data-dir " + testing::TempDir() + "hm-console";
}

TEST(GameConsole, RunsExecAndScriptAndPrintsJsonLines) {
    const std::string script = testing::TempDir() + "hm-console-script.txt";
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the game starts.
    std::ofstream(script)
        << "frames 2\nexpect Room/Lamp Transform.position [1, 2, 3]\nget Room GameObject.tag\n";
    // The escaped quotes keep the shell from splitting the commands at spaces and semicolons.
    const Outcome outcome = RunGame("--headless " + Assets() +
                                    " --scene Plain --exec \"get Room/Door GameObject.active; "
                                    "set Room/Door GameObject.active true; dump Room\" --script " +
                                    script);
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    const std::vector<Json> lines = ParseLines(outcome.out);
    // Two lines come from the get and dump of --exec and the third from the script's get, which
    // shows that --exec runs first.
    ASSERT_EQ(lines.size(), 3u) << outcome.out;
    EXPECT_EQ(lines[0], false);
    EXPECT_EQ(lines[1]["children"], Json::array({"Lamp", "Door"}));
    EXPECT_EQ(lines[2], "Respawn");
    std::filesystem::remove(script);
}

TEST(GameConsole, ExitsWithOneOnAFailedExpectAndOnABrokenScene) {
    const Outcome failed =
        RunGame("--headless " + Assets() + " --scene Plain --exec \"expect Room/Lamp GameObject.name Bulb\"");
    EXPECT_EQ(failed.status, 1);
    // The raw output is searched here, where the message sits inside a JSON string, hence the
    // backslashes before its quotes.
    EXPECT_NE(failed.out.find("expected \\\"Bulb\\\", found \\\"Lamp\\\""), std::string::npos) << failed.out;

    const Outcome broken = RunGame("--headless " + Assets() + " --scene Broken --frames 1");
    EXPECT_EQ(broken.status, 1);
    // A scene that fails to load is reported on stderr, with the file and the place inside it.
    EXPECT_NE(broken.err.find("scenes/Broken.json: at /objects/0/components/0"), std::string::npos)
        << broken.err;
}

TEST(GameConsole, StartsInTheGameplaySceneByDefault) {
    // Neither --assets nor --scene is given, so the binary's own defaults are tested.
    const Outcome outcome =
        RunGame("--headless --data-dir " + testing::TempDir() + "hm-console --frames 5 --exec scene");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ParseLines(outcome.out), std::vector<Json>{Json("Hollowmere")});
}

}  // namespace
