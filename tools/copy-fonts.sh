#!/usr/bin/env bash
# Copies the font the game draws text in into assets/fonts/, with its licence, from
# Debian's fonts-dejavu-core (in ./dev's package list). The copy is committed: the
# game and its package carry their font and need no system font at run time.
set -euo pipefail
cd "$(dirname "$0")/.."
src=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[[ -f $src ]] || { echo "copy-fonts: no $src (apt-get install fonts-dejavu-core)" >&2; exit 1; }
mkdir -p assets/fonts
cp "$src" assets/fonts/DejaVuSans.ttf
cp /usr/share/doc/fonts-dejavu-core/copyright assets/fonts/DejaVuSans.LICENSE
echo "copy-fonts: assets/fonts/DejaVuSans.ttf and its licence"
