#pragma once
// What a model's generated documents header declares beside the documents themselves.

// A help page the help browser registers: the topic and the fragment's exported pointer.
struct OlderHelpPage {
    const char* const* fragment;
    const char* topic;
};

// One of a model's documents and the name its plugin exports it under.
struct OlderDocument {
    const char* name;
    const char* const* text;
};

// A document's exported name and the variable behind it.
struct OlderExportedDocument {
    const char* name;
    const char** variable;
};
