#!/usr/bin/env bash
# The include check passes a clean tree and finds each hole planted in it,
# naming the file and line.
# Usage: check_includes_test.sh PYTHON CHECK_SCRIPT
set -euo pipefail
PYTHON=${1:?usage: $0 PYTHON CHECK_SCRIPT}
CHECK=${2:?usage: $0 PYTHON CHECK_SCRIPT}
TREE=$(mktemp -d -t hobgears-fence.XXXXXX)
trap 'rm -rf "$TREE"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# A tree as the project spells it: layer/file.h everywhere, a quoted bare
# name of the includer's own folder (tv/menu.h, not curses' menu.h), the
# backends with their system headers, the framework's folders in their order.
clean_tree() {
    rm -rf "$TREE/src"
    mkdir -p "$TREE/src"/{app,calc,platform,tv/core,tv/controls,tests/platform}
    cd "$TREE/src"
    printf '#include "calc/gears.h"\n#include <vector>\n' >calc/gears.cpp
    : >calc/gears.h
    : >tv/menu.h
    printf '#include "menu.h"\n#include "tv/menu.h"\n' >tv/menu_bar.cpp
    printf '#include "platform/path.h"\n#include <sys/stat.h>\n' >platform/path.cpp
    printf '#include <ncursesw/curses.h>\n#include <ncursesw/term.h>\n' >platform/ncurses_terminal.cpp
    printf '#include <termios.h>\n' >platform/terminal_signals.cpp
    printf '#include <alsa/asoundlib.h>\n' >platform/speaker_alsa.cpp
    printf '#include "platform/ncurses_terminal.h"  // the backend'"'"'s own header\n' >tests/platform/t.cpp
    printf '#include "app/main.h"\n' >app/main.cpp
    printf '#include "tv/core/commands.h"\n#include "platform/path.h"\n#include <vector>\n' >tv/core/event.h
    printf '#include "tv/core/event.h"\n#include "tv/controls/menu.h"\n#include "own.h"\n' >tv/controls/button.h
    cd - >/dev/null
}

check() {
    "$PYTHON" "$CHECK" --root "$TREE/src" \
        --allow curses=platform/ncurses_terminal.cpp,platform/terminal_signals.cpp \
        --allow alsa=platform/speaker_alsa.cpp \
        --layer calc=common,tv,platform --layer tv/core=platform --layer tv/controls=tv/core,platform
}

clean_tree
out=$(check 2>&1) || fail "the clean tree fails: $out"

# file | planted line | what the message must say
while IFS='|' read -r file line says; do
    clean_tree
    printf '%s\n' "$line" >>"$TREE/src/$file"
    n=$(wc -l <"$TREE/src/$file")
    if out=$(check 2>&1); then
        fail "not found: $line in $file"
    fi
    grep -qF "$file:$n: " <<<"$out" || fail "$line in $file: the place is not named: $out"
    grep -qF "$says" <<<"$out" || fail "$line in $file: no \"$says\" in: $out"
    [ "$(grep -c "^[a-z].*:[0-9]*: " <<<"$out")" = 1 ] || fail "$line in $file: more than the one place: $out"
done <<'PLANTS'
calc/gears.cpp|#include "../results/archive.h"|climbs out of its folder
calc/gears.cpp|#include "calc/../results/archive.h"|climbs out of its folder
calc/gears.cpp|#include <..\results\archive.h>|climbs out of its folder
calc/gears.cpp|#include "/work/results/archive.h"|absolute path
platform/path.cpp|#include <ncurses.h>|a curses header
platform/path.cpp|  #  include <ncursesw/term.h>|a curses header
tv/menu_bar.cpp|#include "curses.h"|a curses header
tests/platform/t.cpp|#include <term.h>|a curses header
app/main.cpp|#include <alsa/asoundlib.h>|an ALSA header
platform/terminal_signals.cpp|#include <sys/asoundlib.h>|an ALSA header
platform/speaker_alsa.cpp|#include <curses.h>|a curses header
app/main.cpp|#include HOB_HEADER|through a macro
tv/core/event.h|#include "tv/controls/button.h"|past what tv/core/ may use
calc/gears.cpp|#include "results/archive.h"|past what calc/ may use
tv/controls/button.h|#include "app/main.h"|past what tv/controls/ may use
PLANTS
echo "ok: $(basename "$0")"
