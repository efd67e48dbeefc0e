/*
 * Holds two flags shared by the whole process, which a scope object sets and later restores around
 * ticket writing.
 */
#include <productplugin/TicketDestination.h>

namespace kest {

namespace {

bool gTicketForFile = false;
bool gTicketForQueueSettings = false;

}  // namespace

bool TicketGoesToFile()
{
    return gTicketForFile;
}

bool TicketGoesToQueueSettings()
{
    return gTicketForQueueSettings;
}

FileTicketScope::FileTicketScope(TicketFile kind)
    : previous_(gTicketForFile), previousSettings_(gTicketForQueueSettings)
{
    gTicketForFile = true;
    // Assigned either way, so a JobTicket scope inside a QueueSettings one reads false until it
    // ends.
    gTicketForQueueSettings = kind == TicketFile::QueueSettings;
}

FileTicketScope::~FileTicketScope()
{
    // Going back to the saved value, not to false, keeps an enclosing scope in force.
    gTicketForFile = previous_;
    gTicketForQueueSettings = previousSettings_;
}

}  // namespace kest
