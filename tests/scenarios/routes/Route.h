#pragma once
// A job played by console input, as a tester would: the commands from the accepted e-mail to the
// job's end (its exit crossed or its shipment delivered), cut into steps so that the player of a
// whole cycle can collect a level-up where one falls. Routes name things by their paths in the
// gameplay scene and move the player only by teleport, look, walk and the controls.
#include <string>
#include <vector>

namespace scenario::routes {

struct Step {
    std::string commands;  // console lines, one a line
    int xp = 0;            // the experience the tasks completed in this step pay
    int cash = 0;          // the cash they pay; negative for a purchase
};

struct JobRoute {
    std::string house;        // the job's address, as its e-mail names it
    std::vector<Step> steps;  // the last one ends the job
};

}  // namespace scenario::routes
