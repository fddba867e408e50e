#!/bin/sh
# Runs a command with TMPDIR set to a fresh folder, removed afterwards, so
# that the files a run leaves behind (also when it fails) go with it.
dir=$(mktemp -d "${TMPDIR:-/tmp}/hobgears-run-XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
TMPDIR=$dir "$@"
