#!/usr/bin/env bash
# Renews the reference pictures in tests/fixtures/referenzbilder/ after an intended change of the
# drawing: builds the test programs that draw them and runs those tests once with
# TALV_REFERENZBILDER_ERNEUERN=1, which writes each picture as the new reference. Look at the
# changed pictures (git diff --stat tests/fixtures/referenzbilder) before committing them.
#
#   scripts/referenzbilder_erneuern.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
# Program, then the tests in it that compare with a reference picture.
tests=(
  "guitest_ui_main Vorlagenfenster.DemoConservatoriesAreDrawnAsTheirReferencePictures:Demoeinrichtung.TheDemoConservatoryIsFurnishedFromEveryCategory:MusterangebotImHauptfenster.*"
  "guitest_ui_windowdialogs FensterAufbauenBild.ZweiflueglerMitOberlichternInDerFeldaufteilung"
)
programme=()
for t in "${tests[@]}"; do programme+=("${t%% *}"); done
cmake --build "$build" -j4 --target "${programme[@]}"
for t in "${tests[@]}"; do
  TALV_REFERENZBILDER_ERNEUERN=1 TALV_SOURCE_DIR="$PWD" LIBGL_ALWAYS_SOFTWARE=1 scripts/eigener_xserver.sh 1920x1080x24 "$build/${t%% *}" --gtest_filter="${t#* }"
done
git status --short tests/fixtures/referenzbilder
