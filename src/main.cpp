// Entry point of the flail program; everything lives in program/. The program counts its heap
// allocations (program/allocation_counter.h, a plain count on top of malloc) for --stats.
#include "program/allocation_counter.h"
#include "program/cli.h"
#include "program/program.h"
#include "program/run_stats.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    flail::RunStats::setAllocationCounter(&flail::allocation_counter::total);
    std::vector<std::string> args(argv + 1, argv + argc);
    flail::ParseResult parsed = flail::parseArguments(args);
    if (!parsed.options) {
        std::fprintf(stderr, "flail: %s\n", parsed.error.c_str());
        return 2;
    }
    return flail::runProgram(*parsed.options);
}
