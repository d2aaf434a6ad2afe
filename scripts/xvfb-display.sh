# xvfb-display.sh, sourced by the scripts that drive the tool on a display of their own
# (display-soak.sh, display-idle.sh): start_xvfb WORK NAME starts an Xvfb server (1280 x 1024, no
# window manager) on the display number it picks, its pid in xvfb_pid and its log in WORK/xvfb.log,
# and exports DISPLAY; it exits with status 2, naming the script NAME, when the server does not start.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1/display" 2>"$1/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || { echo "$2: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=":$(head -n 1 "$1/display")"
}
