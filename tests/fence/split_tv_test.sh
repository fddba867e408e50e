#!/usr/bin/env bash
# The framework's split on a small tree in git: files go to their sub-folders
# (a new one by what it includes), every include and path named in a source
# is respelled, a second run changes nothing, and a file left in two places
# stops it.
# Usage: split_tv_test.sh PYTHON SPLIT_SCRIPT
set -euo pipefail
PYTHON=${1:?usage: $0 PYTHON SPLIT_SCRIPT}
SPLIT=$(realpath "${2:?usage: $0 PYTHON SPLIT_SCRIPT}")
TREE=$(mktemp -d -t hobgears-split.XXXXXX)
trap 'rm -rf "$TREE"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}
expect_line() {  # file line
    grep -qxF "$2" "$TREE/$1" || fail "$1 lacks: $2 (has: $(cat "$TREE/$1"))"
}

cd "$TREE"
git init -q . && git config user.email t@t && git config user.name t
mkdir -p tv app tests/tv
printf '#pragma once\n' >tv/view.h
printf '#pragma once\n#include "tv/view.h"\n' >tv/button.h
printf '#include "tv/button.h"\n' >tv/button.cpp
# New since the table was written: it needs a control, so it is one.
printf '#pragma once\n#include "tv/button.h"\n' >tv/spinner.h
printf '#include "tv/spinner.h"\n#include "tv/view.h"\n' >tv/spinner.cpp
printf '// Built on tv/view.h, tested in tests/tv/view_test.cpp.\n#include "tv/view.h"\n#include "tv/core/view.h"\n' >app/a.cpp
printf '#include "tests/tv/harness.h"\n' >tests/tv/t.cpp
: >tests/tv/harness.h
printf 'root\n' >tv/README.md
git add -A && git commit -qm base

out=$("$PYTHON" "$SPLIT" --root "$TREE") || fail "the first run fails: $out"
for f in tv/core/view.h tv/controls/button.h tv/controls/button.cpp tv/controls/spinner.h \
         tv/controls/spinner.cpp tv/README.md; do
    [ -f "$f" ] || fail "$f is missing; tv/ holds: $(find tv -type f | sort | tr '\n' ' ')"
done
[ -z "$(find tv -maxdepth 1 -name '*.h' -o -maxdepth 1 -name '*.cpp')" ] || fail "files left in tv/"
git status --porcelain | grep -q '^R  tv/view.h -> tv/core/view.h' || fail "not moved with git: $(git status --porcelain)"
expect_line tv/controls/button.h '#include "tv/core/view.h"'
expect_line tv/controls/spinner.cpp '#include "tv/controls/spinner.h"'
expect_line app/a.cpp '// Built on tv/core/view.h, tested in tests/tv/view_test.cpp.'
expect_line app/a.cpp '#include "tv/core/view.h"'
! grep -qF '"tv/view.h"' app/a.cpp || fail "app/a.cpp keeps the old spelling: $(cat app/a.cpp)"
expect_line tests/tv/t.cpp '#include "tests/tv/harness.h"'

git add -A && git commit -qm split
out=$("$PYTHON" "$SPLIT" --root "$TREE") || fail "the second run fails: $out"
[ -z "$(git status --porcelain)" ] || fail "the second run changed: $(git status --porcelain)"

# A merge that brought the old file back beside the moved one.
printf '#pragma once\n' >tv/view.h
if out=$("$PYTHON" "$SPLIT" --root "$TREE" 2>&1); then fail "a file in two places passed"; fi
grep -qF "view.h" <<<"$out" || fail "the clash is not named: $out"
echo "ok: $(basename "$0")"
