// The options the program answers on the terminal, run as the installed program: no display is there, so a
// program that started its toolkit for them would fail instead.
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/StartFiles.h"

namespace corvane {
namespace {

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Runs the program with arguments, without a display, and waits for it.
Finished runProgram(const std::vector<std::string>& arguments) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::vector<char*> argv{const_cast<char*>(CORVANE_PROGRAM)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(CORVANE_PROGRAM, argv.data());
        std::_Exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Finished run;
    run.out = readAll(out[0]); // the texts are short: neither pipe fills while the other is read
    run.err = readAll(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

TEST(CommandLine, HelpAndVersionPrintToTheTerminalAndEnd) {
    for (const char* option : {"--help", "-h"}) {
        const Finished run = runProgram({option});
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.out, HelpText().str()) << option;
        EXPECT_TRUE(run.out.starts_with("Usage: corvane [FOLDER | FILE...]\n"));
        EXPECT_EQ(run.err, "") << option;
    }
    for (const char* option : {"--version", "-V"}) {
        const Finished run = runProgram({option});
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.out, "Corvane 1.0.0.1\n") << option;
        EXPECT_EQ(run.err, "") << option;
    }
    // Wherever the option stands among paths, it is answered and no window opens.
    EXPECT_EQ(runProgram({"/tmp", "--version"}).out, "Corvane 1.0.0.1\n");
}

TEST(CommandLine, AnUnknownOptionSaysSoInOneLineWithTheHintAndEndsWithStatusTwo) {
    for (const char* option : {"--frobnicate", "-x", "--help=all", "---"}) {
        const Finished run = runProgram({"/tmp", option});
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_EQ(run.out, "") << option;
        EXPECT_EQ(run.err, std::string("corvane: unknown option '") + option +
                               "'\nTry 'corvane --help' for more information.\n");
    }
}

TEST(CommandLine, PathsGoToTheWindowAfterDoubleDashAndALoneDashIsAPath) {
    struct Case {
        const char* what;
        std::vector<CString> arguments;
        CommandLine::Action action;
        std::vector<CString> paths;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, CommandLine::Action::Open, {}},
        {"paths", {"/a", "b c.jpg", "file:///x"}, CommandLine::Action::Open, {"/a", "b c.jpg", "file:///x"}},
        {"a lone dash", {"-"}, CommandLine::Action::Open, {"-"}},
        {"names after --", {"--", "--help", "-x", "--"}, CommandLine::Action::Open, {"--help", "-x", "--"}},
        {"help before --", {"a", "-h", "--", "b"}, CommandLine::Action::Help, {}},
        {"an option after a path", {"a", "--bogus"}, CommandLine::Action::WrongOption, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.paths, c.paths);
    }
}

// With files to open and no display, the program fails as it always did without one: the paths reach the
// window, not the terminal.
TEST(CommandLine, PathsNeedTheDisplayAsTheWindowDoes) {
    const Finished run = runProgram({"/tmp"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "corvane: cannot open a display; Corvane needs a graphical desktop (is DISPLAY set?)\n");
}

} // namespace
} // namespace corvane
