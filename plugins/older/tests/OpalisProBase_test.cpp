// libOpalisProBase as a multifunction plugin has the host load it: the test plugin's GUI
// definition loads the host library, libOpalisProBase (M40Initialize) and liblanfax
// (InitializeFaxComponent) into a host of the test's own; the library is then reached only by
// the names it exports. Each test runs in a process of its own (ctest): a loaded library keeps
// its state for the process.
#include "FaxLibraryScript.h"
#include "OlderHostFixture.h"
#include "SnmpAgent.h"
#include "ThreeTrayPrinter.h"

#include <gtest/gtest.h>
#include <testsupport/DynamicSymbols.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/JobTypeFeature.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

const char kExportList[] =
    ",M40Initialize,JustInTimeBidi,SwapJBAPromptInfoBoxes,SwapJBADefInfoBoxes,JBACancelCallback,"
    "JBAInvokeInterface,JBAAudAcctTypeSet,JBAValidateAcctCodes,UpdateAdvPaperSummaryViaDropList,"
    "UpdateAdvPaperSummaryViaComboBox,UpdateTransparencySeparatorPaperSummary,"
    "UpdateAdvPaperSizeSummary,SaveQueueSettings,PrintButtonInvocation,JobTypeSetCallback,"
    "SecureDialogOk,SecureDialogCancel,HelpSecureCB,DialogOkDelayCB,CancelDelayCB,HelpDelayCB,"
    "CheckAccountingSystem,CheckJBAOKButton, ";

class ProBase : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(nullptr, nullptr);
        jobTypeFeature = &jobType;
        info.setDriverMode(1);
        info.setCurrentUserName("user1");
        director.setInstallRoot(root.string());
        fs::create_directories(root / "db");
        linkLibraries({{"libuikit", UIKIT_LIBRARY},
                       {"libOpalisProBase", PROBASE_LIBRARY},
                       {"liblanfax", LANFAX_LIBRARY}});
        plugin = dlopen(MULTIFUNCTION_PLUGIN, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(plugin, nullptr) << dlerror();
        auto entry =
            reinterpret_cast<bool (*)(GlobalDriverInfo*)>(dlsym(plugin, "InitializeProductPlugin"));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry(&info));
        library = dlopen(PROBASE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
        for (const char* dialog : {"Lan Fax Window", "SecureDialog Error Window"}) {
            director.widget(dialog)->visible = false;
        }
    }
    void TearDown() override
    {
        jobTypeFeature = nullptr;
        OlderHostFixture::TearDown();
    }

    // Runs a callback of the library by its plain name.
    void call(const char* name)
    {
        auto function = reinterpret_cast<void (*)()>(dlsym(library, name));
        ASSERT_NE(function, nullptr) << name;
        function();
    }
    template <typename Function>
    Function typed(const char* mangled)
    {
        return reinterpret_cast<Function>(dlsym(library, mangled));
    }
    BaseBiDiSession*& bidi() { return *static_cast<BaseBiDiSession**>(dlsym(plugin, "pBiDi")); }
    std::string label() { return text("SecureDialog Error Label"); }

    JobTypeFeature jobType;
    void* plugin = nullptr;
    void* library = nullptr;
};

// The names a library defines, demangled and cut to the name ("f(int)" -> "f").
std::set<std::string> Defined(const char* file)
{
    std::set<std::string> names;
    for (const std::string& symbol : kest::test::DefinedDynamicSymbols(file, true))
        names.insert(symbol.substr(0, std::min(symbol.find('('), symbol.find("[abi:"))));
    return names;
}

TEST_F(ProBase, DescriptorExportListAndSymbols)
{
    auto text = [this](const char* symbol) {
        const auto* datum = static_cast<const char* const*>(dlsym(library, symbol));
        return datum != nullptr && *datum != nullptr ? std::string(*datum) : std::string("-");
    };
    EXPECT_EQ(text("_CorvaneSODisplayName"), "Opalis Pro Family Library");
    EXPECT_EQ(text("_CorvaneSOVersion"), "0.1");
    // Byte for byte, its last two characters a comma and a blank.
    EXPECT_EQ(text("_CorvaneSOExportList"), kExportList);
    EXPECT_EQ(*static_cast<const int*>(dlsym(library, "_lib_version")), 1);
    EXPECT_EQ(*static_cast<void**>(dlsym(library, "pSPObjList")), nullptr);
    // liblanfax's entry stored the session in the plugin's pointer, which all objects use.
    EXPECT_NE(*static_cast<void**>(dlsym(plugin, "pFaxSession")), nullptr);
    EXPECT_EQ(*static_cast<void**>(dlsym(library, "pFaxSession")), nullptr);

    // nm -D both ways: every row of the export table is defined, nothing else is exported.
    std::ifstream table(PROBASE_EXPORTS);
    std::set<std::string> rows;
    for (std::string kind, name; table >> kind >> name;) {
        if (kind == "#") {
            std::getline(table, name);
        } else if (kind != "LIST") {
            rows.insert(name);
        }
    }
    const std::set<std::string> defined = Defined(PROBASE_LIBRARY);
    for (const std::string& row : rows) {
        EXPECT_EQ(defined.count(row), 1u) << row;
    }
    for (const std::string& name : defined) EXPECT_EQ(rows.count(name), 1u) << name;
}

