/*
 * Serves the active model profile, which is the replacement while one is set and otherwise the
 * built one.
 */
#include <productplugin/ModelProfile.h>

namespace kest {

namespace {

const ModelProfile* gReplacement = nullptr;

}  // namespace

const ModelProfile& ActiveModel()
{
    return gReplacement ? *gReplacement : BuiltModel();
}

const ModelProfile* detail::ReplaceActiveModel(const ModelProfile* profile)
{
    const ModelProfile* previous = gReplacement;
    gReplacement = profile;
    return previous;
}

}  // namespace kest
