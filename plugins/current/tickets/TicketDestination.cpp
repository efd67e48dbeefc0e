#include <productplugin/TicketDestination.h>

namespace kest {

namespace {

bool gTicketForFile = false;

}  // namespace

bool TicketGoesToFile()
{
    return gTicketForFile;
}

FileTicketScope::FileTicketScope() : previous_(gTicketForFile)
{
    gTicketForFile = true;
}

FileTicketScope::~FileTicketScope()
{
    gTicketForFile = previous_;
}

}  // namespace kest
