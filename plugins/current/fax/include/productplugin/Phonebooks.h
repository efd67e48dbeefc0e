// The personal and shared fax phonebooks: record files of one entry per record ("u" + name for a
// single entry, "g" + name for a group; the value a sequence of tagged ".s<tag> ... .e<tag>"
// blocks), parsed into LegacyDBRecipient records, listed in the phonebook list box, and edited
// by the outside phonebook tool lumbrett.
#pragma once

#include <sys/types.h>
#include <string>

#include <kestrun/PhonebookFile.h>
#include <productplugin/Solent5FaxRecipient.h>

class CorvaneLegacyDatabase;
class CorvaneLegacyDatabaseIterator;
struct LegacyDBRecord;

extern "C" {
// The entry tags in sorted order: "blc", "cmp", "dtm", "eml", "fxm", "fxn", "gen", "nam", "usg",
// "von".
extern const char* const pPBEntryTags[10];
// GUI callbacks: the "Current PB Type" switch, and starting lumbrett on either phonebook.
void SetCurrentPBType();
void OpenPersonalPB();
void OpenSharedPB();
}

// 0 personal, 1 shared.
extern int CurrentPBType;
// The type SetCurrentPBType last applied; -1 before the first switch.
extern int LastPBType;
extern CorvaneLegacyDatabase* pCurrentPBDatabase;
extern CorvaneLegacyDatabaseIterator* pCurrentPBIterator;
extern CorvaneLegacyDatabaseIterator* pPersonalPBIterator;
extern CorvaneLegacyDatabase* pSharedPBDatabase;
extern CorvaneLegacyDatabaseIterator* pSharedPBIterator;
// Set when the user gave the personal phonebook another name.
extern bool PersonalPBNameChanged;

// False for a block without its end marker; the fields read so far stay set.
bool ParseLegacyPBEntry(LegacyDBRecord* record, LegacyDBRecipient& entry);
// Appends the members of a "gen" block's text (",uAnn,uBob") to entryGroupMembers (",Ann,Bob,").
void ParseGroupEntry(const std::string& text, LegacyDBRecipient& entry);
// Refills "FaxPBListBoxDataGroup" with one row per entry; stops at an entry that does not parse.
void PopulatePhonebookEntryList(CorvaneLegacyDatabaseIterator* iterator);
void PopulatePersonalPBEntries();
void PopulateSharedPBEntries();
// 0 makes the personal phonebook current, 1 the shared one; other values change nothing.
void SetCurrentPBInfo(int type);

namespace kest {

// The driver's "ExecutablePath"; "." (where the main program puts it) when it is missing, so
// that nothing is made at the root of the file system.
std::string DriverExecutablePath();
// DriverExecutablePath() + "/db/phonebook".
std::string PhonebookFolder();
// PhonebookFolder() + "/user/" + the user's name as a file name + ".zdb".
std::string DefaultPersonalPhonebookPath();
// The file a phonebook feature's name stands for (kestrun/PhonebookFile.h's
// ResolvedPhonebookPath from the installation folder): the listing opens it and lumbrett is given
// it, so that an edit lands in the book the window lists.
std::string PhonebookPath(const std::string& name);
// Releases the shared phonebook and every iterator; the current phonebook becomes none.
void ReleasePhonebooks();

}  // namespace kest
