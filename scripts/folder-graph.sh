#!/usr/bin/env bash
# Prints which folders of src/ include which (`#include "folder/…"`), top floor first, and fails
# when a folder includes another that includes it back, directly or through others. The
# argument names another checkout to look at.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}/src"

declare -A uses
folders=()
for dir in */; do
  folder=${dir%/}
  folders+=("$folder")
  uses[$folder]=$(grep -rhoE '^#include "[a-z_]+/' "$folder" | sed -E 's/#include "//; s#/##' |
    sort -u | grep -vx "$folder" | tr '\n' ' ' || true)
done

# tsort reports a loop on standard error; any loop is a circle of folders.
pairs=$(for folder in "${folders[@]}"; do
  echo "$folder $folder"
  for used in ${uses[$folder]}; do echo "$folder $used"; done
done)
if ! tsort <<<"$pairs" >/dev/null 2>"${TMPDIR:-/tmp}/folder-graph.$$"; then
  cat "${TMPDIR:-/tmp}/folder-graph.$$" >&2
  rm -f "${TMPDIR:-/tmp}/folder-graph.$$"
  echo "src/ has folders that include each other in a circle" >&2
  exit 1
fi
rm -f "${TMPDIR:-/tmp}/folder-graph.$$"

# A folder's floor is one above the highest floor it includes.
declare -A floor
changed=1
for folder in "${folders[@]}"; do floor[$folder]=0; done
while ((changed)); do
  changed=0
  for folder in "${folders[@]}"; do
    for used in ${uses[$folder]}; do
      [[ -v "floor[$used]" ]] || continue
      if ((floor[$folder] <= floor[$used])); then
        floor[$folder]=$((floor[$used] + 1))
        changed=1
      fi
    done
  done
done
for folder in "${folders[@]}"; do
  echo "${floor[$folder]} $folder -> ${uses[$folder]:-(nothing)}"
done | sort -k1,1nr -k2,2 | sed -E 's/^[0-9]+ //'
