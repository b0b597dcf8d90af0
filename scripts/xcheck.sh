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

# openbox's margins keep the task bar's strip free: maximised windows and the work area
# (_NET_WORKAREA, what Qt reports as the screen's available geometry) end above it.
cat > "$work/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
</openbox_config>
EOF

# Polls a condition until it holds (or a deadline that only guards against a hang).
wait_for() { # description, command...
  local what=$1; shift
  for _ in $(seq 1 600); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "xcheck: $what did not happen" >&2
  return 1
}

wm_running() { # the window manager announces itself on the root window
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

work_area_set() { # ... and has set the work area from its margins
  xprop -root _NET_WORKAREA | grep -q '_NET_WORKAREA(CARDINAL) = 0, 0, '"$1"', '"$2"
}

status=0
for screen in 1280x800 1280x1024; do
  width=${screen%x*}
  height=${screen#*x}
  # -displayfd: the server picks a free display and writes its number once it accepts clients.
  Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for "Xvfb start" test -s "$work/display" || { cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox --config-file "$work/rc.xml" --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for "openbox start" wm_running || { cat "$work/openbox.log" >&2; exit 1; }
  wait_for "openbox work area" work_area_set "$width" "$((height - 40))" || { xprop -root _NET_WORKAREA >&2; exit 1; }
  echo "xcheck: $screen on $DISPLAY with openbox"
  VTL_TEST_ON_DISPLAY=1 QT_QPA_PLATFORM=xcb "$PROGRAM" --gtest_filter='LayoutCheckTest.*' --gtest_brief=1 || status=1
  stop
  : >"$work/display"
done
exit $status
