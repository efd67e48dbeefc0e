#pragma once

// Test helper: starts the logger of this process on a fresh file (every module, levels 1 to 4)
// for the lifetime of the object, and reads back what was logged so far.

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>

class InProcessLog {
  public:
    InProcessLog()
    {
        static int serial = 0;
        path = testing::TempDir() + "inprocess-" + std::to_string(::getpid()) + "-" +
               std::to_string(++serial) + ".log";
        AttributeMap levels;
        levels["Global"] = "4";
        EXPECT_TRUE(InitializeLogger(path, &levels, nullptr, false));
    }
    ~InProcessLog()
    {
        TerminateLogger();
        ::unlink(path.c_str());
    }
    InProcessLog(const InProcessLog&) = delete;
    InProcessLog& operator=(const InProcessLog&) = delete;

    std::string text() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

  private:
    std::string path;
};
