#!/usr/bin/env bash
# Shared set-up of ./run, ./test and ./bench: installs the Debian packages that are missing,
# then configures and builds into build/ (or the folder given as $1) and lays out build/runtime/.
# Extra CMake options may follow the folder.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n libgl-dev libglx-mesa0 libgl1-mesa-dri
  libsqlite3-dev sqlite3
  libtinygltf-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  fonts-dejavu-core
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing

BUILD_DIR="${1:-build}"
shift || true
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
# TALV_TARGET narrows the build to one target (CI's sanitizer run builds only "unit_tests").
cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${TALV_TARGET:+--target "$TALV_TARGET"}
