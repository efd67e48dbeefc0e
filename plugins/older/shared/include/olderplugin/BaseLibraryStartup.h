// The start-up steps a thin plugin leaves to the base library its GUI definition has the host
// load: looked up by name at each call, so the plugin loads whether or not the library has them.
// An absent routine is logged and the step skipped (false).
#pragma once

namespace older::baselibrary {

bool LoadQueueSettings();
bool SetDriverState(const char* modelName);
bool UpdateAdvPaperSummary(bool sizeChanged);

}  // namespace older::baselibrary
