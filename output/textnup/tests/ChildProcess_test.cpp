/*
 * Runs real programs through RunWithInput and checks what its callers rely on: input delivered
 * unchanged, a failed start told apart from a failed run, an environment that stays with the
 * child, and output sent to standard error. The children write to files in the test's temporary
 * directory, which are read back afterwards.
 */
#include <gtest/gtest.h>
#include <textnup/ChildProcess.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"

namespace {

TEST(ChildProcess, FeedsTheInputAndReportsTheExitStatus)
{
    const std::string out = kest::test::ProgramTempDir() + "/child-out";
    // In sh -c the word after the script becomes $0, so out arrives as $1.
    kest::ChildRun run =
        kest::RunWithInput({"/bin/sh", "-c", "cat > \"$1\"; exit 3", "sh", out}, {}, "a;b 'c'\n");
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(kest::test::ReadFile(out), "a;b 'c'\n")
        << "words reach the program as they are, no shell between";

    run = kest::RunWithInput({kest::test::ProgramTempDir() + "/no-such-program"}, {}, "x");
    EXPECT_FALSE(run.started);
    // The shell kills itself, so there is no exit code to report: started stays true and the
    // status is -1.
    run = kest::RunWithInput({"/bin/sh", "-c", "kill -9 $$"}, {}, "");
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitStatus, -1);
}

TEST(ChildProcess, AProgramThatStopsReadingDoesNotEndTheDriver)
{
    // 8 << 20 is 8 MiB, far more than a pipe usually holds. Fed through a pipe, a child that reads
    // nothing would block the writer or end it with SIGPIPE.
    const std::string large(8 << 20, 'x');
    kest::ChildRun run = kest::RunWithInput({"/bin/true"}, {}, large);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitStatus, 0);
    run = kest::RunWithInput({"/bin/sh", "-c", "head -c 10 > /dev/null; exit 4"}, {}, large);
    EXPECT_EQ(run.exitStatus, 4);
}

TEST(ChildProcess, EnvironmentEntriesAreTheChildsOnly)
{
    // One variable is inherited unchanged, one replaced and one added; sort in the child makes
    // their order predictable.
    setenv("KEST_CHILD_TEST_KEPT", "kept", 1);
    setenv("KEST_CHILD_TEST_REPLACED", "old", 1);
    const std::string out = kest::test::ProgramTempDir() + "/child-env";
    const kest::ChildRun run = kest::RunWithInput(
        {"/bin/sh", "-c", "env | grep '^KEST_CHILD_TEST_' | sort > \"$1\"", "sh", out},
        {"KEST_CHILD_TEST_REPLACED=new", "KEST_CHILD_TEST_ADDED=added"}, "");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(
        kest::test::ReadFile(out),
        "KEST_CHILD_TEST_ADDED=added\nKEST_CHILD_TEST_KEPT=kept\nKEST_CHILD_TEST_REPLACED=new\n");
    EXPECT_STREQ(std::getenv("KEST_CHILD_TEST_REPLACED"), "old");
    EXPECT_EQ(std::getenv("KEST_CHILD_TEST_ADDED"), nullptr);
}

// The driver's standard error is its log; the program's chatter on standard output goes there
// too, not onto the terminal.
TEST(ChildProcess, WhatTheProgramWritesGoesToStandardError)
{
    const std::string log = kest::test::ProgramTempDir() + "/child-log";
    const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    // Standard error belongs to the whole process, so a copy is kept and put back as soon as the
    // child has ended.
    const int savedError = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    const kest::ChildRun run =
        kest::RunWithInput({"/bin/sh", "-c", "echo chatter; echo complaint >&2"}, {}, "");
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedError);
    ::close(file);
    EXPECT_EQ(run.exitStatus, 0);
    // Both streams share one open file and its position, so the lines stand in the order they were
    // written.
    EXPECT_EQ(kest::test::ReadFile(log), "chatter\ncomplaint\n");
}

}  // namespace
