/*
 * Looks settings up in three places, in order: the environment under a KEST_ prefix, the loaded
 * configuration, then the default given by the caller. Environment changes take effect on a later
 * lookup, without loading again.
 */
#include <basekit/Settings.h>

#include <basekit/AttributeMap.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Settings, EnvironmentThenConfigurationThenDefault)
{
    unsetenv("KEST_LogPath");
    kest::LoadSettings(AttributeMap());
    // Held as a reference on purpose: it is read again below, after further loads and lookups have
    // changed the value.
    const std::string& value = kest::Setting("LogPath", "/tmp/kestrun.log");
    EXPECT_EQ(value, "/tmp/kestrun.log");

    AttributeMap fromFile;
    fromFile["LogPath"] = "/var/log/kestrun.log";
    fromFile["SpoolDirectory"] = "";
    kest::LoadSettings(fromFile);
    EXPECT_EQ(kest::Setting("LogPath", "/tmp/kestrun.log"), "/var/log/kestrun.log");
    // A key given in the file wins even when empty.
    EXPECT_EQ(kest::Setting("SpoolDirectory", "/var/spool/Corvane/prdv/"), "");

    setenv("KEST_LogPath", "/work/test.log", 1);
    EXPECT_EQ(kest::Setting("LogPath", "/tmp/kestrun.log"), "/work/test.log");
    EXPECT_EQ(value, "/work/test.log");  // the reference handed out earlier follows

    unsetenv("KEST_LogPath");
    // Loading an empty map drops the earlier entries, so the default applies again.
    kest::LoadSettings(AttributeMap());
    EXPECT_EQ(kest::Setting("LogPath", "/tmp/kestrun.log"), "/tmp/kestrun.log");
}

}  // namespace
