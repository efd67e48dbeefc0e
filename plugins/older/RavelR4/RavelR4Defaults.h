// The Ravel R4's own "Default All" (SetDefaultValueToAll), the alternative its profile names; the
// models written against it take it too.
#pragma once

namespace older::models {

void SetRavelR4Defaults();

}  // namespace older::models
