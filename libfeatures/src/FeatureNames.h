#pragma once

namespace kest {

// Counts the renames of features, so that a look-up index by name knows when it is stale.
unsigned long FeatureRenameCount();
void NoteFeatureRenamed();

}  // namespace kest
