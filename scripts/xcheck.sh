#!/usr/bin/env bash
# The layout check on a real X server with a window manager, as an installer's desktop has them:
# Xvfb with openbox (a 40 px task bar kept free at the bottom), DejaVu Sans 9 pt, on a laptop's
# 1280x800 screen and on a 1280x1024 screen. Frames, maximised windows and the work area are the
# window manager's, not the headless platform's.
#   bash scripts/xcheck.sh [build folder]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
PROGRAM="$BUILD/tests/app_tests"
[ -x "$PROGRAM" ] || { echo "xcheck: $PROGRAM is not built" >&2; exit 2; }

source scripts/lib/xdesktop.sh
trap xdesktop_cleanup EXIT

status=0
for screen in 1280x800 1280x1024; do
  xdesktop_start xcheck "$screen" openbox || exit 1
  echo "xcheck: $screen on $DISPLAY with openbox"
  VTL_TEST_ON_DISPLAY=1 QT_QPA_PLATFORM=xcb "$PROGRAM" --gtest_filter='LayoutCheckTest.*' --gtest_brief=1 || status=1
  xdesktop_stop
done
exit $status
