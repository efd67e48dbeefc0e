// What the two multifunction base libraries share, over the host's objects: the delayed print
// dialog's OK and Cancel and the tray tooltip (against snmpd) with the profile of libOpalisProBase
// (the shared defaults).
#include <olderplugin/MultifunctionBase.h>

#include <gtest/gtest.h>
#include <uikit/JobTypeFeature.h>

#include "OlderHostFixture.h"
#include "SnmpAgent.h"
#include "ThreeTrayPrinter.h"

#include <uikit/BaseBiDiSession.h>

// The status session the loading plugin keeps; none here.
BaseBiDiSession* pBiDi = nullptr;

namespace {

using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

const std::string kGui = std::string(R"(<XmlGuiDefinition Version="0.1">
  <BaseSNMPSettings SNMPVersion="2"/>
  )") + kest::test::kThreeTrayStatusObjects +
                         R"(
  <WindowFrame Name="Main Driver Window" Title="Main">
    <EventPicture Name="Device Mimic"/>
  </WindowFrame>
  <DialogWindow Name="Delay Dialog" Title="Delayed Print" Visibility="false">
    <TextEntry Name="PKeyDelayHr" Text="12"/>
    <TextEntry Name="PKeyDelayMin" Text="0"/>
    <ComboBoxMain Name="PrintAmpm">
      <ComboBoxItem Name="PrintAM" Text="AM"/><ComboBoxItem Name="PrintPM" Text="PM"/>
    </ComboBoxMain>
  </DialogWindow>
</XmlGuiDefinition>)";

class MultifunctionBase : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(kGui.c_str(), nullptr);
        jobTypeFeature = &jobType;
    }
    void TearDown() override
    {
        jobTypeFeature = nullptr;
        OlderHostFixture::TearDown();
    }
    JobTypeFeature jobType;
};

TEST_F(MultifunctionBase, DelayDialogTakesTheTimeTyped)
{
    using older::mfbase::DelayTime;
    const struct {
        const char* hour;
        const char* minute;
        int ampm;
        DelayTime expected;
    } steps[] = {
        {"7", "30", 1, {7, 30, true}},
        {"x7", "45", 1, {7, 45, true}},  // not a number: the earlier hour stays
        {"", "", 0, {7, 45, false}},     // a morning chosen later counts
        {"11", "5", 0, {11, 5, false}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.hour);
        director.widget("Delay Dialog")->visible = true;
        setText("PKeyDelayHr", step.hour);
        setText("PKeyDelayMin", step.minute);
        director.widget("PrintAmpm")->value = step.ampm;
        older::mfbase::DialogOkDelayCB();
        EXPECT_FALSE(shown("Delay Dialog"));
        const DelayTime& delay = older::mfbase::Delay();
        EXPECT_EQ(delay.hour, step.expected.hour);
        EXPECT_EQ(delay.minute, step.expected.minute);
        EXPECT_EQ(delay.pm, step.expected.pm);
    }
    director.widget("Delay Dialog")->visible = true;
    older::mfbase::CancelDelayCB();
    EXPECT_FALSE(shown("Delay Dialog"));
}

TEST_F(MultifunctionBase, TheTrayTooltip)
{
    GTKObject* picture = director.widget("Device Mimic");
    auto tooltip = [&]() {
        picture->tooltip = "unchanged";
        older::mfbase::JustInTimeBidi(picture);
        return picture->tooltip;
    };
    // No status session: nothing changes.
    EXPECT_EQ(tooltip(), "unchanged");

    for (const bool lastAnswers : {true, false}) {
        SCOPED_TRACE(lastAnswers);
        SnmpAgentAccount v2only;
        v2only.v3 = false;
        SnmpAgent agent(kest::test::ThreeTrayTable(lastAnswers), v2only);
        ASSERT_TRUE(agent.running());
        SnmpSession session;
        ASSERT_TRUE(kest::test::ReadThreeTrays(agent, session));
        pBiDi = &session;
        ASSERT_EQ(session.getBiDiValueCount("prtInputMediaName"), 3);
        // The last tray gave nothing: no tooltip at all. A tray with only name and size keeps
        // the separator after the size.
        EXPECT_EQ(tooltip(),
                  lastAnswers ? "Tray1: A4, \nTray2: A4, plain, white\nTray3: A4, " : "unchanged");
        pBiDi = nullptr;
    }
}

}  // namespace
