// What one model of the older first line is: its names, its model list and the documents it
// carries. The line's code asks the profile, never the model's name.
#pragma once

#include <uikit/JobTypeFeature.h>

#include <cstddef>
#include <string_view>

struct OlderHelpPage {
    const char* const* fragment;  // the exported fragment pointer
    const char* topic;
};

// The line's secure-print passcodes: at least 4 characters.
inline constexpr PasscodeRule kFirstLinePasscodes = {.shortest = kMinimumPasscodeLength};

struct OlderModelProfile {
    // The window title's fallback when the host gives no model name.
    std::string_view familyName;
    // The model names the host may hand the plugin, in the order of the options of the model
    // feature (",A,B,").
    const char* modelList;
    const char* modelFeature;
    // Features the command line may not set, and the options the models from
    // `firstModelWithoutEnvelopes` on may not take (both ",A,B,").
    const char* removedOptions;
    const char* envelopeOptions;
    int firstModelWithoutEnvelopes;
    // The embedded documents (generated from models/older/<Plugin>/).
    const char* const* mainGui;
    const char* const* printDriver;
    const char* const* statusGui;
    const char* const* statusHelp;
    const OlderHelpPage* helpPages;
    std::size_t helpPageCount;
    // The status window's picture of the model's usual device.
    const char* deviceMimic;

    // Printer status over SNMP
    // The maker's private arc (1.3.6.1.4.1 and its enterprise number): heads every private object
    // the line reads by OID.
    const char* privateArc;
    // The name tables of the printer's media texts (a GUI definition of hidden lists).
    const char* const* mediaNames;

    // The secure-print passcodes the model takes.
    PasscodeRule securePasscode = kFirstLinePasscodes;
};
