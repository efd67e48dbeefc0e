// Shared by the job ticket tests: the sample model's feature definitions as the master list,
// setting features the way the command line does, and the ticket a callback or the whole list
// writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <kestrun/AbstractMediaLookup.h>
#include <productplugin/PluginGlobals.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/VRMKWriter.h>

#include "PluginTestSupport.h"

namespace kest::test {

// Knows A4 and Letter in the model's table "Quenby-Media".
class TestMediaLookup : public AbstractMediaLookup {
  public:
    bool hasMediaTable(const std::string& key) override
    {
        return key == "Quenby-Media" || key == "Bramwell-Media";
    }
    bool getMediaDimensions(const std::string& key, const std::string& name, int& width,
                            int& height) override
    {
        if (key == "Bramwell-Media" && name == "iso_b4_250x353mm")
            return width = 25000, height = 35300, true;
        if (key != "Quenby-Media") return false;
        if (name == "iso_a4_210x297mm") return width = 21000, height = 29700, true;
        if (name == "na_letter_8.5x11in") return width = 21590, height = 27940, true;
        return false;
    }
    bool getMediaSizeInches(const std::string& key, const std::string& name, float& width,
                            float& height) override
    {
        if (key == "Bramwell-Media" && name == "iso_b4_250x353mm")
            return width = 9.85f, height = 13.9f, true;
        if (key != "Quenby-Media") return false;
        if (name == "iso_a4_210x297mm") return width = 8.27f, height = 11.69f, true;
        if (name == "na_letter_8.5x11in") return width = 8.5f, height = 11.0f, true;
        return false;
    }
};

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Given by the build: the compiler's name of this file may be relative to the build folder, which
// is not where the tests run.
inline std::filesystem::path SourceDir()
{
    return PLUGIN_TESTS_SOURCE_DIR;
}

// A model's feature XML (as the build wrote it for a model written as another's differences),
// with the test program's update callback in place of the main program's (the constraints do not
// run).
inline std::string ModelFeatures(const std::string& model)
{
    const std::filesystem::path assembled =
        std::filesystem::path(KEST_MODELS_BUILD_DIR) / model / "features.xml";
    std::string xml = ReadText(std::filesystem::exists(assembled)
                                   ? assembled
                                   : SourceDir() / "../../../models" / model / "features.xml");
    const std::string callback = "DefaultCallbackHandler=\"DefaultFeatureCallback\"";
    const auto at = xml.find(callback);
    if (at != std::string::npos)
        xml.replace(at, callback.size(), "DefaultCallbackHandler=\"PluginTestUpdateCallback\"");
    return xml;
}

// The sample model's feature XML, as ModelFeatures gives it.
inline std::string TintaraFeatures()
{
    return ModelFeatures("TintaraT1");
}

// Loads the sample model as in a fresh run, without driver options (an earlier test's may be gone).
inline bool LoadTintaraModel()
{
    pDriverOptions = nullptr;
    static const std::string features = TintaraFeatures();
    return !features.empty() && LoadModel(features);
}

// Sets a feature as "-oName=value" does: option name, number or text.
inline void Set(const std::string& feature, const std::string& value)
{
    ASSERT_TRUE(SetFeatureTextValue(feature, "ValueString", value)) << feature << "=" << value;
}
inline void SetNumber(const std::string& feature, int value)
{
    ASSERT_TRUE(SetFeatureIntValue(feature, "CurrentIntValue", value)) << feature << "=" << value;
}

// A job ticket document holding the job template attributes given.
inline std::string TicketDocument(const std::string& jobTemplate)
{
    return "<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?>\n<vrmk-job-ticket><job-template-attributes>" +
           jobTemplate +
           "</job-template-attributes><operation-attributes></operation-attributes>"
           "</vrmk-job-ticket>\n";
}

// Reads a ticket the way kestrun does: a job ticket file, or the queue's default ticket.
inline bool ApplyTicket(const std::string& document, bool queueDefaults)
{
    return FetchComponentDirector()->processXMLText(
        document, queueDefaults ? InstOptVRMKTagHandler : JobTicketVRMKTagHandler);
}

// A feature's "CurrentIntValue"; -1 (and a failure) when it cannot be read.
inline int NumberOf(const std::string& feature)
{
    int value = -1;
    EXPECT_TRUE(GetFeatureIntValue(feature, "CurrentIntValue", value)) << feature;
    return value;
}

// The text between <group> and </group>; empty for an empty or missing group.
inline std::string Between(const std::string& text, const std::string& group)
{
    const std::string open = "<" + group + ">";
    const std::size_t start = text.find(open);
    const std::size_t end = text.find("</" + group + ">");
    if (start == std::string::npos || end == std::string::npos) return "";
    return text.substr(start + open.size(), end - start - open.size());
}

// The ticket's job template and operation attributes.
struct Ticket {
    std::string jobTemplate;
    std::string operation;
};

// What one callback writes into an empty ticket.
inline Ticket WriteWith(VRMKCommandCallback callback, VRMKWriter& writer)
{
    writer.initializeJobTicketDOM(nullptr, nullptr);
    callback(pMasterFeatureList, &writer, nullptr);
    std::string text;
    writer.serializeTicket(text);
    return {Between(text, "job-template-attributes"), Between(text, "operation-attributes")};
}
inline Ticket WriteWith(VRMKCommandCallback callback)
{
    VRMKWriter writer;
    return WriteWith(callback, writer);
}

// The date-times of hold times ("2026-12-14T21:30:00+01:00", which depend on the clock) as
// "<time>".
inline std::string WithoutTimes(std::string text)
{
    const std::string open = "syntax=\"dateTime\">";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        const std::size_t end = text.find('<', start);
        if (end != std::string::npos) text.replace(start, end - start, "<time>");
    }
    return text;
}

// The whole master list as a ticket; the date-times of hold times (which depend on the clock)
// become "<time>".
inline std::string WholeTicket(bool installableOptions = false)
{
    std::string text;
    pMasterFeatureList->serialize(text, FEATURE_COMMAND_VRMK, installableOptions, "", "");
    return WithoutTimes(text);
}

// Compares text with the golden file tests/golden/<name>, where a tag that follows another starts
// a line of its own; KEST_UPDATE_GOLDEN=1 rewrites the file.
inline void ExpectGolden(const std::string& name, std::string text)
{
    for (std::size_t at = text.find("><"); at != std::string::npos; at = text.find("><", at + 2)) {
        text.insert(at + 1, "\n");
    }
    const auto path = SourceDir() / "golden" / name;
    if (std::getenv("KEST_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    EXPECT_EQ(text, ReadText(path)) << "golden file " << path;
}

}  // namespace kest::test
