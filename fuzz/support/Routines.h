// The routines feature XML may bind in a fuzz program (see Routines.cpp): "DefaultFeatureCallback"
// and "FuzzUpdate" resolve to an update callback that runs gUpdateHook when it is set, any other
// name beginning with "Fuzz" to a routine that does nothing, every other name to nothing.
#pragma once

namespace kest::fuzz {

using UpdateHook = void (*)();
extern UpdateHook gUpdateHook;

}  // namespace kest::fuzz
