// Reads a VRMK job ticket back into the master feature list: the inverse of the ticket callbacks.
// libfeatures binds it by the name the feature definitions give ("LoadVRMKCallbackHandler") and
// calls it from its two ticket tag handlers, with the ticket document as the parser instance's
// current document.
#pragma once

#include <features/FeatureTypes.h>

extern "C" {

// mode 1: the queue's default ticket (installable-option attribute names are read too); mode 0:
// a job ticket file. The node is not used; the ticket is read through the parser instance.
// Always 0: a missing element, a missing feature or an unmatched value is passed over.
int VRMKJobTicketLoader(const XMLElement* node, int mode);

}  // extern "C"
