// Every profile of the family (and the test-only one) is consistent in itself and with its model
// data; the scoped guard puts a profile in place and back.
#include <productplugin/ModelProfile.h>

#include <netkit/BiDiSession.h>
#include <productplugin/StatusTransport.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PluginTestSupport.h"
#include "TicketTestSupport.h"
#include "profiles/AllModels.h"
#include "profiles/TestModel.h"

namespace {

using kest::JobKind;
using kest::ModelCapability;
using kest::ModelProfile;

std::vector<const ModelProfile*> Profiles()
{
    std::vector<const ModelProfile*> profiles(std::begin(kest::kAllModelProfiles),
                                              std::end(kest::kAllModelProfiles));
    profiles.push_back(&kest::test::kTestModelProfile);
    return profiles;
}

class EveryModelProfile : public ::testing::TestWithParam<const ModelProfile*> {};

TEST_P(EveryModelProfile, JobKindTableIsConsistentWithTheCapabilities)
{
    const ModelProfile& p = *GetParam();
    EXPECT_EQ(p.jobTypeOf(JobKind::Normal), 0) << "the first job type is the normal print";
    std::set<JobKind> seen;
    for (int index = 0; index < static_cast<int>(kest::kMaxJobKinds); ++index) {
        const JobKind kind = p.jobKindOf(index);
        if (kind == JobKind::None) continue;
        EXPECT_TRUE(seen.insert(kind).second) << "job type " << index << " repeats a kind";
        EXPECT_EQ(p.jobTypeOf(kind), index);
    }
    EXPECT_EQ(p.jobKindOf(-1), JobKind::None);
    EXPECT_EQ(p.jobKindOf(static_cast<int>(kest::kMaxJobKinds)), JobKind::None);
    EXPECT_EQ(seen.contains(JobKind::LanFax), p.has(ModelCapability::LanFax));
    EXPECT_EQ(seen.contains(JobKind::Saved), p.has(ModelCapability::SavedJobs));
}

TEST_P(EveryModelProfile, NamesAndListsAreFilledIn)
{
    const ModelProfile& p = *GetParam();
    EXPECT_FALSE(p.modelToken.empty());
    EXPECT_FALSE(p.displayName.empty());
    EXPECT_FALSE(p.mediaTableKey.empty());
    EXPECT_GT(p.installableOptions.count, 0u);
    const std::pair<JobKind, const kest::FeatureNames*> dialogs[] = {
        {JobKind::Secure, &p.dialogFeatures.secure},
        {JobKind::Delay, &p.dialogFeatures.delay},
        {JobKind::Saved, &p.dialogFeatures.savedJob}};
    for (const auto& [kind, features] : dialogs) {
        if (p.jobTypeOf(kind) >= 0) {
            EXPECT_GT(features->count, 0u) << static_cast<int>(kind);
        }
    }
}

// A model with data under models/<Model>/: its "JobType" has one option per job kind and its media
// table has the profile's key.
TEST_P(EveryModelProfile, AgreesWithTheModelData)
{
    const ModelProfile& p = *GetParam();
    const std::filesystem::path folder =
        kest::test::SourceDir() / "../../../models" / std::string(p.modelToken);
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no model data (a test-only model)";
    const std::string features = kest::test::ReadText(folder / "features.xml");
    const std::size_t start = features.find("Name=\"JobType\"");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = features.find("</Feature>", start);
    std::size_t options = 0;
    for (std::size_t at = features.find("<Option ", start); at < end;
         at = features.find("<Option ", at + 1))
        ++options;
    std::size_t kinds = 0;
    for (JobKind kind : p.jobKinds) kinds += kind != JobKind::None;
    EXPECT_EQ(options, kinds);
    const std::string media = kest::test::ReadText(folder / "media.tbl");
    EXPECT_NE(media.find(std::string(p.mediaTableKey)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Profiles, EveryModelProfile, ::testing::ValuesIn(Profiles()),
                         [](const auto& info) { return std::string(info.param->modelToken); });

TEST(ScopedActiveModel, PutsTheProfileInPlaceAndBack)
{
    ASSERT_EQ(&kest::ActiveModel(), &kest::BuiltModel());
    {
        kest::test::ScopedActiveModel outer(kest::test::kTestModelProfile);
        EXPECT_EQ(&kest::ActiveModel(), &kest::test::kTestModelProfile);
        {
            kest::test::ScopedActiveModel inner(kest::kTintaraT1Profile);
            EXPECT_EQ(&kest::ActiveModel(), &kest::kTintaraT1Profile);
        }
        EXPECT_EQ(&kest::ActiveModel(), &kest::test::kTestModelProfile);
    }
    EXPECT_EQ(&kest::ActiveModel(), &kest::BuiltModel());
}

// A session that records the urls it is asked instead of asking a device.
class RecordingSession : public BiDiStatusSession {
  public:
    bool queryDevice(const char* url, BiDiDataBuffer*) override
    {
        urls.emplace_back(url);
        return true;
    }
    std::vector<std::string> urls;
};

TEST(ModelOperations, TheBaseModelTakesTheBaseAlternatives)
{
    constexpr kest::ModelOperations base = kest::kTintaraT1Profile.operations;
    static_assert(base.statusTransport == kest::StatusTransport::Http);
    static_assert(base.savedJobScheme == kest::SavedJobScheme::SaveDisposition);
    static_assert(base.coverScheme == kest::CoverScheme::SizeTypeAndColour);
    static_assert(base.paperUnits == kest::PaperUnits::PairPerUnit);
    // A variant written as the base plus overrides keeps the operations it does not name.
    static_assert(kest::test::kTestModelProfile.operations.statusTransport == base.statusTransport);

    RecordingSession session;
    EXPECT_TRUE(
        kest::QueryDevice(session, "printer:8080", "/get-jobs?which-jobs=completed", nullptr));
    EXPECT_EQ(session.urls,
              std::vector<std::string>{"http://printer:8080/get-jobs?which-jobs=completed"});
}

}  // namespace
