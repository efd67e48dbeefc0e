// The configuration file: its maps, the logger levels and the run-time settings read from it.
#include <basekit/AttributeMap.h>
#include <basekit/Settings.h>
#include <basekit/Utilities.h>
#include <xmlkit/Configuration.h>

#include <cstdint>
#include <string>

#include "FuzzSupport.h"

// Each input is written out as a configuration file and loaded. If loading fails the run ends
// there, otherwise the Logging and Settings maps are read, each only when the input supplied it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path =
        kest::fuzz::WriteWorkFile("ProtoConfig.xml", kest::fuzz::AsText(data, size));
    if (!InitializeConfiguration(path)) return 0;

    if (AttributeMap* logging = GetConfigMap("Logging")) {
        int level = 0;
        logging->loadMapVariable("Global", level, 0);
        for (const auto& [module, value] : *logging) kest::ToInt(value.c_str());
    }
    if (AttributeMap* settings = GetConfigMap("Settings")) {
        kest::LoadSettings(*settings);
        // Looked up after LoadSettings, so the look-ups run over whatever the input's map has just
        // put in place.
        for (const char* name : {"LogPath", "SpoolDirectory", "DriverDatabaseKey"})
            kest::Setting(name, "default");
    }
    return 0;
}
