#!/usr/bin/env bash
# Shared set-up of ./run, ./test and bench/run: installs the Debian packages that are missing,
# then configures and builds into build/ (or the folder given first).
#   scripts/setup.sh [--target <target>]… [<folder> [<CMake option>…]]
# Without --target everything is built: the program, its folder runtime/ and every test. ./run
# builds only "programm_und_ordner" (the program and its folder), CI's sanitizer run only
# "unit_tests".
# TALV_JOBS (else CMAKE_BUILD_PARALLEL_LEVEL, else one per processor) sets how many build steps
# run at once. TALV_WERROR=ON makes every compiler warning an error (CI sets it); without it the
# build is configured with warnings shown only, so a newer compiler's new warnings never stop ./run.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n libgl-dev libglx-mesa0 libgl1-mesa-dri
  libsqlite3-dev sqlite3 zlib1g-dev
  libtinygltf-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libxcb1-dev
  fonts-dejavu-core fonts-liberation2
  unrtf poppler-utils python3 locales
)

# Installing needs root: sudo where the user is another.
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing

# The German locale: the program runs in it (README), and CI runs the display tests once in it.
german_locale() {
  locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
  echo "Generating the locale de_DE.UTF-8"
  $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
}

german_locale

# ccache keys on paths relative to the checkout, so a fresh clone in another folder (CI) reuses
# what an earlier build compiled; the debug build's working folder is left out of the key too.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

TARGETS=()
while [ "${1:-}" = "--target" ]; do
  [ -n "${2:-}" ] || { echo "setup.sh: --target needs a target name" >&2; exit 2; }
  TARGETS+=(--target "$2")
  shift 2
done

BUILD_DIR="${1:-build}"
shift || true
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALV_WERROR="${TALV_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$BUILD_DIR" --parallel "${TALV_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}" "${TARGETS[@]}"
