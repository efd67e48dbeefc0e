// The usual starting point of an end-to-end test: an installation with the stub model and two
// queues that use it.
#pragma once

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"

namespace kest::e2e {

// Features of the stub model; its update callback is kestrun's own DefaultFeatureCallback.
inline const char* const kStubFeatures = R"xml(<FeatureList>
  <Feature FeatureType="IntEntry" Name="Copies" IntMinValue="1" IntMaxValue="999" DefaultValue="1"/>
  <Feature FeatureType="MultiSelect" Name="Duplex" DefaultValue="Off">
    <Option Name="Off"/><Option Name="Long"/><Option Name="Short"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="Media" DefaultValue="Plain">
    <Option Name="Plain"/><Option Name="Transparency"/>
  </Feature>
  <Feature FeatureType="TextEntry" Name="Title" MaxTextLength="64" DefaultValue=""/>
  <Feature FeatureType="TextEntry" Name="PassCode" Encrypted="True" MaxTextLength="12" DefaultValue="0000"/>
  <Feature FeatureType="UIOnly" Name="Main Tab"/>
  <BaseFeatureInfo DefaultCallbackHandler="DefaultFeatureCallback"/>
</FeatureList>
)xml";

// Transparencies cannot be printed on both sides.
inline const char* const kStubConstraints = R"xml(<ConstraintList>
  <Constraint ActionType="DISABLE_SELECTION" Description="transparencies one-sided">
    <Test Keyword="Media" State="Equal" Value="Transparency"/>
    <Action Keyword="Duplex" Value="Long"/>
  </Constraint>
</ConstraintList>
)xml";

// lp1 shows the dialog (when the model has one), quiet does not; lp1 is the default queue.
inline const char* const kStubQueues = R"(
[default]
queue = lp1

[queue lp1]
transmit = kdw1
lpd      = lp1raw
model    = StubModel
ui       = yes

[queue quiet]
transmit = kdw1
lpd      = quietraw
model    = StubModel
ui       = no

[queue ghost]
transmit = kdw1
lpd      = ghostraw
model    = GhostModel

[transmit kdw1]
target = 127.0.0.1
)";

inline ModelFixture StubModel()
{
    ModelFixture model;
    model.name = "StubModel";
    model.featureXML = kStubFeatures;
    model.constraintXML = kStubConstraints;
    return model;
}

class KestrunTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_NO_FATAL_FAILURE(installation.addModel(StubModel()));
        ASSERT_NO_FATAL_FAILURE(installation.writeQueues(kStubQueues));
        installation.writeFile("job.ps", "%!PS-Adobe-3.0\n%%Pages: 1\nshowpage\n%%EOF\n");
    }

    Installation installation;
};

}  // namespace kest::e2e
