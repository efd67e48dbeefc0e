#include <olderplugin/OlderModelProfile.h>

namespace older {

namespace {

const OlderModelProfile* gProfile = nullptr;

}  // namespace

const OlderModelProfile* ActiveProfile()
{
    return gProfile;
}

void SetActiveProfile(const OlderModelProfile* profile)
{
    gProfile = profile;
}

const OlderModelProfile& Profile()
{
    static const OlderModelProfile kLineDefaults{};
    return gProfile != nullptr ? *gProfile : kLineDefaults;
}

bool HasBookletMaker(const OlderModelProfile& profile, int finisher)
{
    for (const int option : profile.bookletMakerFinishers) {
        if (option == finisher) return true;
    }
    return false;
}

}  // namespace older