TEST_F(ProBase, SecureDialogButtons)
{
    jobType.setPassword("0000");
    director.widget("SecureDialog")->visible = true;
    setText("PassCode", "1234");
    setText("ConfirmPass", "4321");
    call("SecureDialogOk");
    EXPECT_TRUE(shown("SecureDialog"));  // refused passcodes keep it open
    EXPECT_TRUE(jobType.NeedSecurePasswd());

    setText("ConfirmPass", "1234");
    call("SecureDialogOk");
    EXPECT_FALSE(shown("SecureDialog"));
    EXPECT_EQ(jobType.GetSecurePasswd(), "1234");

    director.widget("SecureDialog")->visible = true;
    call("SecureDialogCancel");
    EXPECT_FALSE(shown("SecureDialog"));
    EXPECT_EQ(text("PassCode"), "");
    EXPECT_EQ(text("ConfirmPass"), "");
    EXPECT_EQ(jobType.GetSecurePasswd(), "");

    director.widget("SecureDialog")->visible = true;
    call("HelpSecureCB");
    EXPECT_FALSE(shown("SecureDialog"));
}

TEST_F(ProBase, JobTypeOpensItsDialog)
{
    auto choose = [&](const char* option) {
        select("JobType", option);
        call("JobTypeSetCallback");
    };
    choose("Secure");
    EXPECT_TRUE(shown("SecureDialog"));
    EXPECT_EQ(jobType.GetpJobtype(), 1);
    choose("Delay");
    EXPECT_TRUE(shown("Delay Dialog"));
    EXPECT_EQ(jobType.GetpJobtype(), 3);

    // Without a target file the field is left as it was; the dialog opens all the same.
    setText("SavedFilename", "earlier");
    choose("Saved");
    EXPECT_EQ(text("SavedFilename"), "earlier");
    EXPECT_TRUE(shown("SavedJobType Dialog"));
    info.addTargetFile("/home/u/report.ps");
    choose("Saved");
    EXPECT_EQ(text("SavedFilename"), "report.ps");
    EXPECT_EQ(jobType.GetpJobtype(), 5);

    // The fax window through liblanfax's entry, though no recipient is set.
    choose("FaxV1");
    EXPECT_TRUE(shown("Lan Fax Window"));
    EXPECT_EQ(jobType.GetpJobtype(), 4);
}

TEST_F(ProBase, PaperInDeviceMenu)
{
    auto populate = typed<void* (*)(void*)>("PopulatePaperInDeviceSubMenu");
    ASSERT_NE(populate, nullptr);
    int marker = 0;
    EXPECT_EQ(populate(&marker), &marker);  // no session: nothing shown
    EXPECT_FALSE(shown("Paper In Device Menu Item"));

    SnmpAgentAccount v2only;
    v2only.v3 = false;
    SnmpAgent agent(kest::test::ThreeTrayTable(false), v2only);
    ASSERT_TRUE(agent.running());
    SnmpSession session;
    ASSERT_TRUE(kest::test::ReadThreeTrays(agent, session));
    bidi() = &session;
    populate(&marker);
    bidi() = nullptr;
    EXPECT_TRUE(shown("Paper In Device Menu Item"));
    EXPECT_TRUE(shown("Second Separator"));
    std::vector<std::string> items;
    for (GTKObject* item : director.widget("PID Submenu")->children()) {
        items.push_back(std::string(item->getObjectType()) + "|" + item->name() + "|" + item->text);
        // A tray item does nothing when chosen; the toolkit's exit is no handler.
        if (item->name() != "Paper Status") {
            EXPECT_FALSE(item->activate()) << item->name();
        }
    }
    EXPECT_EQ(items,
              (std::vector<std::string>{
                  "CheckMenuItem|PIDTray0|Tray1:  A4", "CheckMenuItem|PIDTray1|Tray2:  A4",
                  "MenuSeparator|PID Separator|", "PopupMenuItem|Paper Status|Paper Status..."}));
    GTKObject* status = director.widget("PID Submenu")->children().back();
    ASSERT_TRUE(status->activate());
    EXPECT_EQ(*static_cast<int*>(dlsym(plugin, "advPaperDialogOpened")), 1);
}

