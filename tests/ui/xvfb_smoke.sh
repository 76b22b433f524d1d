#!/bin/sh
# The UI smoke test on a real X server: the launch from the start button with a game that has a
# window, whose title the launcher sets through _NET_WM_PID. Skipped (77) without xvfb-run.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: smoke test skipped"
  exit 77
fi
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1024x768x24" "$1" \
  --gtest_filter='StartButton.XvfbSmoke*' --gtest_also_run_disabled_tests
