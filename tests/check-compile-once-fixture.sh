#!/usr/bin/env bash
# The compile-once check on a hand-made tree: a plugin source in two objects, one of them behind
# ninja's "$:" escape and a continued line, is named with both; a source outside the plugins
# compiled twice, and a link statement naming a plugin source, are not; once each, the tree passes.
#   bash tests/check-compile-once-fixture.sh <source folder>
set -euo pipefail
check="$1/scripts/check-compile-once.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
echo "CMAKE_HOME_DIRECTORY:INTERNAL=/src" >"$tree/CMakeCache.txt"
cat >"$tree/build.ninja" <<'EOF'
build plugins/older/CMakeFiles/K9.dir/K9/K9.cpp.o: CXX_COMPILER__K9_Release /src/plugins/older/K9/K9.cpp || order
build plugins/older/CMakeFiles/k9$:tests.dir/K9/K9.cpp.o: CXX_COMPILER__k9_tests_Release $
    /src/plugins/older/K9/K9.cpp || order
build plugins/current/CMakeFiles/R1.dir/R1$ one.cpp.o: CXX_COMPILER__R1_Release /src/plugins/current/R1$ one.cpp
build tools/CMakeFiles/a.dir/Shared.cpp.o: CXX_COMPILER__a_Release /src/tools/Shared.cpp
build tools/CMakeFiles/b.dir/Shared.cpp.o: CXX_COMPILER__b_Release /src/tools/Shared.cpp
build stage/libR1.so: CXX_SHARED_LIBRARY_LINKER__R1_Release /src/plugins/current/R1$ one.cpp
EOF
status=0
output=$(bash "$check" "$tree") || status=$?
expected='plugins/older/K9/K9.cpp is compiled into 2 objects:
    plugins/older/CMakeFiles/K9.dir/K9/K9.cpp.o
    plugins/older/CMakeFiles/k9:tests.dir/K9/K9.cpp.o'
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
    printf 'a plugin source compiled twice: status %s, output:\n%s\n' "$status" "$output"
    exit 1
fi
sed -i '/k9\$:tests/,+1d' "$tree/build.ninja"
if ! output=$(bash "$check" "$tree") || [ -n "$output" ]; then
    printf 'every plugin source compiled once, yet the check failed:\n%s\n' "$output"
    exit 1
fi
