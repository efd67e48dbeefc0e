// The ticket writers' common step: a feature's current option as a keyword attribute.
#pragma once

#include <xmlkit/XMLNode.h>

namespace kest {

class TicketCallback;

// The "ZOLTCommand" of the feature's current option as a keyword child of parent; false (logged
// with noFeature or noNode) on failure.
bool WriteOptionKeyword(TicketCallback& ticket, xmlNode* parent, const char* feature,
                        const char* node, const char* noFeature, const char* noNode);

}  // namespace kest
