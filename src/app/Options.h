#pragma once

#include <cstdint>
#include <string>

namespace fw::app {

struct Options {
    bool help = false;
    bool headless = false;
    bool verbose = false;
    long frames = 600;
    float dt = 1.0f / 60;  // seconds per headless frame
    std::string scene;
    std::uint32_t seed = 1;
    std::string dataDir;
};

const char* Usage();
// False with `error` set on an unknown option or a bad value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

}  // namespace fw::app
