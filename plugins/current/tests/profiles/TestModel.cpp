// The test-only TestModel plugin: the family's code built with the test model's profile.
#include "TestModel.h"

const kest::ModelProfile& kest::BuiltModel()
{
    return test::kTestModelProfile;
}
