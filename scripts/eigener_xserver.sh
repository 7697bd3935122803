#!/usr/bin/env bash
# Runs a program under a virtual X server of its own (Xvfb):
#
#   scripts/eigener_xserver.sh <width>x<height>x<depth> <program> [argument ...]
#
# The server picks a free display number itself and reports it (-displayfd), so any number of
# these run side by side without two of them taking the same display, which xvfb-run's own
# search (-a) cannot promise when they start at the same moment. The server ends with the
# program; the program's exit status is this script's.
set -u
bildschirm="$1"
shift
ordner="$(mktemp -d)"
# Made before the server starts: its redirection below happens only once the background job runs,
# so the wait would otherwise look for a file not yet there.
: >"$ordner/anzeige"
Xvfb -displayfd 3 -screen 0 "$bildschirm" -nolisten tcp 3>"$ordner/anzeige" 2>"$ordner/xvfb.log" &
server=$!
aufraeumen() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$ordner"
}
trap aufraeumen EXIT
trap "exit 143" TERM INT HUP
# The number is written with a line end once the server accepts connections: the wait ends at a
# whole line that is a whole number.
anzeige=""
for _ in $(seq 1 600); do
  if [ "$(wc -l <"$ordner/anzeige")" -ge 1 ]; then
    read -r anzeige <"$ordner/anzeige" || anzeige=""
    break
  fi
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
case "$anzeige" in
  '' | *[!0-9]*) anzeige="" ;;
esac
if [ -z "$anzeige" ]; then
  echo "Der virtuelle X-Server startete nicht:" >&2
  cat "$ordner/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$anzeige" "$@"
