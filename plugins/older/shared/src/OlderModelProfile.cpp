/*
 * Keeps two routes to a model's profile: a host resource, which needs a component director, and a
 * pointer local to this code. ModelProfile prefers the resource and falls back to the pointer,
 * while the other readers use the pointer alone. Publishing does not set the pointer, and setting
 * the pointer does not publish.
 */
#include <olderplugin/OlderModelProfile.h>

#include <uikit/ComponentDirector.h>
#include <uikit/Host.h>

namespace older {

namespace {

const OlderModelProfile* gProfile = nullptr;

// The host's resource that holds the started model's profile.
constexpr const char* kModelProfileResource = "OlderModelProfile";

}  // namespace

void PublishModelProfile(const OlderModelProfile* profile)
{
    if (pDriverDirector != nullptr)
        pDriverDirector->registerResource(kModelProfileResource,
                                          const_cast<OlderModelProfile*>(profile));
}

const OlderModelProfile* ModelProfile()
{
    if (pDriverDirector != nullptr) {
        if (const void* kept = pDriverDirector->fetchResource(kModelProfileResource))
            return static_cast<const OlderModelProfile*>(kept);
    }
    return gProfile;
}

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
    // Gives callers a valid reference before any profile is set; the static outlives every call.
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
