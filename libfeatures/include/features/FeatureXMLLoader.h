// Builds the master feature list from the model's feature XML. The component director loads
// libfeatures and runs the tag handler that its data symbol _CorvaneNDTagHandlerFunction names.
#pragma once

#include <string>

#include <features/DriverFeature.h>
#include <features/DriverFeatureDynamicGroup.h>
#include <features/DriverFeatureOption.h>
#include <features/DriverFeatureSet.h>
#include <features/DriverFeatureStaticGroup.h>
#include <features/FeatureTypes.h>

extern "C" {

// Reads the whole document into a new master list. A broken feature or group, an unknown element
// and a missing or unresolvable update callback end the process with status 1.
bool FeatureXMLTagHandler(const XMLElement* root);

}  // extern "C"

// Builders; each logs its failure at level 1 and returns null. Objects are kept by the master list.
DriverFeature* CreateFeature(const XMLElement* element, AttributeMap& attributes);
DriverFeatureOption* CreateFeatureOption(AttributeMap& attributes);
DriverFeatureStaticGroup* CreateStaticFeatureGroup(const XMLElement* element,
                                                   AttributeMap& attributes);
DriverFeatureDynamicGroup* CreateDynamicFeatureGroup(const XMLElement* element,
                                                     AttributeMap& attributes);

// Address of a symbol anywhere in the process (global scope), or null.
void* LoadCallbackFunction(const std::string& name);
