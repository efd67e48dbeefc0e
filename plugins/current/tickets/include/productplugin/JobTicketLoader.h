// Reads a VRMK job ticket back into the master feature list: the inverse of the ticket callbacks.
// libfeatures binds it by the name the feature definitions give ("LoadVRMKCallbackHandler") and
// calls it from its two ticket tag handlers, with the ticket document as the parser instance's
// current document.
#pragma once

#include <features/FeatureTypes.h>

extern "C" {

// mode 1: the queue's default ticket (installable-option attribute names are read too); mode 0:
// a job ticket file. The node is not used; the ticket is read through the parser instance.
// A missing element, a missing feature or an unmatched keyword is passed over (0). A job ticket
// holding a value its feature cannot take (a number that is no typed number within the feature's
// limits, an input tray the model lacks, a custom size past its dimensions' limits) sets nothing
// and gives 1, logged at level 1 naming the element, the value and the rule.
int VRMKJobTicketLoader(const XMLElement* node, int mode);

}  // extern "C"

// A tag handler that judges a job ticket as the loader would, setting nothing: false (the
// refusal logged) when the loader would refuse it. The job ticket dialog asks it before it puts
// the settings back to their defaults.
bool JobTicketValuesAcceptable(const XMLElement* root);
