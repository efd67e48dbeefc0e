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

// Joins the shared profile table with the test-only profile, so a model added to the table is
// covered by the parameterized tests without a change here. The vector holds plain pointers to the
// profile objects and owns nothing.
std::vector<const ModelProfile*> Profiles()
{
    std::vector<const ModelProfile*> profiles(std::begin(kest::kAllModelProfiles),
                                              std::end(kest::kAllModelProfiles));
    profiles.push_back(&kest::test::kTestModelProfile);
    return profiles;
}

// The parameter is a pointer to the profile, so the tests read the very object the plugin uses and
// not a copy.
class EveryModelProfile : public ::testing::TestWithParam<const ModelProfile*> {};

// Checks that the two lookups, job type to kind and kind to job type, undo each other, and that
// the optional kinds appear exactly where the capabilities say so.
TEST_P(EveryModelProfile, JobKindTableIsConsistentWithTheCapabilities)
{
    const ModelProfile& p = *GetParam();
    EXPECT_EQ(p.jobTypeOf(JobKind::Normal), 0) << "the first job type is the normal print";
    std::set<JobKind> seen;
    // Slots holding None are skipped, so a profile may use fewer kinds than the table has room
    // for. A kind held by two slots would leave jobTypeOf with two possible answers, which is why
    // the insert must succeed each time.
    for (int index = 0; index < static_cast<int>(kest::kMaxJobKinds); ++index) {
        const JobKind kind = p.jobKindOf(index);
        if (kind == JobKind::None) continue;
        EXPECT_TRUE(seen.insert(kind).second) << "job type " << index << " repeats a kind";
        EXPECT_EQ(p.jobTypeOf(kind), index);
    }
    // The two indexes just outside the table, -1 and kMaxJobKinds, must give None, so a caller may
    // pass an unchecked job type.
    EXPECT_EQ(p.jobKindOf(-1), JobKind::None);
    EXPECT_EQ(p.jobKindOf(static_cast<int>(kest::kMaxJobKinds)), JobKind::None);
    // Compared for equality, so it fails both ways: a capability without its job kind, and a job
    // kind without its capability.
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
    // jobTypeOf gives a negative index for a kind the model lacks, and such a model may leave that
    // dialog's feature list empty.
    for (const auto& [kind, features] : dialogs) {
        if (p.jobTypeOf(kind) >= 0) {
            EXPECT_GT(features->count, 0u) << static_cast<int>(kind);
        }
    }
}

// A model with data under models/<Model>/: its "JobType" has one option per job kind and its media
// table has the profile's key.
// The option names of the feature in feature XML, in order.
std::vector<std::string> OptionNames(const std::string& features, const std::string& feature)
{
    std::vector<std::string> names;
    // The closing quote is part of the search text, so a feature whose name merely begins with the
    // wanted one does not match.
    const std::size_t start = features.find("Name=\"" + feature + "\"");
    // A feature that is absent gives an empty list, the same answer as a feature without options;
    // the cover size check below relies on this.
    if (start == std::string::npos) return names;
    const std::size_t end = features.find("</Feature>", start);
    const std::string tag = "<Option Name=\"";
    // Stops at the first option past the feature's end tag. A search that finds nothing returns
    // npos, the largest size_t, so it is never below end and stops the loop as well.
    for (std::size_t at = features.find(tag, start); at < end; at = features.find(tag, at + 1)) {
        const std::size_t from = at + tag.size();
        // The name runs up to the next quote: for an option named A4, from is the position of the
        // A and the length comes to 2.
        names.push_back(features.substr(from, features.find('"', from) - from));
    }
    return names;
}

