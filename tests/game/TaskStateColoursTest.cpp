// The task states as the career prefab draws them (done, failed, optional, open), seen through a
// simulation of red-green colour blindness: each pair must stay apart, and each must stand out
// from the rows it is drawn on.
#include <array>
#include <cmath>

#include "JobTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace jobtest {
namespace {

using platform::Color;
using Matrix = std::array<std::array<float, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
// Each row sums to 1, as in 0.152286 + 1.052583 - 0.204868, so greys and white pass through
// unchanged and only hues shift.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
// The identity matrix sends ordinary sight through the same calculation as the other two.
constexpr Matrix kTypical{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Two colours a player tells apart at a glance: CIE76 difference in L*a*b*.
constexpr float kDistinct = 25;

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Goes from sRGB to linear light, through the vision matrix, to XYZ and then L*a*b*. The matrices
// can leave the 0 to 1 range, as pure red does under deuteranopia with a blue of -0.0118, hence
// the clamp. The divisors are the white point, so white comes out near L 100 with a and b near 0.
std::array<float, 3> Lab(const Color& colour, const Matrix& vision) {
    const float rgb[3] = {Linear(colour.r), Linear(colour.g), Linear(colour.b)};
    float seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.f, 1.f);
    const float x = (0.4124f * seen[0] + 0.3576f * seen[1] + 0.1805f * seen[2]) / 0.95047f;
    const float y = 0.2126f * seen[0] + 0.7152f * seen[1] + 0.0722f * seen[2];
    const float z = (0.0193f * seen[0] + 0.1192f * seen[1] + 0.9505f * seen[2]) / 1.08883f;
    // Near zero the cube root is replaced by a straight line. Black gives 16/116, which makes L
    // exactly 116 * 16/116 - 16 = 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Both colours go through the same vision before they are compared. Black against white gives
// about 100, which puts kDistinct at a quarter of that span.
float Difference(const Color& a, const Color& b, const Matrix& vision) {
    const auto la = Lab(a, vision), lb = Lab(b, vision);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

Color ImageColour(GameObject* object) {
    auto* image = object ? object->GetComponent<platform::Image>() : nullptr;
    EXPECT_NE(image, nullptr) << (object ? object->Path() : "missing");
    return image ? image->color : Color{};
}

// The first <color=...> of a line of markup.
Color MarkupColour(const std::string& line) {
    // The tag's opening is 7 characters long, and the 7 after it are a hash sign and six hex
    // digits. Without a tag the test fails and the default colour is returned.
    const size_t at = line.find("<color=");
    Color colour;
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) {
        EXPECT_TRUE(platform::RichText::ParseColor(line.substr(at + 7, 7), colour)) << line;
    }
    return colour;
}

class TaskStateColours : public JobScene {};

TEST_F(TaskStateColours, StayApartForRedGreenColourBlindPlayers) {
    // The optional state is taken from the text TaskLine builds, so the test follows the colour in
    // the game's own markup.
    LevelManager::LevelTask optional;
    optional.TasksTitle = "Take the clock";
    optional.Optional = true;
    struct State {
        const char* name;
        Color colour;
    };
    // Keep "done" first: the check of the other done marks below reads states[0].
    const State states[] = {
        {"done", ImageColour(ui->TaskGamePlayTemplate->Find("Done"))},
        {"failed", ImageColour(ui->LevelFailedPn->Find("Badge"))},
        {"optional", MarkupColour(MyUImanager::TaskLine(optional))},
        {"open", ImageColour(ui->TaskGamePlayTemplate->Find("Open"))},
    };
    const Color rows[] = {ImageColour(ui->TaskGamePlayTemplate.get()), ImageColour(ui->TaskTemplate.get())};
    const std::pair<const char*, const Matrix*> visions[] = {
        {"typical", &kTypical}, {"deuteranopia", &kDeuteranopia}, {"protanopia", &kProtanopia}};

    // A limit of 1 asks for practically the same colour, unlike the 25 that keeps states apart.
    for (GameObject* done : {ui->CompleteEmail->Find("Check"), game->LevelCompleteScreen->Find("Badge")})
        EXPECT_LT(Difference(states[0].colour, ImageColour(done), kTypical), 1)
            << "done looks the same in the task list, the completed e-mails and the job-complete panel";
    for (const auto& [vision, matrix] : visions) {
        for (size_t a = 0; a < std::size(states); ++a) {
            // Starting at a + 1 takes each pair once: four states give 6 pairs and, with two rows,
            // 8 row checks, so 14 for each vision and 42 in all.
            for (size_t b = a + 1; b < std::size(states); ++b)
                EXPECT_GE(Difference(states[a].colour, states[b].colour, *matrix), kDistinct)
                    << vision << ": " << states[a].name << " against " << states[b].name;
            for (const Color& row : rows)
                EXPECT_GE(Difference(states[a].colour, row, *matrix), kDistinct)
                    << vision << ": " << states[a].name << " on its row";
        }
    }
}

}  // namespace
}  // namespace jobtest
