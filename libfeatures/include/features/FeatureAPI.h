// The exported feature API: the master list, typed property access by feature name, saving and
// restoring a dialog's values, the job-ticket tag handlers and the module state that every
// property change consults.
#pragma once

#include <memory>
#include <string>

#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureTypes.h>

// Runs after every notifying property change unless a ticket is loading; null until bound.
extern DriverFeatureUpdateCallback pUpdateCallback;

// First object of the master list with that name (features, static groups, dynamic groups).
CoreFeature* FindFeature(const std::string& name);
void setDriverFeatureUpdateCallback(DriverFeatureUpdateCallback callback);
// While set, no property setter runs the update callback.
void setLoadingJobTicketFlag(bool loading);

// Looked up by plain name by the main program and the plugins.
extern "C" {

// Null before the feature XML was loaded.
DriverFeatureSet* GetMasterFeatureList();

bool GetFeatureIntValue(const std::string& featureName, const char* key, int& value);
bool GetFeatureFloatValue(const std::string& featureName, const char* key, float& value);
bool GetFeatureBoolValue(const std::string& featureName, const char* key, bool& value);
bool GetFeatureTextValue(const std::string& featureName, const char* key, std::string& value);
bool SetFeatureIntValue(const std::string& featureName, const char* key, int value);
bool SetFeatureFloatValue(const std::string& featureName, const char* key, float value);
bool SetFeatureBoolValue(const std::string& featureName, const char* key, bool value);
bool SetFeatureTextValue(const std::string& featureName, const char* key, const std::string& value);

// Current values to "Original..." of each feature named by a key of the map (a dialog opens),
// and back (the dialog is cancelled). False at the first unknown name.
bool SaveCurrentFeatureValues(AttributeMap& features);
bool RestoreOriginalFeatureValues(AttributeMap& features);

// Read a parsed ticket back into the features through the model's job-ticket loader: the queue's
// default ticket (mode 1) and a job ticket file (mode 0, followed by one update callback; a
// loader that refuses the ticket, a status other than 0, makes it false, with no callback).
bool InstOptVRMKTagHandler(const XMLElement* root);
bool JobTicketVRMKTagHandler(const XMLElement* root);

}  // extern "C"

namespace kest {

// The feature of that name in set, as the typed accessors above find it in the master list: a
// missing set or feature is logged ("Couldn't attach to feature: <name>") and gives null.
CoreFeature* AttachFeature(CoreFeatureSet* set, const std::string& name);
// True while a ticket is being read back into the features.
bool IsLoadingJobTicket();
// The model's job-ticket loader, null until the feature XML binds it.
CustomLoadVRMKCallback CustomLoadVRMKHandler();
void SetCustomLoadVRMKHandler(CustomLoadVRMKCallback handler);
// Runs the update callback unless suppress is true, a ticket is loading or none is bound.
void NotifyFeatureUpdate(bool suppress);
// Makes list the master list; it stays alive until the process ends, as every earlier one does.
DriverFeatureSet* InstallMasterFeatureList(std::unique_ptr<DriverFeatureSet> list);
// Frees every master list made so far and unbinds the update callback and the job-ticket loader:
// a fresh start for programs that load many documents into one process (tests, fuzzing). Every
// pointer into the old lists dies with them.
void DiscardMasterFeatureLists();

}  // namespace kest
