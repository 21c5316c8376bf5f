#!/usr/bin/env bash
# The Debian package as a player gets it: made from this build tree, unpacked into a
# temporary root (dpkg-deb -x), the installed game run from there headless and without
# --assets to the menu and photographed (its texts in the font it carries), its desktop
# entry, metainfo, icons and man page checked.
#   install_test.sh BUILD_DIR APP_ID MENU_SCRIPT
set -euo pipefail
build=$1 id=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

# The test tree's binary carries the sanitizers: its dependency scan would take longer than
# the rest of the test and name the sanitizer runtimes; the release package (./dev package)
# runs it. Uncompressed: the package lives only as long as the test.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
    -D CPACK_DEBIAN_COMPRESSION_TYPE=none > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/tiny-clinic_*.deb)
[[ -f ${debs[0]} ]] || fail "no tiny-clinic_*.deb made"
deb=${debs[0]}
[[ $(dpkg-deb -f "$deb" Package) == tiny-clinic ]] || fail "the package is not named tiny-clinic"

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
for f in usr/bin/tiny-clinic usr/share/tiny-clinic/assets/settings.json usr/share/tiny-clinic/assets/scenes/build.json \
    usr/share/tiny-clinic/assets/fonts/DejaVuSans.ttf usr/share/tiny-clinic/assets/fonts/DejaVuSans.LICENSE \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" usr/share/man/man6/tiny-clinic.6.gz; do
    [[ -f $root/$f ]] || fail "the package has no $f"
done
for size in 16 32 48 64 128 256 512; do
    png=$share/icons/hicolor/${size}x$size/apps/$id.png
    [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] || fail "$png is not a $size x $size PNG: $(file -b "$png")"
done
zcat "$share/man/man6/tiny-clinic.6.gz" | sed 's/\\-/-/g' | grep -q -- '--assets' || fail "the man page does not list --assets"

desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the metainfo does not validate"; }

# From a directory with no assets/ in it: only the lookup beside the binary can find them.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$root/usr/bin/tiny-clinic" --headless --offline --data-dir "$work/data" --script "$script" --seconds 60 \
    --clock 2026-12-23T10:00:00+00:00 --seed 7 --trace "$work/trace.jsonl" --screenshot-dir "$work/shots" > "$work/run.log" 2>&1 ||
    { tail -20 "$work/run.log"; fail "the installed game did not run to the menu"; }
grep -q '"ev":"scene".*"name":"Menu"' "$work/trace.jsonl" || fail "the menu scene never loaded"
grep -q '"ev":"value"' "$work/trace.jsonl" || fail "the menu's controller was not live"
[[ $(file -b "$work/shots/menu.png") == "PNG image data"* ]] || fail "the menu was not photographed"
if grep -q '\[error\]' "$work/run.log"; then grep '\[error\]' "$work/run.log" >&2; fail "the run logged errors"; fi
echo "package: $(basename "$deb") installs, runs to the menu and validates"
