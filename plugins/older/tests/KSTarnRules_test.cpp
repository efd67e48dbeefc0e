// libKSTarn's rules over the multifunction base, over the host's objects: the tray tooltip
// (against snmpd) and the delayed print dialog's hour.
#include <olderplugin/KSTarnDialogs.h>
#include <olderplugin/MultifunctionBase.h>

#include <gtest/gtest.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/JobTypeFeature.h>

#include "OlderHostFixture.h"
#include "SnmpAgent.h"
#include "ThreeTrayPrinter.h"

// The status session the loading plugin keeps.
BaseBiDiSession* pBiDi = nullptr;

namespace {

// The three-tray status objects are spliced between two raw literals, so the definition is a
// std::string built at start-up. The combo box item names match the option keywords in kFeatures.
const std::string kGui = std::string(R"(<XmlGuiDefinition Version="0.1">
  <BaseSNMPSettings SNMPVersion="2"/>
  )") + kest::test::kThreeTrayStatusObjects +
                         R"(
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

// The host's globals are pointed at members of the fixture, so they are set in SetUp and cleared
// in TearDown, while those members still exist.
class KSTarnRules : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(kGui.c_str(), kFeatures);
        jobTypeFeature = &jobType;
        // The profile is handed over by address. It is a member built before SetUp runs and
        // outlives its use.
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
    // The hour typed is on the 12-hour clock: 7 with PmPrint gives 7 + 12 = 19, while 7 and 11
    // with AmPrint stay as typed. The expected hour differs at each step, so a value left from the
    // step before would fail.
    for (const Step& step :
         {Step{"7", "PmPrint", 19}, Step{"7", "AmPrint", 7}, Step{"11", "AmPrint", 11}}) {
        setText("PKeyDelayHr", step.hour);
        setText("PKeyDelayMin", "30");
        select("PrintAmpm", step.ampm);
        // The callback takes the hour, minute and AM/PM choice from the dialog, so all three must
        // be set before it is called.
        older::mfbase::DialogOkDelayCB();
        EXPECT_EQ(older::mfbase::Delay().hour, step.expected) << step.hour << " " << step.ampm;
        EXPECT_EQ(older::mfbase::Delay().minute, 30);
    }
}

TEST_F(KSTarnRules, TheTrayTooltipHasALineFeedAfterEveryTrayButTheLast)
{
    GTKObject* picture = director.widget("Device Mimic");
    // With v3 off, the agent's account matches the SNMPVersion of 2 in kGui.
    kest::test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    kest::test::SnmpAgent agent(kest::test::ThreeTrayTable(false), v2only);
    ASSERT_TRUE(agent.running());
    SnmpSession session;
    ASSERT_TRUE(kest::test::ReadThreeTrays(agent, session));
    // All three trays have a media name entry, so the tooltip's missing third line does not come
    // from a short read.
    ASSERT_EQ(session.getBiDiValueCount("prtInputMediaName"), 3);
    // The global points at a local session and must be cleared before that goes out of scope. The
    // checks in between are EXPECTs, which let the test run on to the reset when they fail.
    pBiDi = &session;
    // The last tray gave nothing: the first two lines, each followed by a line feed.
    EXPECT_EQ(older::mfbase::JustInTimeBidi(picture), 1);
    EXPECT_EQ(picture->tooltip, "Tray1: A4, \nTray2: A4, plain, white\n");
    pBiDi = nullptr;
}

}  // namespace