// The accounting ticket as the print road takes it: null while the codes are not ready.
class ProBaseAccounting : public ProBase {
  protected:
    const std::string* ticket()
    {
        return typed<const std::string* (*)()>("_ZN5older7probase16AccountingTicketB5cxx11Ev")();
    }
    bool allowsPrinting()
    {
        return typed<bool (*)()>("_ZN5older7probase24AccountingAllowsPrintingEv")();
    }
    bool fromDialog() { return typed<bool (*)(int)>("_Z24SerializeJBAReckonerInfoi")(0); }
};

TEST_F(ProBaseAccounting, NetworkCodesGiveTheUserAndAccountLines)
{
    select("JBAEnabled", "NetworkAccounting");
    EXPECT_FALSE(allowsPrinting());  // the dialog opens: the network panel only
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_TRUE(shown("CorvaneJBAStdFixed"));
    EXPECT_FALSE(shown("CorvaneJBAReckonerFixed"));
    EXPECT_EQ(director.widget("CorvaneJBADialog")->title, "Corvane Network Accounting");
    EXPECT_EQ(ticket(), nullptr);
    setText("JBAStdUserID", "u1");
    setText("JBAStdAccountID", "a1");
    ASSERT_TRUE(fromDialog());
    ASSERT_NE(ticket(), nullptr);
    EXPECT_EQ(*ticket(),
              "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n"
              "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_ACCTID,a1\";\n");
    // Accepted once: a later Print reuses them without asking.
    director.widget("CorvaneJBADialog")->visible = false;
    EXPECT_TRUE(allowsPrinting());
    EXPECT_FALSE(shown("CorvaneJBADialog"));
}

TEST_F(ProBaseAccounting, StandardCodesByAccountType)
{
    select("JBAEnabled", "StandardAccounting");
    EXPECT_FALSE(allowsPrinting());
    EXPECT_FALSE(shown("CorvaneJBAStdFixed"));
    EXPECT_TRUE(shown("CorvaneJBAReckonerFixed"));
    setText("JBAAudUserID", "u1");
    setText("JBAAudAccountID", "a1");
    // Type 0: the account entry emptied and insensitive, the user line alone.
    director.widget("JBAAudAcctType")->value = 0;
    call("JBAAudAcctTypeSet");
    EXPECT_EQ(text("JBAAudAccountID"), "");
    EXPECT_FALSE(director.widget("JBAAudAccountID")->sensitive);
    ASSERT_TRUE(fromDialog());
    EXPECT_EQ(*ticket(), "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n");
    // Type 2 with an empty account: optional there, the group line with an empty code.
    director.widget("JBAAudAcctType")->value = 2;
    call("JBAAudAcctTypeSet");
    EXPECT_TRUE(director.widget("JBAAudAccountID")->sensitive);
    ASSERT_TRUE(fromDialog());
    EXPECT_EQ(*ticket(),
              "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n"
              "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_GROUPACCT,\";\n");
}

TEST_F(ProBaseAccounting, RefusedCodesKeepTheDialogOpen)
{
    select("JBAEnabled", "StandardAccounting");
    allowsPrinting();
    setText("JBAAudUserID", "");
    call("JBAValidateAcctCodes");  // a required code left empty
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    EXPECT_EQ(label(), " ");
    EXPECT_EQ(ticket(), nullptr);
    // A character the host's check refuses: its message, the entry emptied.
    setText("JBAAudUserID", "u\"1");
    EXPECT_FALSE(fromDialog());
    EXPECT_NE(label(), " ");
    EXPECT_EQ(text("JBAAudUserID"), "");
}

TEST_F(ProBaseAccounting, DefaultCodesAndNoAccounting)
{
    // No accounting: no dialog, no lines.
    EXPECT_TRUE(allowsPrinting());
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_EQ(ticket(), nullptr);

    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "DefAcctCodes");
    select("DefAcctType", "JBADefGeneral");
    setText("DefUserID", "du");
    setText("DefAcctID", "da");
    // Ready at once: no dialog, no check.
    EXPECT_TRUE(allowsPrinting());
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_EQ(*ticket(),
              "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,du\";\n"
              "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_GENERALACCT,da\";\n");
}

