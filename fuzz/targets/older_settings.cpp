// The older host's settings files (ZOLT): a settings file read into the older model's features,
// then written and read back. Whatever was read, the file the writer makes must read whole and
// give every feature the value it was written with (a byte XML cannot hold as a blank).
#include <basekit/XmlText.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>
#include <uikit/ZoltRead.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "OlderHost.h"

extern "C" {
extern const char* pPrintDriverXMLData;
}

namespace {

struct Value {
    int index = 0;
    float number = 0.0f;
    std::string text;
};

std::map<std::string, Value> Values()
{
    std::map<std::string, Value> values;
    for (const auto& [keyword, feature] : pFeatures->all())
        values[keyword] = {feature.index, feature.number, feature.text};
    return values;
}

void DrainSpecialPages()
{
    int type = 0;
    int first = 0;
    int last = 0;
    _MEDIADATA media{};
    for (int n = 0; n < 1000 && !zoltRead->ReadZOLTSpecialPages(type, first, last, &media); ++n) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    kest::fuzz::InstallOlderHost(nullptr, pPrintDriverXMLData);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string defaults = [] {
        std::string list = ",";
        for (const auto& entry : pFeatures->all()) list += entry.first + ",";
        return list;
    }();
    pFeatures->setDefaults(defaults);
    const std::string input =
        kest::fuzz::WriteWorkFile("input.settings", kest::fuzz::AsText(data, size));
    if (!zoltRead->parseZoltFile(input.c_str(), false)) return 0;
    DrainSpecialPages();
    const std::map<std::string, Value> read = Values();

    const std::string saved = kest::fuzz::WorkDirectory() + "/saved.settings";
    if (!WriteZOLT(saved.c_str(), true) || !WriteZOLTAdvancedPages() || !WriteZOLTEnd())
        std::abort();
    pFeatures->setDefaults(defaults);
    if (!zoltRead->parseZoltFile(saved.c_str(), true)) std::abort();
    for (const auto& [keyword, value] : Values()) {
        const Value& before = read.at(keyword);
        const QelFeature* feature = pFeatures->find(keyword);
        switch (feature->kind) {
            case QelFeature::Kind::Select: {
                // An option is written by its keyword; an index outside the options not at all.
                const auto keywordAt = [&](int index) {
                    return index >= 0 && static_cast<std::size_t>(index) < feature->options.size()
                               ? feature->options[static_cast<std::size_t>(index)].keyword
                               : std::string();
                };
                if (!keywordAt(before.index).empty() &&
                    keywordAt(value.index) != keywordAt(before.index))
                    std::abort();
                break;
            }
            case QelFeature::Kind::Spin:
                // Written with six significant digits.
                if (std::fabs(value.number - before.number) >
                    1e-5f * std::fmax(1.0f, std::fabs(before.number)))
                    std::abort();
                break;
            case QelFeature::Kind::Edit:
                if (value.text != kest::XmlCharactersOnly(before.text)) std::abort();
                break;
            case QelFeature::Kind::None:
                break;
        }
    }
    return 0;
}
