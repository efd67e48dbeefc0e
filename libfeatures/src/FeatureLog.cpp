#include "FeatureLog.h"

#include <basekit/Logging.h>

namespace kest {

void LogFeature(int level, const std::string& text)
{
    LogMessage(level, kFeatureModule, text.c_str());
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace kest
