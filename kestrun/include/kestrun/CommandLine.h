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

// Every name=value entry holds a value its feature takes, as the feature's window entry would
// let the user give it (features/GivenValue.h): a number feature (IntEntry, FloatEntry) a number
// within its limits (the typed reading, the copy count a whole number in its range), a text
// feature only the characters of its validation set and at most its longest text, a choice
// (MultiSelect) one of its option names. Each entry that does not
// is logged at level 1 naming the feature, the value (a text as "****") and the rule, and the
// result is false (the run prints nothing); true otherwise. `names`, when given, gets the name of
// each feature the entries name, each followed by a line end: what the job's command line set,
// which the plugin reads from the driver attribute "CommandLineFeatures" (a custom size's fields
// or margins given without a window convert as the window converts them).
bool GivenValuesAccepted(CoreFeatureSet* masterList, const std::vector<std::string>& options,
                         std::string* names = nullptr);
