// libstatuskit as a thin plugin has the host load it: the test plugin's GUI definition loads the
// kit (its post-initialise function builds the window), and the user opens the window with the
// plugin's status button, against snmpd and without a printer. Each test runs in a process of its
// own (ctest): the host runs once per process.
#include "DeviceTexts.h"
#include "KitsHost.h"
#include "SnmpAgent.h"

#include <testsupport/LogCapture.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class StatusKit : public kest::test::KitsHost {};

// The window is built at load, so the plugin hides its job tabs by name; the button opens it on
// what the printer says (as text, not markup), and Close and the close box hide it again.
TEST_F(StatusKit, TheStatusButtonShowsThePrintersMessage)
{
    kest::test::SnmpAgent agent("1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready <toner low> & warm\n");
    info.setTargetAddress(agent.address());
    kest::test::LogCapture log;
    std::string transcript;
    ASSERT_EQ(run("expect \"BiDi Status Button\" shown\n"
                  "press \"BiDi Status Button\"\n"
                  "expect \"BiDi Status Window\" shown\n"
                  "expect \"BiDi Active Jobs Tab\" hidden\n"
                  "expect \"BiDi Completed Jobs Tab\" hidden\n"
                  "show \"BiDi Status Window\"\n"
                  "press \"Status Kit Close Button\"\n"
                  "expect \"BiDi Status Window\" hidden\n"
                  "press \"BiDi Status Button\"\n"
                  "close \"BiDi Status Window\"\n"
                  "expect \"BiDi Status Window\" hidden\n"
                  "quit\n",
                  transcript),
              0)
        << transcript << log.takeText();
    EXPECT_THAT(transcript, Not(HasSubstr("! "))) << transcript;
    // The label reads markup: the device's text goes in escaped, so it shows as typed.
    EXPECT_THAT(transcript, HasSubstr("\"Status Kit Device Label\": \"Ready &lt;toner low&gt; "
                                      "&amp; warm\""))
        << transcript;
}

// A message holding a control byte or broken UTF-8 still shows, each such byte as a blank, in
// markup that parses; valid text shows as the printer gave it.
TEST_F(StatusKit, AMessageWithBytesMarkupCannotCarryShowsThemAsBlanks)
{
    kest::test::SnmpAgent agent("1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n");
    info.setTargetAddress(agent.address());
    std::string transcript;
    ASSERT_EQ(run("press \"BiDi Status Button\"\nexpect \"BiDi Status Window\" shown\nquit\n",
                  transcript),
              0)
        << transcript;
    using Refresh = bool (*)();
    auto refresh = reinterpret_cast<Refresh>(dlsym(RTLD_DEFAULT, "RefreshBiDiStatus"));
    ASSERT_NE(refresh, nullptr);

    kest::test::ExpectDeviceTextsShown(
        director, [&](const std::string& octets, std::string& markup) {
            agent.setTable("1.3.6.1.2.1.43.16.5.1.2.1.1 octet " + octets + "\n");
            ASSERT_TRUE(refresh());
            markup = text("Status Kit Device Label");
        });
}

// Without a printer the plugin leaves the button hidden; the window, opened all the same (its
// callback is bound), says that there is no status.
TEST_F(StatusKit, WithoutAPrinterTheWindowSaysSo)
{
    std::string transcript;
    ASSERT_EQ(run("expect \"BiDi Status Button\" hidden\n"
                  "expect \"BiDiActiveJobHelp\" hidden\n"
                  "quit\n",
                  transcript),
              0)
        << transcript;
    EXPECT_THAT(transcript, Not(HasSubstr("! "))) << transcript;
    using Invoke = bool (*)();
    auto invoke = reinterpret_cast<Invoke>(dlsym(RTLD_DEFAULT, "InvokeBiDiStatus"));
    ASSERT_NE(invoke, nullptr);
    EXPECT_TRUE(invoke());
    EXPECT_TRUE(shown("BiDi Status Window"));
    EXPECT_EQ(text("Status Kit Device Label"), "Couldn't get current status");
}

}  // namespace
