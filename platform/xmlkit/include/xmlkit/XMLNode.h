#pragma once

// Handles of the XML kit.
//
// The elements of a parsed document are read through read-only handles: a tag handler gets its
// document's root element as one, and the parser instance (XMLParserInstance.h) hands out more
// while the handler runs. The nodes behind them live in the kit's own memory and go with their
// document, so nothing may free, unlink or relink them: the handle's type is the kit's own and is
// never complete outside it, so no libxml2 function accepts it and no link of a node can be
// followed through it.
struct XMLElement;

// The nodes of a ticket being written (VRMKWriter.h) are libxml2 nodes the writer owns. Users
// only pass them back to the writer, so the type stays incomplete here and libxml2's headers are
// not needed to use the kit.
struct _xmlNode;
typedef struct _xmlNode xmlNode;

// A tag handler receives the root element of a parsed document and reports success.
typedef bool (*XMLTagHandler)(const XMLElement* root);
