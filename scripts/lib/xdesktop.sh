# An installer's desktop on a virtual X server, for the scripts that test windows under X:
# Xvfb, optionally with openbox keeping a 40 px task bar free at the bottom.
#   source scripts/lib/xdesktop.sh
#   xdesktop_start NAME WIDTHxHEIGHT openbox|bare    (exports DISPLAY)
#   xdesktop_stop
# The caller's EXIT trap should call xdesktop_cleanup.

xdesktop_work=$(mktemp -d)
xdesktop_xvfb_pid=""
xdesktop_wm_pid=""
xdesktop_name="x"

xdesktop_stop() {
  [ -n "$xdesktop_wm_pid" ] && kill "$xdesktop_wm_pid" 2>/dev/null && wait "$xdesktop_wm_pid" 2>/dev/null || true
  [ -n "$xdesktop_xvfb_pid" ] && kill "$xdesktop_xvfb_pid" 2>/dev/null && wait "$xdesktop_xvfb_pid" 2>/dev/null || true
  xdesktop_wm_pid=""
  xdesktop_xvfb_pid=""
  : >"$xdesktop_work/display"
}

xdesktop_cleanup() {
  xdesktop_stop
  rm -rf "$xdesktop_work"
}

# openbox's margins keep the task bar's strip free: maximised windows and the work area
# (_NET_WORKAREA, what Qt reports as the screen's available geometry) end above it.
cat >"$xdesktop_work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
</openbox_config>
XML

# Polls a condition until it holds (or a deadline that only guards against a hang).
xdesktop_wait_for() { # description, command...
  local what=$1; shift
  for _ in $(seq 1 600); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "$xdesktop_name: $what did not happen" >&2
  return 1
}

xdesktop_wm_running() { # the window manager announces itself on the root window
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

xdesktop_work_area_set() { # ... and has set the work area from its margins
  xprop -root _NET_WORKAREA | grep -q '_NET_WORKAREA(CARDINAL) = 0, 0, '"$1"', '"$2"
}

xdesktop_start() { # name, screen (WIDTHxHEIGHT), openbox|bare
  xdesktop_name=$1
  local screen=$2 desktop=$3
  local width=${screen%x*} height=${screen#*x}
  : >"$xdesktop_work/display"
  # -displayfd: the server picks a free display and writes its number once it accepts clients.
  Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp >"$xdesktop_work/display" 2>"$xdesktop_work/xvfb.log" &
  xdesktop_xvfb_pid=$!
  xdesktop_wait_for "Xvfb start" test -s "$xdesktop_work/display" || { cat "$xdesktop_work/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$xdesktop_work/display")"
  if [ "$desktop" = openbox ]; then
    openbox --config-file "$xdesktop_work/rc.xml" --sm-disable >"$xdesktop_work/openbox.log" 2>&1 &
    xdesktop_wm_pid=$!
    xdesktop_wait_for "openbox start" xdesktop_wm_running || { cat "$xdesktop_work/openbox.log" >&2; return 1; }
    xdesktop_wait_for "openbox work area" xdesktop_work_area_set "$width" "$((height - 40))" ||
      { xprop -root _NET_WORKAREA >&2; return 1; }
  fi
}
