// Entry point of the flail program; everything lives in program/.
#include "program/cli.h"
#include "program/program.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    flail::ParseResult parsed = flail::parseArguments(args);
    if (!parsed.options) {
        std::fprintf(stderr, "flail: %s\n", parsed.error.c_str());
        return 2;
    }
    return flail::runProgram(*parsed.options);
}
