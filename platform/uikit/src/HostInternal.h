// What the host's parts share inside libuikit and nowhere else.
#pragma once

#include <string>

namespace kest::uikit {

inline constexpr const char* kModule = "UIKit";

void Log(int level, std::string text);
// Whether the list (",A,B,") holds the name.
bool ListHolds(const std::string& list, const std::string& name);
std::string Lower(std::string text);

// The host's own callbacks that a GUI definition may name.
void GTKEventHandler();
void Exit();
void ProcessPushButtonHelpInvocation();

// The script asked the host to end the window (Exit, gtk_main_quit).
void RequestQuit();
// The widget whose callback runs (for the help button's topic); null outside callbacks.
class CallbackScope {
  public:
    explicit CallbackScope(const void* widget);
    ~CallbackScope();
    static const void* current();

  private:
    const void* previous_;
};

}  // namespace kest::uikit
