// The plugin's job ticket callbacks: libfeatures calls each by the name a feature's
// "AddVRMKCallbackRoutine" gives while it writes the VRMK ticket. The master list argument is the
// plugin's own master list; parent is the group being written, null at top level. Every callback
// reads the features it needs by name and writes its nodes through the writer; a failure logs one
// error line and ends the callback, leaving the nodes made before it in the ticket.
#pragma once

#include <string>
#include <string_view>

#include <features/FeatureTypes.h>

extern "C" {

// The nodes of the job type: save disposition, passwords, hold time, proof print, or the LAN fax
// job ("fax-out-col").
void JobTypeVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);

// "client-default-attributes-col": the job's media, tray, sides and print quality.
void ClientDefaultVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);
// "interleaved-sheets-col": separator sheets, for transparencies only.
void TransSepVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);

// "cover-front" and "cover-back" from the cover features.
void CoversVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);
// "insert-sheet", one member per record of "InsertsDataGroup".
void InsertsVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);
// "page-overrides", one member per record of "ExceptionsDataGroup".
void ExceptionsVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);

// The account id under the name the accounting system and account type call for.
void AccountIDVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);
// The operation attributes: creator, document format, job name and requesting user.
void OperationAttributesVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);
// In a queue settings file only: the model the settings were saved for and the window's choices
// no ticket element names ("queue-settings").
void QueueSettingsVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent);

}  // extern "C"

// The passcode encoding's name in the ticket.
inline constexpr const char* kPassCodeEncryptionKeyword = "wrafemx-oawwaq-9";

namespace kest {

class TicketCallback;

// The LAN fax branch of JobTypeVRMKCallback: the whole fax job as "fax-out-col".
void WriteLanFaxJob(TicketCallback& ticket);
// The saved-job branch of JobTypeVRMKCallback, in the form of the model's SavedJobScheme.
void WriteSaveDispositionJob(TicketCallback& ticket);

// The charge number's form in the ticket: each byte taken as a signed char, widened to int and
// printed with "%x", without separators ("abc" gives "616263", 0x80 gives "ffffff80").
std::string HexOfSignedBytes(std::string_view text);

}  // namespace kest
