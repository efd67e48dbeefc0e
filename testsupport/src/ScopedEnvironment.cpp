/*
 * Sets an environment variable for the lifetime of an object and then restores it, with had_
 * telling a variable that was unset from one that was empty.
 */
#include <testsupport/ScopedEnvironment.h>

#include <stdlib.h>

#include <cstdlib>

namespace kest::test {

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name)
{
    if (const char* old = std::getenv(name)) {
        had_ = true;
        old_ = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (had_) {
        setenv(name_.c_str(), old_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

}  // namespace kest::test
