// The first line's printer status set-up against the real snmpd on loopback: the v2c retry when
// the v3 account is refused, a printer that does not answer, the job storage room, and the setup
// dialog's OK and Cancel.
#include <olderplugin/FirstLine.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>

#include <gtest/gtest.h>

#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>
#include "OlderHostFixture.h"
#include "PrinterStatusFixture.h"
#include "SilentUdpPeer.h"
#include "SlapdServer.h"
#include "SnmpAgent.h"

#include <filesystem>
#include <string>

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

const char* const kMainGui = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main">
    <FixedContainer Name="MainFixed">
      <Label Name="Model Label" Text=""/>
      <FixedContainer Name="BiDiBlockFixed"/>
    </FixedContainer>
  </WindowFrame>
  <DialogWindow Name="BiDiSetupDialog" Visibility="false" AddCallback="BiDiSetupCancel">
    <FixedContainer Name="BiDiSetup Fixed">
      <RadioButton Name="BiDiActivation"><RadioButtonItem Name="BiDiDisabled"/>
        <RadioButtonItem Name="BiDiEnabled"/></RadioButton>
      <TextEntry Name="BiDiIPAddress" Text="" SetMaximum="128"/>
    </FixedContainer>
  </DialogWindow>
  <BaseSNMPSettings SNMPVersion="3" BiDiInfoCrypto="Internal1" BiDiAccount="bidiuser"
    BiDiPassPhrase="" BiDiPrivacyPhrase=""/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="qzuSvcMonServiceDetailTableLDAP"
    OIDValue="1.3.6.1.4.1.64999.8.74.6.2.1.9.7.155.113.11"/>
  <AddBiDiOID BiDiSection="qzuSvcMonServiceDetailTableLDAP"
    OIDValue="1.3.6.1.4.1.64999.8.74.6.2.1.9.7.155.118.1"/>
  <AddBiDiOID BiDiSection="qzuSvcMonServiceDetailTableLDAP"
    OIDValue="1.3.6.1.4.1.64999.8.74.6.2.1.9.7.155.113.21"/>
</XmlGuiDefinition>)";

const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="BiDiActivation" Default="BiDiDisabled"><Select Type="Static">
   <Option Keyword="BiDiDisabled" Value="0"/><Option Keyword="BiDiEnabled" Value="1"/></Select>
 </Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

const char* const kStatusGui = R"(<XmlGuiDefinition Version="0.1">
  <DialogWindow Name="BiDi Status Window" Visibility="false"/></XmlGuiDefinition>)";
const char* const kStatusHelp = R"(<HelpContainer Name="BiDiStatus Content Fixed"/>)";

constexpr OlderModelProfile kModel =
    TestStatusProfile(&kMainGui, &kFeatures, &kStatusGui, &kStatusHelp, nullptr);

const char* const kDiskRoom = "1.3.6.1.4.1.64999.8.74.6.2.1.7.22.600.348.1";
const std::string kPrinter =
    "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n" + std::string(kDiskRoom) + " integer 2\n";

class PrinterStatusSnmp : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(nullptr, nullptr);
        info.setDriverMode(1);
        info.setModelName("Corvane Opalis Pro K2A");
        director.registerResource("BiDiSession", &session);
        ForgetPrinterStatusState();
        // Start-up with printer status off: nothing is sent yet.
        ASSERT_TRUE(older::InitializeFirstLine(&info, kModel));
        ASSERT_EQ(pBiDi, nullptr);
        savedJobDiskRoom = 99;
    }
    void TearDown() override
    {
        delete[] static_cast<char*>(director.fetchResource("PrinterIPAddress"));
        delete pQel;
        pQel = nullptr;
        ForgetPrinterStatusState();
        OlderHostFixture::TearDown();
    }
    // The setup dialog: status on with the address, then OK.
    void setUpWith(const std::string& address)
    {
        InvokeBiDiSetupDialog();
        director.widget("BiDiIPAddress")->text = address;
        SetFeatureWithIndex("BiDiActivation", 1, 4, 0);
        BiDiSetupOk();
    }
    bool statusOn()
    {
        return pBiDi != nullptr && shown("BiDiBlockFixed") &&
               option("BiDiActivation") == "BiDiEnabled";
    }

    SnmpSession session;
    // Generous for a loaded machine; the test of a printer that does not answer shortens it.
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

TEST_F(PrinterStatusSnmp, ARefusedV3AccountIsRetriedWithV2AndStatusComesOn)
{
    SnmpAgentAccount account;
    account.v3 = false;
    SnmpAgent agent(kPrinter, account);
    ASSERT_TRUE(agent.running());
    kest::test::LogCapture log;
    setUpWith(agent.address());
    EXPECT_TRUE(log.contains("the printer refused the credentials"));
    EXPECT_TRUE(statusOn());
    EXPECT_EQ(session.version(), 2);
    EXPECT_EQ(director.widget("BiDiEnabled")->value, 1);
    EXPECT_STREQ(static_cast<const char*>(director.fetchResource("PrinterIPAddress")),
                 agent.address().c_str());
    EXPECT_EQ(savedJobDiskRoom, 2);
    EXPECT_FALSE(shown("BiDiSetupDialog"));
}

