#pragma once

#include <string>
#include <vector>

class AttributeMap;
class CoreFeatureSet;

// The command line of kestrun: queue or model, print file, owner and title, the -o feature
// settings name=value, and the reserved -o names that change the environment or the mode.

// Fills the driver attribute map ("TargetQueue", "DriverMode", "TargetModel", "TargetPrintFile",
// "UserName", "JobTitle", "FilterModeOptions", "JobTicket") and the -o option list. Unknown
// options are ignored; an option whose value would be the next argument is ignored when it is the
// last argument. False only when there is no argument after the program name.
bool ParseCommandLineOptions(AttributeMap& driverOptions, std::vector<std::string>& options,
                             int argc, char** argv);

// Applies a reserved -o name ("Display", "JT", "Lang", "NoUi"); false for any other name and for
// a reserved name that could not be applied, which then stays a feature option.
bool ParseReservedCmdLineOption(AttributeMap& driverOptions, const std::string& option);

// Sets each name=value entry's feature "ValueString" in order and logs "Setting <name> to
// <value>" (level 4; secret values and typed-in texts as "****"), or why the feature refused the
// value (level 2).
// Entries without "=" and names of no feature are skipped.
void ProcessCommandLineOptions(CoreFeatureSet* masterList, std::vector<std::string> options);

// A "Copies=" entry whose value is not a whole number within the Copies feature's range is
// refused: false, logged at level 1 (the run prints nothing). True without such an entry and for
// a model without a numeric Copies feature.
bool CopyCountsAccepted(CoreFeatureSet* masterList, const std::vector<std::string>& options);
