#pragma once

// Starts the logger on a fresh file with every module at level 4, so a test can read back what
// the kit logged.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>

class TestLog {
  public:
    TestLog()
    {
        char pattern[] = "/tmp/xmlkit_test_log_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        path = pattern;
        AttributeMap levels;
        levels["Global"] = "4";
        InitializeLogger(path, &levels, nullptr, false);
    }
    ~TestLog()
    {
        TerminateLogger();
        unlink(path.c_str());
    }
    std::string text() const
    {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string path;
};
