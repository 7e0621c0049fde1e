// Entry point of the flail program; everything lives in program/. The program counts its heap
// allocations (program/allocation_counter.h, a plain count on top of malloc) for --stats. Blocks
// of 128 KiB and more (a tune's notes, its clip) are mapped for themselves and go back to the
// system when freed: glibc otherwise raises that line after the first such free, and the freed
// notes of a tune would stay resident beside the clip made from them.
#include "program/allocation_counter.h"
#include "program/cli.h"
#include "program/program.h"
#include "program/run_stats.h"

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <vector>

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    flail::RunStats::setAllocationCounter(&flail::allocation_counter::total);
    std::vector<std::string> args(argv + 1, argv + argc);
    flail::ParseResult parsed = flail::parseArguments(args);
    if (!parsed.options) {
        std::fprintf(stderr, "flail: %s\n", parsed.error.c_str());
        return 2;
    }
    return flail::runProgram(*parsed.options);
}
