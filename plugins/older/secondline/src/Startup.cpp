#include <olderplugin/SecondLine.h>

class QelGtkObject;
class PostscriptPDLWriter;

extern "C" {
QelGtkObject* pQel = nullptr;
PostscriptPDLWriter* pPDLWriter = nullptr;
}

namespace older::secondline {

namespace {

const SecondLineProfile* gProfile = nullptr;

}  // namespace

const SecondLineProfile& Profile()
{
    static const SecondLineProfile kLineDefaults{};
    return gProfile != nullptr ? *gProfile : kLineDefaults;
}

void UseProfile(const SecondLineProfile& profile)
{
    gProfile = &profile;
    SetActiveProfile(&profile.common);
}

bool InitializeSecondLine(GlobalDriverInfo* info, const SecondLineProfile& profile)
{
    if (info == nullptr) return false;
    gProfile = &profile;
    SetActiveProfile(&profile.common);
    return false;
}

}  // namespace older::secondline
