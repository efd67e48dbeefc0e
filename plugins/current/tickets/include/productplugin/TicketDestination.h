// Where the ticket being written goes. The same callbacks write the ticket sent to the printer
// and the tickets kept on disk (queue settings, saved job ticket files); a file keeps its secret
// elements (passcodes, the fax charge number) empty, since a file at rest is not protected the way
// the printer's copy is, and the loader needs only their presence. A queue settings file also
// keeps the window's choices no ticket element names (QueueSettingsTicket.h).
#pragma once

#include <string>

namespace kest {

enum class TicketFile {
    JobTicket,      // a saved job ticket
    QueueSettings,  // a queue's settings (".settings")
};

// True while a ticket for a file is being written.
bool TicketGoesToFile();
// True while a queue settings file is being written.
bool TicketGoesToQueueSettings();

// Marks the tickets written during its life as tickets for a file of that kind.
class FileTicketScope {
  public:
    explicit FileTicketScope(TicketFile kind = TicketFile::JobTicket);
    ~FileTicketScope();
    FileTicketScope(const FileTicketScope&) = delete;
    FileTicketScope& operator=(const FileTicketScope&) = delete;

  private:
    bool previous_;
    bool previousSettings_;
};

// The value a secret element carries: the value itself for the printer, empty in a file.
inline std::string SecretForTicket(std::string value)
{
    if (TicketGoesToFile()) value.clear();
    return value;
}

}  // namespace kest
