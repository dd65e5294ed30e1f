#!/usr/bin/env bash
# Sets up everything (packages, build) and runs the terminal with COM1 wired to your shell
# on a pseudo-terminal, so it works without serial hardware. Extra arguments go to tavik.
# TAVIK_COM1 (and the other machine settings) may be set to override the defaults.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# Only the program itself (with its fonts and terminfo) is built, not the tests.
TAVIK_TARGET=tavik "$here/scripts/setup.sh" "$here/build" >&2
export TAVIK_COM1="${TAVIK_COM1:-exec:${SHELL:-/bin/sh}}"
exec "$here/build/src/tavik" "$@"
