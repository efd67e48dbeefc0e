// The LAN fax callbacks under each line's names, every one the routine of older::fax behind it.
#include <olderplugin/LanFaxDialogs.h>

// Defines the callbacks the host binds by name: five macros get function bodies, and including
// FaxEntryPoints.def expands them once for each name in the list. The header reads the same list
// with declaring macros, so an entry added there is declared and defined together, while its
// routine in older::fax still has to be written.
#define FAX_ENTRY(Routine, FirstLine, Library) \
    void FirstLine()                           \
    {                                          \
        older::fax::Routine();                 \
    }                                          \
    void Library()                             \
    {                                          \
        older::fax::Routine();                 \
    }
// The bodies carry no linkage of their own; they take C linkage from the header's extern "C"
// declarations, so that include must stay above the list.
#define FAX_FIRSTLINE(Routine, Name) \
    void Name()                      \
    {                                \
        older::fax::Routine();       \
    }
#define FAX_LIBRARY(Routine, Name) FAX_FIRSTLINE(Routine, Name)
#define FAX_ADD_RECIPIENT(FirstLine, Library) \
    bool FirstLine()                          \
    {                                         \
        return older::fax::AddFaxRecipient(); \
    }                                         \
    bool Library()                            \
    {                                         \
        return older::fax::AddFaxRecipient(); \
    }
#define FAX_REMOVE_ROWS(FirstLine, Library)                 \
    void FirstLine(int count)                               \
    {                                                       \
        older::fax::RemoveMultipleFaxRecipientsTest(count); \
    }                                                       \
    void Library(int count)                                 \
    {                                                       \
        older::fax::RemoveMultipleFaxRecipientsTest(count); \
    }
#include <olderplugin/FaxEntryPoints.def>
