// Types shared by every part of the feature model and by the code that drives it: the feature
// type and value kind codes, the serialisation kinds, constraint ids and the signatures of the
// routines that model data binds by symbol name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct _xmlNode;
typedef struct _xmlNode xmlNode;  // a node of a ticket being written (xmlkit/VRMKWriter.h)
struct XMLElement;                // a read-only element of a parsed document (xmlkit/XMLNode.h)

class AttributeMap;
class VRMKWriter;
class CoreFeatureSet;

// Feature types, as getFeatureType() reports them and "FeatureType" stores them.
enum FeatureType : int {
#define KEST_FEATURE_TYPE(identifier, keyword) identifier,
#include <features/FeatureTypes.def>
#undef KEST_FEATURE_TYPE
    FEATURE_TYPE_END
};
static_assert(FEATURE_TYPE_UIONLY == 0 && FEATURE_TYPE_MVCLIST == 5 &&
                  FEATURE_TYPE_DYNAMIC_GROUP == 8,
              "stored \"FeatureType\" values rely on the type codes");

namespace kest {

inline constexpr std::string_view kFeatureTypeKeywords[] = {
#define KEST_FEATURE_TYPE(identifier, keyword) std::string_view(keyword),
#include <features/FeatureTypes.def>
#undef KEST_FEATURE_TYPE
};

// The keyword of a feature type, or "" for a type without one and for codes outside the list.
constexpr std::string_view FeatureTypeKeyword(int type)
{
    return type >= 0 && type < FEATURE_TYPE_END ? kFeatureTypeKeywords[type] : std::string_view();
}

// The type a feature XML keyword names, or -1 when no type has that keyword.
constexpr int LookupFeatureTypeKeyword(std::string_view keyword)
{
    if (keyword.empty()) return -1;
    for (int type = 0; type < FEATURE_TYPE_END; ++type)
        if (kFeatureTypeKeywords[type] == keyword) return type;
    return -1;
}

}  // namespace kest

// Value kinds ("FeatureValueType"): which value fields a feature accepts.
enum FeatureValueType : int {
    FEATURE_VALUE_NONE = 0,
    FEATURE_VALUE_INT = 1,
    FEATURE_VALUE_TEXT = 2,
    FEATURE_VALUE_FLOAT = 3,
};

// What DriverFeatureSet::serialize writes. Other values are refused with a log line.
enum FeatureCommandType : int {
    FEATURE_COMMAND_PJL = 0,
    FEATURE_COMMAND_PS = 1,
    FEATURE_COMMAND_VRMK = 2,
};

// Id of a constraint that marks a feature, an option or a dynamic group.
typedef std::int32_t ConstraintID;

// Runs after a notifying property change (the constraint engine and the dialog refresh).
typedef bool (*DriverFeatureUpdateCallback)();

// Reads a job ticket back into the features; mode 1 = queue defaults, 0 = job ticket file.
// Returns 0 on success.
typedef int (*CustomLoadVRMKCallback)(const XMLElement* node, int mode);

// Writes the PJL or PostScript text of one feature or group into text.
typedef bool (*PDLCommandCallback)(CoreFeatureSet* features, std::string& text);

// Adds the ticket nodes of one feature or group to the writer; parent is null at top level,
// otherwise the node of the group being written.
typedef void (*VRMKCommandCallback)(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);
