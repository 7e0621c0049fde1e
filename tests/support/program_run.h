// Runs the flail program itself, as a player or CI would, on a throw-away data folder of its
// own (so parallel runs never share a profile), and hands back what it printed and its exit code.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace flail::test {

struct ProgramRun {
    std::string out; // standard output (and the log on standard error when asked for)
    int exitCode = -1;
};

/// `args` go to the program after its path; `--data-dir` is added. `withLog`: the log lines
/// come in `out` too, else they are dropped.
inline ProgramRun runProgram(const std::string& args, bool withLog = false) {
    ProgramRun run;
    std::string tmpl = (std::filesystem::temp_directory_path() / "flail-program-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return run;
    const std::string cmd =
        std::string(FLAIL_BINARY) + " " + args + " --data-dir " + tmpl + (withLog ? " 2>&1" : " 2>/dev/null");
    if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
        std::array<char, 256> buf{};
        while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe))
            run.out += buf.data();
        int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    return run;
}

} // namespace flail::test
