#!/usr/bin/env bash
# Builds the .deb from the build tree, unpacks it into a scratch root (no change to the
# system), checks the installed files, and runs the installed orvlauncher-cli with a home of
# its own: being in a "bin" folder, it must use the data-home run folder.
# Usage: package_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work/out" "$work/root" "$work/home"

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack did not build the package"; }
deb=$(find "$work/out" -maxdepth 1 -name 'orvlauncher_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no orvlauncher_*.deb in $work/out"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libcurl4 libstdc++6; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
done

dpkg -x "$deb" "$work/root"
for f in usr/bin/orvlauncher-cli \
         usr/share/applications/orvlauncher.desktop \
         usr/share/icons/hicolor/scalable/apps/orvlauncher.svg \
         usr/share/icons/hicolor/16x16/apps/orvlauncher.png \
         usr/share/icons/hicolor/48x48/apps/orvlauncher.png \
         usr/share/icons/hicolor/256x256/apps/orvlauncher.png \
         usr/share/man/man1/orvlauncher-cli.1 \
         usr/share/orvlauncher/orv-launch-stub.jar \
         usr/share/bash-completion/completions/orvlauncher-cli; do
    [ -f "$work/root/$f" ] || fail "missing $f"
done
head -c 8 "$work/root/usr/share/icons/hicolor/48x48/apps/orvlauncher.png" | grep -q PNG ||
    fail "the 48x48 icon is not a PNG"

cli() {
    env -u ORVLAUNCHER_DIR -u XDG_DATA_HOME HOME="$work/home" \
        timeout 60 "$work/root/usr/bin/orvlauncher-cli" "$@"
}
version=$(cli --version) || fail "--version failed"
[[ $version == "orvlauncher-cli "* ]] || fail "--version printed '$version'"

run="$work/home/.local/share/orvlauncher"
[ "$(cli where)" = "$run" ] || fail "where printed '$(cli where)', not $run"
[ -z "$(cli list)" ] || fail "list printed something for a fresh run folder"
[ -d "$run" ] || fail "list did not make the run folder $run"

# A version placed in the XDG run folder is listed, here with XDG_DATA_HOME set.
xdg="$work/xdg"
mkdir -p "$xdg/orvlauncher/.minecraft/versions/v1"
echo '{"id":"v1","mainClass":"a.Main"}' >"$xdg/orvlauncher/.minecraft/versions/v1/v1.json"
listed=$(env -u ORVLAUNCHER_DIR HOME="$work/home" XDG_DATA_HOME="$xdg" \
         timeout 60 "$work/root/usr/bin/orvlauncher-cli" list)
[ "$listed" = "v1" ] || fail "list printed '$listed', not v1"
echo "package test passed: $(basename "$deb")"
