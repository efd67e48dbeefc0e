// The form of a saved job in the ticket, by the model's SavedJobScheme: its writer and the loader
// name the same members.
#pragma once

#include <productplugin/ModelProfile.h>

namespace kest {

struct SavedJobForm {
    // Whether "SaveAndPrint" chooses between "save-only" and "print-save"; else always
    // "save-only".
    bool printChoice;
    // The set that holds the name and the passcode.
    const char* infoSet;
    const char* passwordAttribute;
};

constexpr SavedJobForm SavedJobFormOf(SavedJobScheme scheme)
{
    switch (scheme) {
        case SavedJobScheme::SaveInfo:
            return {false, "save-info", "save-password"};
        case SavedJobScheme::SaveDisposition:
            break;
    }
    // A second member of the same name carries the save information.
    return {true, "save-disposition", "job-password"};
}

}  // namespace kest
