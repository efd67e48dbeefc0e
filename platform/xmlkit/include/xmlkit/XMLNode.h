#pragma once

// Node handles of the XML kit are libxml2 element pointers. Users only pass them back to the
// kit, so the type stays incomplete here and libxml2's headers are not needed to use the kit.
struct _xmlNode;
typedef struct _xmlNode xmlNode;

// A tag handler receives the root element of a parsed document and reports success.
typedef bool (*XMLTagHandler)(xmlNode* root);
