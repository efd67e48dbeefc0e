// An environment variable set for a while.
#pragma once

#include <string>

namespace kest::test {

// Sets the variable for the life of the object, then restores its earlier value (or its absence).
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace kest::test
