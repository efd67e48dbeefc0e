#pragma once

// Test helper: runs a piece of code in a forked child whose log (every module, levels 1
// to 4) goes to a fresh file, and returns that log. The logger is process-wide state, so
// the child keeps this process's logger untouched for the tests that follow.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>

inline std::string CaptureLog(const std::function<void()>& body) {
    static int serial = 0;
    const std::string path = testing::TempDir() + "captured-" + std::to_string(::getpid()) + "-" +
                             std::to_string(++serial) + ".log";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        AttributeMap levels;
        levels["Global"] = "4";
        if (!InitializeLogger(path, &levels, nullptr, false)) ::_exit(2);
        body();
        TerminateLogger();
        ::_exit(0);
    }
    int status = -1;
    EXPECT_GT(child, 0);
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the logging child failed";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ::unlink(path.c_str());
    return text.str();
}