// Ties the numbers and names written in the profile to the feature XML and media table of the same
// model, so that a change to one without the other fails here.
TEST_P(EveryModelProfile, AgreesWithTheModelData)
{
    const ModelProfile& p = *GetParam();
    const std::string model(p.modelToken);
    const std::filesystem::path folder = kest::test::SourceDir() / "../../../models" / model;
    // The skip also returns from the test body, so nothing below runs without the model's folder.
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no model data (a test-only model)";
    const std::string features = kest::test::ModelFeatures(model);
    std::size_t kinds = 0;
    // Each comparison adds 0 or 1, which counts the slots in use. It must equal the number of
    // JobType options, as a job type is an index into both.
    for (JobKind kind : p.jobKinds) kinds += kind != JobKind::None;
    EXPECT_EQ(OptionNames(features, "JobType").size(), kinds);
    const std::vector<std::string> sizes = OptionNames(features, "AdvPaperSize");
    // An assertion and not an expectation, because the next line indexes the list and would read
    // past its end if the list were too short.
    ASSERT_GT(sizes.size(), static_cast<std::size_t>(p.customPaperSizeIndex));
    EXPECT_EQ(sizes[static_cast<std::size_t>(p.customPaperSizeIndex)], "AdvSizeCustom");
    // Covers have sizes where the model's cover scheme names them.
    const std::vector<std::string> coverSizes = OptionNames(features, "CFSize");
    if (p.operations.coverScheme == kest::CoverScheme::PrintingTypeAndColour) {
        EXPECT_TRUE(coverSizes.empty());
    } else {
        // One index serves both lists: the custom entry must stand at the same place among the
        // cover sizes as among the paper sizes, though its name differs.
        ASSERT_GT(coverSizes.size(), static_cast<std::size_t>(p.customPaperSizeIndex));
        EXPECT_EQ(coverSizes[static_cast<std::size_t>(p.customPaperSizeIndex)], "SPSizeCustom");
    }
    // One fax resolution keyword per option; the inserter choice only where the profile has one.
    if (p.has(ModelCapability::LanFax)) {
        EXPECT_EQ(OptionNames(features, "LanFax Resolution").size(), p.faxResolutions.count);
    }
    // An equality of two booleans: the feature without the capability fails just as the capability
    // without the feature does.
    EXPECT_EQ(features.find("Name=\"InsertPPI\"") != std::string::npos,
              p.has(kest::ModelCapability::PostFuserInserter));
    const std::string media = kest::test::ReadText(folder / "media.tbl");
    // The key is looked for in square brackets, so a key that is only part of a longer bracketed
    // name does not pass.
    EXPECT_NE(media.find("[" + std::string(p.mediaTableKey) + "]"), std::string::npos);
    // The saved-job and booklet dialogs keep features the model has.
    std::vector<std::string> named(p.dialogFeatures.savedJob.begin(),
                                   p.dialogFeatures.savedJob.end());
    named.insert(named.end(), p.dialogFeatures.bookletOptions.begin(),
                 p.dialogFeatures.bookletOptions.end());
    named.emplace_back(p.savedJobPrivacyFeature);
    // Names are searched as whole attributes, quotes included, and the failure message gives the
    // one that is missing.
    for (const std::string& feature : named)
        EXPECT_NE(features.find("Name=\"" + feature + "\""), std::string::npos) << feature;
}

// The model token becomes part of the test name, so tokens must be unique and hold only characters
// GoogleTest accepts there: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Profiles, EveryModelProfile, ::testing::ValuesIn(Profiles()),
                         [](const auto& info) { return std::string(info.param->modelToken); });

