#include <olderplugin/SecondLine.h>

#include <olderplugin/SpecialPages.h>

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

bool InitializeSecondLine(GlobalDriverInfo* info, const SecondLineProfile& profile)
{
    if (info == nullptr) return false;
    gProfile = &profile;
    SetActiveProfile(&profile.common);
    UseSpecialPagesLists(profile.common.dialogLists);
    return false;
}

}  // namespace older::secondline
