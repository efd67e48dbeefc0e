// The status device's answer as the current generation reads it: a status refresh of the sample
// model whose every query (installable options, full status, both job lists) the device answers
// with the input, in each status dialect (the queries, the HTTPS repeat and the job list columns
// differ). The answer reaches the display code through the status session's own parser.
#include <features/FeatureAPI.h>
#include <features/FeatureXMLLoader.h>
#include <netkit/BiDiSession.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PrinterStatus.h>
#include <productplugin/StatusTransport.h>
#include <xmlkit/ComponentDirector.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "profiles/TintaraT1.h"

namespace {

// A device that answers every query with the same text, as the real session would after the
// transfer.
class AnsweringDevice : public BiDiStatusSession {
  public:
    std::string answer;
    bool queryDevice(const char*, BiDiDataBuffer* buffer) override
    {
        std::string problem;
        return buffer != nullptr && buffer->parseAnswer(answer, problem);
    }
};

std::string gFeatureXML;

kest::ModelProfile WithTransport(kest::StatusTransport transport)
{
    kest::ModelProfile profile = kest::kTintaraT1Profile;
    profile.operations.statusTransport = transport;
    return profile;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    gFeatureXML = kest::fuzz::ReadSourceFile("models/TintaraT1/features.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static AnsweringDevice* device = new AnsweringDevice;
    static const kest::ModelProfile kDialects[] = {
        WithTransport(kest::StatusTransport::Http),
        WithTransport(kest::StatusTransport::HttpsWithHttpFallback),
        WithTransport(kest::StatusTransport::HttpWithUserQuery),
    };
    device->answer.assign(kest::fuzz::AsText(data, size));
    XMLComponentDirector* director = FetchComponentDirector();
    for (const kest::ModelProfile& dialect : kDialects) {
        const kest::ModelProfile* previous = kest::detail::ReplaceActiveModel(&dialect);
        kest::DiscardMasterFeatureLists();
        if (!director->processXMLText(gFeatureXML, FeatureXMLTagHandler)) std::abort();
        pMasterFeatureList = GetMasterFeatureList();
        SetFeatureTextValue("BiDiIPAddress", "CurrentTextValue", "127.0.0.1");
        pBiDiSession = device;
        BiDiUseHTTPS = true;  // as a new session starts
        RefreshBiDiData();
        pMasterFeatureList = nullptr;
        kest::DiscardMasterFeatureLists();
        kest::detail::ReplaceActiveModel(previous);
    }
    return 0;
}
