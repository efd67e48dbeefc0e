// libKSTarn's rules over the multifunction base, over the host's objects: the tray tooltip
// (against snmpd) and the delayed print dialog's hour.
#include <olderplugin/KSTarnDialogs.h>
#include <olderplugin/MultifunctionBase.h>

#include <gtest/gtest.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/JobTypeFeature.h>

#include "OlderHostFixture.h"
#include "SnmpAgent.h"

// The status session the loading plugin keeps.
BaseBiDiSession* pBiDi = nullptr;

namespace {

const char* const kGui = R"(<XmlGuiDefinition Version="0.1">
  <BaseSNMPSettings SNMPVersion="2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.21.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.21.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.21.1.3"/>
  <WindowFrame Name="Main Driver Window" Title="Main">
    <EventPicture Name="Device Mimic"/>
  </WindowFrame>
  <DialogWindow Name="Delay Dialog" Title="Delayed Print" Visibility="false">
    <TextEntry Name="PKeyDelayHr" Text=""/><TextEntry Name="PKeyDelayMin" Text=""/>
    <ComboBoxMain Name="PrintAmpm">
      <ComboBoxItem Name="AmPrint" Text="AM"/><ComboBoxItem Name="PmPrint" Text="PM"/>
    </ComboBoxMain>
  </DialogWindow>
</XmlGuiDefinition>)";

const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="PrintAmpm" Default="AmPrint"><Select Type="Static">
   <Option Keyword="AmPrint" Value="0"/><Option Keyword="PmPrint" Value="1"/></Select>
 </Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

class KSTarnRules : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(kGui, kFeatures);
        jobTypeFeature = &jobType;
        older::mfbase::SetActiveProfile(&rules);
    }
    void TearDown() override
    {
        older::mfbase::SetActiveProfile(nullptr);
        jobTypeFeature = nullptr;
        OlderHostFixture::TearDown();
    }
    JobTypeFeature jobType;
    const older::mfbase::Profile rules = older::mfbase::KSTarnRules();
};

TEST_F(KSTarnRules, TheAfternoonByThePrintAmpmChoiceAddsTwelveHours)
{
    struct Step {
        const char* hour;
        const char* ampm;
        int expected;
    };
    for (const Step& step :
         {Step{"7", "PmPrint", 19}, Step{"7", "AmPrint", 7}, Step{"11", "AmPrint", 11}}) {
        setText("PKeyDelayHr", step.hour);
        setText("PKeyDelayMin", "30");
        select("PrintAmpm", step.ampm);
        older::mfbase::DialogOkDelayCB();
        EXPECT_EQ(older::mfbase::Delay().hour, step.expected) << step.hour << " " << step.ampm;
        EXPECT_EQ(older::mfbase::Delay().minute, 30);
    }
}

// Three trays, the third with no value the tooltip can take (its medium is no text).
std::string Trays()
{
    const std::string base = "1.3.6.1.2.1.43.8.2.1.";
    std::string table;
    for (int n = 1; n <= 2; ++n) {
        const std::string t = ".1." + std::to_string(n);
        table += base + "13" + t + " string Tray" + std::to_string(n) + "\n";
        table += base + "23" + t + " string A4\n";
        table += base + "12" + t + " string plain\n";
        if (n == 2) table += base + "21" + t + " string white\n";
    }
    return table + base + "12.1.3 integer 7\n";
}

TEST_F(KSTarnRules, TheTrayTooltipHasALineFeedAfterEveryTrayButTheLast)
{
    GTKObject* picture = director.widget("Device Mimic");
    kest::test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    kest::test::SnmpAgent agent(Trays(), v2only);
    ASSERT_TRUE(agent.running());
    SnmpSession session;
    ASSERT_TRUE(session.setSessionParameter("Version", 2));
    ASSERT_TRUE(session.initializeBiDiSession(agent.address().c_str(), "161"));
    ASSERT_TRUE(session.updateBiDiInformation(nullptr));
    ASSERT_EQ(session.getBiDiValueCount("prtInputMediaName"), 3);
    pBiDi = &session;
    // The last tray gave nothing: the first two lines, each followed by a line feed.
    EXPECT_EQ(older::mfbase::JustInTimeBidi(picture), 1);
    EXPECT_EQ(picture->tooltip, "Tray1: A4, plain, \nTray2: A4, plain, white\n");
    pBiDi = nullptr;
}

}  // namespace
