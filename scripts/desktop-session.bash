# Sourced by the package checks: a private X display and a start-and-close of the
# desktop program on it.

# Starts Xvfb on a display number that the server picks itself (-displayfd), so that
# it never takes one that another X server on this machine holds. Sets xvfb_display
# and xvfb_pid; stop_xvfb ends it.
start_xvfb() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  # The server writes the number and a newline once it accepts clients.
  for _ in $(seq 100); do
    grep -qx '[0-9]\+' "$number_file" && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb did not start" >&2
      rm -f "$number_file"
      return 1
    fi
    sleep 0.1
  done
  if ! grep -qx '[0-9]\+' "$number_file"; then
    echo "Xvfb gave no display number" >&2
    rm -f "$number_file"
    return 1
  fi
  xvfb_display=":$(cat "$number_file")"
  rm -f "$number_file"
}

stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

# Runs COMMAND... (the desktop program, perhaps behind setpriv and env) on the Xvfb
# display until its window is mapped, then closes it with Ctrl+Q as a person would.
# Fails when the window never shows or does not close.
start_and_close_window() {
  local app_pid window
  DISPLAY="$xvfb_display" QT_QPA_PLATFORM=xcb "$@" &
  app_pid=$!
  if ! window=$(DISPLAY="$xvfb_display" timeout 30 xdotool search --sync --onlyvisible \
    --name 'Vellamund V2' | head -n 1) || [ -z "$window" ]; then
    echo "the program's window did not show" >&2
    kill "$app_pid" 2>/dev/null || true
    return 1
  fi
  echo "window $window mapped"
  DISPLAY="$xvfb_display" xdotool windowfocus --sync "$window"
  DISPLAY="$xvfb_display" xdotool key ctrl+q || true
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "the program did not close on Ctrl+Q" >&2
    kill "$app_pid" 2>/dev/null || true
    return 1
  fi
  wait "$app_pid" || true
  echo "closed with Ctrl+Q"
}