TEST_F(ProBaseAccounting, ADefaultCodeTheTicketCannotCarryIsRefused)
{
    select("JBAEnabled", "NetworkAccounting");
    select("AcctPrompt", "DefAcctCodes");
    setText("DefUserID", "du");
    setText("DefAcctID", "a\"b");
    EXPECT_FALSE(allowsPrinting());
    EXPECT_EQ(ticket(), nullptr);
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    // Without a window nothing is printed either.
    EXPECT_FALSE(typed<bool (*)()>("_Z21NoUIJBAStringAssemblyv")());
}

TEST_F(ProBaseAccounting, CancelCancelsTheJobAndPrintAsksAgain)
{
    select("JBAEnabled", "NetworkAccounting");
    allowsPrinting();
    call("JBACancelCallback");
    EXPECT_EQ(label(),
              "This job has been canceled. A job cannot be submitted \n"
              "without Accounting Codes when Accounting enabled\n");
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_EQ(ticket(), nullptr);
    EXPECT_FALSE(allowsPrinting());
    EXPECT_TRUE(shown("CorvaneJBADialog"));
}

TEST_F(ProBaseAccounting, TheSetUpPage)
{
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "DefAcctCodes");
    director.widget("DefAcctTypeLabel")->visible = false;
    director.widget("DefAcctType")->visible = false;
    call("CheckAccountingSystem");
    EXPECT_TRUE(shown("DefAcctTypeLabel"));
    EXPECT_TRUE(shown("DefAcctType"));

    // Prompting: the type hidden, the prompt's entries masked as the conceal choices say.
    select("AcctPrompt", "PromptforEveryJob");
    select("ConcealAccount", "True");
    call("CheckAccountingSystem");
    EXPECT_FALSE(shown("DefAcctType"));
    for (const char* entry : {"JBAStdAccountID", "JBAAudAccountID"}) {
        EXPECT_FALSE(director.widget(entry)->textVisible) << entry;
    }
    for (const char* entry : {"JBAStdUserID", "JBAAudUserID"}) {
        EXPECT_TRUE(director.widget(entry)->textVisible) << entry;
    }

    call("SwapJBADefInfoBoxes");
    for (const char* widget : {"SaveAcctCodes", "ConcealUserID", "ConcealAccount"}) {
        EXPECT_FALSE(shown(widget)) << widget;
    }
    for (const char* widget : {"DefUserIDLabel", "DefUserID", "DefAcctLabel", "DefAcctID",
                               "DefAcctTypeLabel", "DefAcctType"}) {
        EXPECT_TRUE(shown(widget)) << widget;
    }
    call("SwapJBAPromptInfoBoxes");
    EXPECT_FALSE(shown("DefUserID"));
    EXPECT_TRUE(shown("ConcealAccount"));
}

// liblanfax's fax windows through the script, the multifunction test plugin run by the host.
class LanFaxScript : public FaxLibraryScript {
  protected:
    void SetUp() override
    {
        prepare({{"libuikit", UIKIT_LIBRARY},
                 {"libOpalisProBase", PROBASE_LIBRARY},
                 {"liblanfax", LANFAX_LIBRARY}});
    }
};

TEST_F(LanFaxScript, ARecipientRemovedWhileTheGroupWindowIsOpenLeavesTheGroup)
{
    std::string transcript;
    EXPECT_EQ(run(MULTIFUNCTION_PLUGIN, faxscript::kGroupOfTheRecipientsLeft, transcript), 0)
        << transcript;
    EXPECT_EQ(phonebook(), (Records{{"gTeam", kest::GroupEntryValue(",uAnn", "\r\n")}}));
}

TEST_F(LanFaxScript, NumbersAndMailboxesFromAnySourceAreCheckedAsTyped)
{
    writePhonebook(faxscript::DialFieldsPhonebook());
    std::string transcript;
    EXPECT_EQ(run(MULTIFUNCTION_PLUGIN, faxscript::kDialFieldsChecked, transcript), 0)
        << transcript;
    EXPECT_EQ(director.widget("LanFax Recipient List")->rows,
              (std::vector<std::vector<std::string>>{{"Ann", "5551111", "", "", "", ""},
                                                     {"Kim", "5553333", "", "", "", "12"}}));
}

}  // namespace
