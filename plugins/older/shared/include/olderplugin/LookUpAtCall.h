// A routine or datum of another loaded object, looked up by name each time it is needed: the
// libraries call what only some of their plugins (or libraries loaded beside them) define, so a
// link-time reference would fail to load where it is absent. Absent, the caller's text is logged
// and the caller skips its step.
#pragma once

namespace older {

// What a caller logs for an absent name: `before`, the name, then `after`, at `level` under
// `module` (each caller keeps its own wording).
struct AbsentNameLog {
    int level;
    const char* module;
    const char* before;
    const char* after = "";
};

// Logs the caller's text for the absent `name`.
void LogAbsentName(const char* name, const AbsentNameLog& absent);

// The address `name` has in the loaded objects; null, logged, when none defines it.
void* LookUpAtCall(const char* name, const AbsentNameLog& absent);

template <typename Pointer>
Pointer LookUpAtCall(const char* name, const AbsentNameLog& absent)
{
    return reinterpret_cast<Pointer>(LookUpAtCall(name, absent));
}

// A routine of the base library a thin line's GUI definition has the host load.
template <typename Pointer>
Pointer BaseLibraryRoutine(const char* name)
{
    return LookUpAtCall<Pointer>(name, {2, "OlderPlugin", "The base library has no "});
}

}  // namespace older
