#pragma once
#include "app/CommandLine.h"

namespace app {

// Sets the process up from the command line and runs the main loop.
class Application {
public:
    static int Main(int argc, char** argv);
    static int Run(const CommandLine& line);
};

}  // namespace app
