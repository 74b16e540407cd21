#!/usr/bin/env bash
# Fails when translations/mivaro_en.ts is not what lupdate makes of the sources (a text added,
# changed or removed without updating it), or when an entry is unfinished, vanished or obsolete.
# Fix with scripts/update-translations.sh and then translate what it lists.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cp translations/mivaro_en.ts "$scratch/mivaro_en.ts"
"$lupdate" -silent -no-obsolete -locations none -source-language zh_CN -target-language en_GB \
  -extensions cpp,h,ui src -ts "$scratch/mivaro_en.ts"
if ! diff -u translations/mivaro_en.ts "$scratch/mivaro_en.ts"; then
  echo "translations/mivaro_en.ts is out of step with the sources: run scripts/update-translations.sh" >&2
  exit 1
fi
if grep -nE 'type="(unfinished|vanished|obsolete)"' translations/mivaro_en.ts; then
  echo "translations/mivaro_en.ts has entries without a finished translation" >&2
  exit 1
fi
