// The plugin's job ticket callbacks: libfeatures calls each by the name a feature's
// "AddVRMKCallbackRoutine" gives while it writes the VRMK ticket. The master list argument is the
// plugin's own master list; parent is the group being written, null at top level.
#pragma once

#include <features/FeatureTypes.h>

extern "C" {

// The nodes of the job type: save disposition, passwords, hold time, proof print.
void JobTypeVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);

}  // extern "C"

// The passcode encoding's name in the ticket.
inline constexpr const char* kPassCodeEncryptionKeyword = "wrafemx-oawwaq-9";
