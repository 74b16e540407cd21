#!/usr/bin/env bash
# Brings translations/mivaro_en.ts in line with the texts marked in src/: new texts come in
# unfinished, texts no longer in the sources go. Then fills in the English listed in the given
# TSV files (context<TAB>Chinese<TAB>English, as in translations/pending/), if any.
#   bash scripts/update-translations.sh [translations/pending/*.tsv]
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
update() {
  "$lupdate" -silent -no-obsolete -locations none -source-language zh_CN -target-language en_GB \
    -extensions cpp,h,ui src -ts translations/mivaro_en.ts
}

update
if (($# > 0)); then
  python3 scripts/apply-translations.py translations/mivaro_en.ts "$@"
  # lupdate writes the file in its own layout again.
  update
fi
python3 scripts/apply-translations.py --report translations/mivaro_en.ts
