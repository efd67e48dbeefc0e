// A LAN fax library's windows as the user has them: a test plugin whose GUI definition loads the
// library, run by the host with a script of user actions (its "Fax Button" opens the fax window),
// and the personal phonebook written before and read back after. Each test runs in a process of
// its own (ctest): the host runs once per process.
#pragma once

#include "OlderHostFixture.h"

#include <gtest/gtest.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/LegacyDBRecord.h>
#include <kestrun/PhonebookFile.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/JobTypeFeature.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FaxLibraryScript : public OlderHostFixture {
  public:
    using Records = std::vector<std::pair<std::string, std::string>>;

  protected:
    // The host's folders and the libraries the plugin's definition loads ("lib/<name>").
    void prepare(const std::vector<std::pair<std::string, std::string>>& libraries)
    {
        install(nullptr, nullptr);
        info.setDriverMode(1);
        info.setCurrentUserName("user1");
        std::filesystem::create_directories(root / "db");
        linkLibraries(libraries);
        pHelpBrowser = &help;
        jobTypeFeature = &jobType;
        // The printer status session is the test's (the queue names no printer).
        director.registerResource("BiDiSession", &session);
    }
    void TearDown() override
    {
        pHelpBrowser = nullptr;
        jobTypeFeature = nullptr;
        OlderHostFixture::TearDown();
    }
    std::string phonebookPath() const
    {
        return (root / "db" / "phonebook" / "user" / "user1.zdb").string();
    }
    // The personal phonebook made with these records before the run.
    void writePhonebook(const Records& records)
    {
        const std::string folder = (root / "db" / "phonebook").string();
        ASSERT_TRUE(kest::EnsureFolder(folder, 0755));
        ASSERT_TRUE(kest::EnsureFolder(folder + "/user", kest::kSharedDropFolderMode));
        CorvaneLegacyDatabase book;
        ASSERT_TRUE(kest::CreatePersonalPhonebook(book, phonebookPath()));
        for (const auto& [key, value] : records)
            ASSERT_TRUE(kest::SavePhonebookEntry(&book, key, value)) << key;
    }
    // The personal phonebook as the file holds it now.
    Records phonebook() const
    {
        Records found;
        CorvaneLegacyDatabase book;
        if (!kest::OpenPhonebook(book, phonebookPath(), false)) return found;
        CorvaneLegacyDatabaseIterator it(&book);
        for (LegacyDBRecord* record = it.getNextRecord(true); record != nullptr;
             record = it.getNextRecord(false)) {
            found.emplace_back(record->key, std::string(record->value, record->valueLength));
        }
        return found;
    }
    // Runs the plugin with the script; the host's status, the transcript in `transcript`.
    int run(const char* plugin, const std::string& script, std::string& transcript)
    {
        return runScript(plugin, script, transcript);
    }

    HelpBrowser help;
    JobTypeFeature jobType;
    SnmpSession session;
};

// The scenarios both libraries go through.
namespace faxscript {

// Two typed recipients, the group window opened on them, one of them removed from the job's list
// while the window is open, the group saved: it holds the one left.
inline const char* const kGroupOfTheRecipientsLeft = R"(press "Fax Button"
press AddFaxRcpt
type RecipientName Ann
type RecipientNumber 5551111
press "LanFaxAddRcpt OK Button"
press AddFaxRcpt
type RecipientName Bob
type RecipientNumber 5552222
press "LanFaxAddRcpt OK Button"
expect "LanFax Recipient List" rows 2
press "LanFax Save Group Button"
expect "LanFaxAddGroup Group List" rows 2
type "LanFaxAddGroup Group Name" Team
select "LanFax Recipient List" 2
press "LanFax Remove Button"
expect "LanFax Recipient List" rows 1
expect "LanFaxAddGroup Group List" rows 1
press "LanFaxAddGroup Ok Button"
expect "LanFax Add Group Window" hidden
)";

// Phonebook entries whose number or mailbox would add fields to the device's dial string: the
// entry alone, and as members of a group, are left out with a message; the good member is added.
// A typed mailbox of the same kind is refused in the recipient window.
inline const char* const kDialFieldsChecked = R"(press "Fax Button"
press AddPBFaxRcpt
expect "Fax PB List" rows 4
select "Fax PB List" 2
press "Add Button"
expect popup "not added"
answer ok
expect "Fax Cur Recipient List" rows 0
select "Fax PB List" 3
press "Add Button"
expect popup "not added"
answer ok
expect "Fax Cur Recipient List" rows 0
select "Fax PB List" 4
press "Add Button"
expect popup "Eve"
answer ok
expect popup "Mo"
answer ok
expect "Fax Cur Recipient List" rows 1
press "LanFaxRcptPB OK Button"
expect "LanFax Recipient List" rows 1
press AddFaxRcpt
type RecipientName Kim
type RecipientNumber 5553333
type RecipientMailbox 1}{6
press "LanFaxAddRcpt OK Button"
expect "LanFax Add Recipient Error Window" shown
expect RecipientMailbox = ""
press "LanFax Add Fax Rcpt Error Close Button"
type RecipientMailbox 12
press "LanFaxAddRcpt OK Button"
expect "LanFax Recipient List" rows 2
)";

// The phonebook of that scenario: a good entry, one with braces in its number, one with a
// mailbox that would carry a passcode field, and a group of the three.
inline FaxLibraryScript::Records DialFieldsPhonebook()
{
    return {
        {"uAnn", kest::UserEntryValue("Ann", "5551111", "", "", "")},
        {"uEve", kest::UserEntryValue("Eve", "5551234{59}", "", "", "")},
        {"uMo",
         kest::UserEntryValue("Mo", "5556666", "", "", "") + ".sfxm\n12}{6QUFBQQ==\n.efxm\n"},
        {"gMix", kest::GroupEntryValue(",uAnn,uEve,uMo")},
    };
}

}  // namespace faxscript