TEST_F(PrinterStatusSnmp, TheLDAPInfoDialogShowsThePrintersDirectorySettings)
{
    // The printer's directory objects: its server, search root and some of its mappings.
    const std::string ldap = "1.3.6.1.4.1.64999.8.74.6.2.1.9.7.155.";
    SnmpAgent agent(kPrinter + ldap + "114.11 string ldap.kest.test:389\n" + ldap +
                    "118.1 string dc=kest,dc=test\n" + ldap + "122.1 string uid\n" + ldap +
                    "384.80 string cn\n" + ldap + "384.91 string facsimileTelephoneNumber\n");
    ASSERT_TRUE(agent.running());
    setUpWith(agent.address());
    ASSERT_TRUE(statusOn());
    ASSERT_TRUE(director.parseXMLBuffer(pLanFaxXMLData));

    M5InvokeFaxDialog();
    LDAPMoreInfoCB();
    EXPECT_TRUE(shown("LDAP Info Dialog"));
    const struct {
        const char* entry;
        const char* shows;
    } cases[] = {{"LDAP HostPort", "ldap.kest.test:389"},
                 {"LDAP Search Directory Root", "dc=kest,dc=test"},
                 {"Login Name", "uid"},
                 {"Name", "cn"},
                 {"LDAP Fax", "facsimileTelephoneNumber"},
                 {"Email", ""},  // the printer has no such object
                 {"LDAP Secondary HostPort", ""}};
    for (const auto& c : cases) EXPECT_EQ(text(c.entry), c.shows) << c.entry;
    EXPECT_FALSE(text("LDAP Server Type").empty());  // the agent's own system description
    LDAPInfoClose();
    EXPECT_FALSE(shown("LDAP Info Dialog"));
}

TEST_F(PrinterStatusSnmp, TheFaxWindowSearchesTheDirectoryThePrinterNames)
{
    // The printer's status section names its directory server and search base; a printer
    // without them leaves the directory source off.
    const kest::test::SlapdServer directory({{"Smith", "Ann", "55-1", "", ""}});
    ASSERT_TRUE(directory.running());
    const std::string ldap = "1.3.6.1.4.1.64999.8.74.6.2.1.9.7.155.";
    SnmpAgent agent(kPrinter + ldap + "113.11 string " + directory.address() + "\n" + ldap +
                    "118.1 string " + kest::test::SlapdServer::kBase + "\n");
    ASSERT_TRUE(agent.running());
    setUpWith(agent.address());
    ASSERT_TRUE(statusOn());
    info.setCurrentUserName("user1");
    std::filesystem::create_directories(root / "db");
    ASSERT_TRUE(InitializeFaxComponent());

    M5InvokeFaxDialog();
    EXPECT_EQ(text("LDAP PB Status"), directory.address());
    director.widget("Current PB Type")->value = 2;
    SetCurrentPBType();
    director.widget("Search String")->text = "Smi";
    PBSearch();
    EXPECT_EQ(text("Search Status"), "1 Record Found");
    older::ReleaseLDAPSession();
    older::ReleasePhonebooks();
    delete pFaxSession;
    pFaxSession = nullptr;
}

TEST_F(PrinterStatusSnmp, APrinterThatDoesNotAnswerLeavesStatusOffInTime)
{
    kest::test::SilentUdpPeer nobody;
    ASSERT_TRUE(nobody.running());
    {
        // The set-up asks with the version it was given and then with v2, each as many times as
        // the settings allow, and comes back: nothing waits on a printer that is not there.
        ScopedEnvironment fast{"KEST_SnmpTimeout", "200"};
        setUpWith(nobody.address());
        EXPECT_EQ(nobody.takeRequests(), 2 * 2);
    }
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(director.widget("BiDiDisabled")->value, 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_EQ(savedJobDiskRoom, 99);

    // A later OK tries again: the set-up flag stayed clear.
    SnmpAgent agent(kPrinter);
    ASSERT_TRUE(agent.running());
    setUpWith(agent.address());
    EXPECT_TRUE(statusOn());
}

TEST_F(PrinterStatusSnmp, AnUnreadableJobStorageRoomIs99)
{
    SnmpAgent agent(kPrinter);
    ASSERT_TRUE(agent.running());
    setUpWith(agent.address());
    ASSERT_TRUE(statusOn());
    EXPECT_EQ(savedJobDiskRoom, 2);
    // The room object gone, and then a text where the number stands.
    for (const std::string& table : {std::string("1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"),
                                     std::string(kDiskRoom) + " string lots\n"}) {
        agent.setTable(table);
        setUpWith(agent.address());
        EXPECT_TRUE(statusOn());
        EXPECT_EQ(savedJobDiskRoom, 99);
    }
}

TEST_F(PrinterStatusSnmp, CancelPutsBackTheActivationAndOkWithoutItSwitchesTheBlockOff)
{
    InvokeBiDiSetupDialog();
    SetFeatureWithIndex("BiDiActivation", 1, 4, 0);
    BiDiSetupCancel();
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_FALSE(shown("BiDiSetupDialog"));

    InvokeBiDiSetupDialog();
    BiDiSetupOk();
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(shown("BiDiBlockFixed"));
}

TEST_F(PrinterStatusSnmp, APrinterReachedWithoutAHostAddressShowsStatusOff)
{
    SnmpAgent agent(kPrinter);
    ASSERT_TRUE(agent.running());
    info.setTargetAddress("");
    auto* address = new char[older::kPrinterAddressSize]();
    agent.address().copy(address, agent.address().size());
    director.registerResource("PrinterIPAddress", address);
    older::InitializeBiDi(true);
    // The printer was read (its room too), but without a host address status shows off.
    EXPECT_NE(pBiDi, nullptr);
    EXPECT_EQ(savedJobDiskRoom, 2);
    EXPECT_EQ(director.widget("BiDiDisabled")->value, 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
}

}  // namespace
