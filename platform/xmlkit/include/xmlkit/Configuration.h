#pragma once

#include <string>

class AttributeMap;

// Reads the configuration file (layout in platform/xmlkit/README.md): every <Map Name="...">
// becomes a named AttributeMap of its <Entry Key="..." Value="..."/> children. A file that is
// missing or not well-formed is refused with a logged error and false; the maps read by an
// earlier call stay as they were. A later successful call replaces the contents of the maps it
// names, so pointers handed out by GetConfigMap stay valid for the whole process.
bool InitializeConfiguration(const std::string& path);

// The named map of the configuration ("Logging", "Settings", ...), or null when the
// configuration has no map of that name.
AttributeMap* GetConfigMap(const std::string& name);