// The same paper gives different pictures per model: type 17 with colour 2 is base 3 without an
// overlay on the first profile, but base 69 with overlay 18 on the second. Where a case has an
// overlay, its number is the type plus one, as in type 3 and overlay 4; type -1 has none.
TEST(MediaPictureTable, PicturesByPaperTypeAndColourOfEachModel)
{
    const ModelProfile& k1 = kest::kOpalisK1Profile;
    const ModelProfile& t1 = kest::kTintaraT1Profile;
    const struct {
        const ModelProfile* profile;
        int type, colour, base, overlay;
    } cases[] = {
        {&k1, 17, 2, 3, 0}, {&k1, 5, 1, 24, 0},   {&k1, 3, 0, 45, 4},   {&k1, 23, 1, 46, 24},
        {&k1, 8, 2, 47, 9}, {&k1, 11, 0, 67, 12}, {&k1, 24, 0, 67, 25}, {&k1, -1, 0, 67, 0},
        {&t1, 11, 0, 1, 0}, {&t1, 4, 2, 25, 0},   {&t1, 5, 1, 46, 0},   {&t1, 17, 2, 69, 18},
        {&t1, 3, 0, 67, 4}, {&t1, -1, 0, 67, 0},
    };
    for (const auto& c : cases) {
        const kest::MediaPictures pictures = c.profile->mediaPictures.picturesOf(c.type, c.colour);
        EXPECT_EQ(pictures.base, c.base)
            << c.profile->modelToken << " " << c.type << "/" << c.colour;
        EXPECT_EQ(pictures.overlay, c.overlay)
            << c.profile->modelToken << " " << c.type << "/" << c.colour;
    }
}

// The arrays run in parallel: entry i of each is the answer to values[i]. The last three values,
// 0, -1 and 5, lie outside 1 to 4 and show each table's fallback, which is 0 for two of them and 1
// for the T1 profile.
TEST(LowerTrayTable, TraysFilledByTheInstalledLowerTraysOfEachModel)
{
    const int values[] = {1, 2, 3, 4, 0, -1, 5};
    const int k1[] = {2, 2, 3, 3, 0, 0, 0};
    const int t1[] = {1, 2, 1, 1, 1, 1, 1};
    const int perUnit[] = {1, 2, 3, 4, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(kest::kOpalisK1Profile.lowerTrays.filledFor(values[i]), k1[i]) << values[i];
        EXPECT_EQ(kest::kTintaraT1Profile.lowerTrays.filledFor(values[i]), t1[i]) << values[i];
        EXPECT_EQ(kest::kLowerTraysOnePerUnit.filledFor(values[i]), perUnit[i]) << values[i];
    }
    EXPECT_EQ(kest::kTintaraT1Profile.lowerTrays.firstTrays, 3);
    EXPECT_EQ(kest::kLowerTraysOnePerUnit.firstTrays, 2);
}

// Profiles are compared by address, as the guard swaps which object is active. The nested pair
// shows that a guard restores what was active before it, here the test profile, and not simply the
// built model.
TEST(ScopedActiveModel, PutsTheProfileInPlaceAndBack)
{
    // Requires that no earlier test left another profile active; otherwise the last check would
    // say nothing about the guard.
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
    // Leaves the buffer untouched and reports success, so a test may pass a null buffer and look
    // only at the url.
    bool queryDevice(const char* url, BiDiDataBuffer*) override
    {
        urls.emplace_back(url);
        return true;
    }
    std::vector<std::string> urls;
};

TEST(ModelOperations, TheBaseModelTakesTheBaseAlternatives)
{
    // A constexpr copy lets the checks below run at compile time: a changed base operation stops
    // the build instead of failing a run.
    constexpr kest::ModelOperations base = kest::kTintaraT1Profile.operations;
    static_assert(base.statusTransport == kest::StatusTransport::Http);
    static_assert(base.savedJobScheme == kest::SavedJobScheme::SaveDisposition);
    static_assert(base.coverScheme == kest::CoverScheme::SizeTypeAndColour);
    static_assert(base.paperUnits == kest::PaperUnits::PairPerUnit);
    // A variant written as the base plus overrides keeps the operations it does not name.
    static_assert(kest::test::kTestModelProfile.operations.savedJobScheme == base.savedJobScheme);

    // Over HTTP the address, port included, and the path are joined behind the scheme, with the
    // query string left as it was.
    RecordingSession session;
    EXPECT_TRUE(
        kest::QueryDevice(session, "printer:8080", "/get-jobs?which-jobs=completed", nullptr));
    EXPECT_EQ(session.urls,
              std::vector<std::string>{"http://printer:8080/get-jobs?which-jobs=completed"});
}

}  // namespace
