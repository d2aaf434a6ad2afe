#!/usr/bin/env bash
# Compares the installed Thai faces as the stand-in for Thai in the forms' fonts: for each face, a
# copy of the project's font configuration whose Thai fallback is that face (with the Noto Thai UI
# faces of fonts-noto-ui-core made visible), and thai_marks run under it.  Each face draws its bold
# from its own bold file.
#
#   thai_faces.sh <thai_marks program> [--pictures] [face ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
conf=$here/../../../platform/gdi/fonts/fonts.conf
program=$1
shift
options=()
if [[ ${1:-} == --pictures ]]; then
  options=(--pictures)
  shift
fi
faces=("$@")
if ((${#faces[@]} == 0)); then
  faces=("Noto Looped Thai UI" "Noto Sans Thai UI" Loma Waree Garuda Umpush "Tlwg Typo" Sawasdee Kinnari Norasi
         Laksaman Purisa)
fi
noto=/usr/share/fonts/truetype/noto
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for face in "${faces[@]}"; do
  sed -e "s|^    <acceptfont>|&\n      <glob>$noto/Noto*ThaiUI-*.ttf</glob>|" \
      -e "s|<string>Noto Looped Thai UI</string><string>DejaVu Sans</string>|<string>$face</string><string>DejaVu Sans</string>|" \
      "$conf" >"$work/fonts.conf"
  echo "== $face"
  PR_FONTS_CONF=$work/fonts.conf "$program" "${options[@]}"
done
