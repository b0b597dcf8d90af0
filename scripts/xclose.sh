#!/usr/bin/env bash
# Close requests on a real X server: the tests of build/tests/xclose_tests send WM_DELETE_WINDOW
# as a window manager does, under CPU load, once on a bare Xvfb (no window manager) and once with
# openbox, as an installer's desktop has it.
#   bash scripts/xclose.sh [build folder [gtest options...]]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
[ $# -gt 0 ] && shift
PROGRAM="$BUILD/tests/xclose_tests"
[ -x "$PROGRAM" ] || { echo "xclose: $PROGRAM is not built" >&2; exit 2; }

source scripts/lib/xdesktop.sh
trap xdesktop_cleanup EXIT

status=0
for desktop in bare openbox; do
  xdesktop_start xclose 1280x800 "$desktop" || exit 1
  if [ "$desktop" = openbox ]; then
    echo "xclose: on $DISPLAY with openbox"
  else
    echo "xclose: on $DISPLAY without a window manager"
  fi
  VTL_TEST_ON_DISPLAY=1 QT_QPA_PLATFORM=xcb "$PROGRAM" --gtest_brief=1 "$@" || status=1
  xdesktop_stop
done
exit $status
