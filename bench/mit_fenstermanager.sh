#!/usr/bin/env bash
# Inside an X server (DISPLAY set): starts a window manager (TALV_FENSTERMANAGER, default
# openbox; "" for none), then the program, and pings the program's main window from outside every
# 5 ms (bench/fensterping.c) into the file TALV_PINGDATEI where one is named:
#   DISPLAY=:n bench/mit_fenstermanager.sh <fensterping> <program> [argument ...]
# Ends with the program, with its exit status. For bench/programmdruck.sh; not part of ./test.
set -u
ping=$1
shift
wm=${TALV_FENSTERMANAGER-openbox}
wmpid=
if [ -n "$wm" ]; then
  "$wm" >/dev/null 2>&1 &
  wmpid=$!
  # The manager is up once it names itself on the root window.
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi
"$@" &
programm=$!
pingpid=
if [ -n "${TALV_PINGDATEI:-}" ]; then
  "$ping" "$programm" 5 >"$TALV_PINGDATEI" 2>>"$TALV_PINGDATEI.err" &
  pingpid=$!
fi
wait "$programm"
rc=$?
[ -n "$pingpid" ] && wait "$pingpid" 2>/dev/null
[ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
exit $rc
