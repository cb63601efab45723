#!/usr/bin/env bash
# scripts/check-layers on a made-up build's dependencies: each wrong-way file is named once, with the
# layer it reached, however the include was spelled (and whichever compiler recorded it: clang lists its
# sanitizer ignore list first); the files that keep to their layers are not.
set -euo pipefail
root=$1
here=$(dirname "$0")
deps=$(mktemp)
trap 'rm -f "$deps"' EXIT
sed -e "s#@SRC@#$(realpath "$root")#g" -e "s#@BUILD@#/tmp/some-build#g" "$here/wrong_way.deps" >"$deps"
got=$("$root/scripts/check-layers" "$root" --deps "$deps" | sed -E 's/ \([^)]*\)//') && { echo "passed a wrong-way build"; exit 1; }
expected="check-layers: src/engine/Device.cpp includes Recast, which only the navigation code may use
check-layers: src/engine/ImageDecoder.cpp includes src/desktop/, which src/engine/ may not use
check-layers: src/engine/Relative.cpp includes src/level/, which src/engine/ may not use
check-layers: src/engine/Through.cpp includes src/hunt/, which src/engine/ may not use
check-layers: src/newthing/A.cpp is in no layer: add src/newthing to scripts/check-layers
check-layers: src/screens/Across.cpp includes src/level/, which src/screens/ may not use
check-layers: tests/engine/Up_test.cpp includes tests/level/, which tests/engine/ may not use"
diff <(echo "$expected") <(echo "$got")
