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

/// Runs the shell command `cmd` and collects what it writes on standard output (all of it, NUL
/// bytes included) and its exit code (-1 when it did not exit by itself).
inline ProgramRun runCommand(const std::string& cmd) {
    ProgramRun run;
    if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
            run.out.append(buf.data(), n);
        int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

/// `args` go to the program after its path; `--data-dir` is added. `withLog`: the log lines
/// come in `out` too, else they are dropped.
inline ProgramRun runProgram(const std::string& args, bool withLog = false) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "flail-program-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return {};
    ProgramRun run = runCommand(std::string(FLAIL_BINARY) + " " + args + " --data-dir " + tmpl +
                                (withLog ? " 2>&1" : " 2>/dev/null"));
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    return run;
}

} // namespace flail::test
