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

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  wm_pid=""
  xvfb_pid=""
}
trap 'stop; rm -rf "$work"' EXIT

cat > "$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
</openbox_config>
XML

# Polls a condition until it holds (or a deadline that only guards against a hang).
wait_for() { # description, command...
  local what=$1; shift
  for _ in $(seq 1 600); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "xclose: $what did not happen" >&2
  return 1
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

status=0
for desktop in bare openbox; do
  Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for "Xvfb start" test -s "$work/display" || { cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  if [ "$desktop" = openbox ]; then
    openbox --config-file "$work/rc.xml" --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for "openbox start" wm_running || { cat "$work/openbox.log" >&2; exit 1; }
    echo "xclose: on $DISPLAY with openbox"
  else
    echo "xclose: on $DISPLAY without a window manager"
  fi
  VTL_TEST_ON_DISPLAY=1 QT_QPA_PLATFORM=xcb "$PROGRAM" --gtest_brief=1 "$@" || status=1
  stop
  : >"$work/display"
done
exit $status
