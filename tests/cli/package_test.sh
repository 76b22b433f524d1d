#!/usr/bin/env bash
# Builds the .deb from the build tree, unpacks it into a scratch root (no change to the
# system), checks its fields, the installed files, the manual pages (rendered by man-db in the
# POSIX and a UTF-8 locale) and lintian's verdict, and runs the installed programs with a home
# of their own: being in a "bin" folder, orvlauncher-cli must use the data-home run folder.
# Needs dpkg-deb, man-db and lintian (scripts/setup --tests).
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

for tool in man lintian; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup --tests)"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The CJK font draws the Chinese labels; without it every one is a box.
for package in libc6 libcurl4 libstdc++6 fonts-noto-cjk; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package"
done
section=$(dpkg-deb -f "$deb" Section)
[ "$section" = utils ] || fail "Section is '$section', not utils"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\ ]+@[^@\ ]+\>$ ]] || fail "Maintainer '$maintainer' is not 'Name <address>'"
[[ $maintainer != *example.invalid* ]] || fail "Maintainer '$maintainer' is a placeholder"
package_version=$(dpkg-deb -f "$deb" Version)

dpkg -x "$deb" "$work/root"
for f in usr/bin/orvlauncher-cli \
         usr/share/applications/orvlauncher.desktop \
         usr/share/icons/hicolor/scalable/apps/orvlauncher.svg \
         usr/share/icons/hicolor/16x16/apps/orvlauncher.png \
         usr/share/icons/hicolor/48x48/apps/orvlauncher.png \
         usr/share/icons/hicolor/256x256/apps/orvlauncher.png \
         usr/share/man/man1/orvlauncher-cli.1.gz \
         usr/share/orvlauncher/orv-launch-stub.jar \
         usr/share/doc/orvlauncher/copyright \
         usr/share/doc/orvlauncher/changelog.gz \
         usr/share/bash-completion/completions/orvlauncher-cli; do
    [ -f "$work/root/$f" ] || fail "missing $f"
done
head -c 8 "$work/root/usr/share/icons/hicolor/48x48/apps/orvlauncher.png" | grep -q PNG ||
    fail "the 48x48 icon is not a PNG"
uncompressed=$(find "$work/root/usr/share/man" -type f ! -name '*.gz')
[ -z "$uncompressed" ] || fail "manual pages not compressed: $uncompressed"
head -n 1 "$work/root/usr/share/doc/orvlauncher/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
changelog_top=$(zcat "$work/root/usr/share/doc/orvlauncher/changelog.gz" | head -n 1)
[[ $changelog_top == "orvlauncher ($package_version) "* ]] ||
    fail "the changelog starts '$changelog_top', not with version $package_version"

# Every page in both locales, through man-db as a user runs it: no warning from troff, the
# POSIX locale gets pure ASCII (an English stand-in), a UTF-8 locale the Chinese page whole.
# page → a heading of the English stand-in, a Chinese heading, a Chinese sentence of the page,
# a list entry's tag that stands on a line of its own ("_" for a blank)
pages=(
    "orvlauncher SYNOPSIS 运行目录 只显示错误报告窗口 --version"
    "orvlauncher-cli COMMANDS 全局选项 下载该版本缺少的资源文件 assets_版本"
)
[ -f "$work/root/usr/bin/orvlauncher" ] || pages=("${pages[1]}")
for entry in "${pages[@]}"; do
    read -r page english heading sentence tag <<<"$entry"
    tag=${tag//_/ }
    file="$work/root/usr/share/man/man1/$page.1.gz"
    [ -f "$file" ] || fail "missing the manual page of $page"
    LANG=C LC_ALL=C MANWIDTH=80 man -l "$file" >"$work/$page.C" 2>"$work/$page.C.err" ||
        fail "man -l $page.1.gz failed in the POSIX locale"
    [ ! -s "$work/$page.C.err" ] || { cat "$work/$page.C.err" >&2; fail "$page: troff warned in the POSIX locale"; }
    grep -q "^$english" "$work/$page.C" || fail "$page: no $english in the POSIX locale"
    ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$work/$page.C" || fail "$page: non-ASCII output in the POSIX locale"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$work/$page.utf8" 2>"$work/$page.utf8.err" ||
        fail "man -l $page.1.gz failed in C.UTF-8"
    [ ! -s "$work/$page.utf8.err" ] || { cat "$work/$page.utf8.err" >&2; fail "$page: troff warned in C.UTF-8"; }
    grep -q "^$heading" "$work/$page.utf8" || fail "$page: no heading $heading in C.UTF-8"
    grep -qF "$sentence" "$work/$page.utf8" || fail "$page: '$sentence' is not whole in C.UTF-8"
    grep -qx " *$tag" "$work/$page.utf8" || fail "$page: the entry '$tag' runs into its text in C.UTF-8"
done

lintian "$deb" >"$work/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian.log" >&2 || true
! grep -q '^E: ' "$work/lintian.log" || fail "lintian reports errors"

cli() {
    env -u ORVLAUNCHER_DIR -u XDG_DATA_HOME HOME="$work/home" \
        timeout 60 "$work/root/usr/bin/orvlauncher-cli" "$@"
}
version=$(cli --version) || fail "--version failed"
[ "$version" = "orvlauncher-cli $package_version" ] || fail "--version printed '$version', the package is $package_version"
# The windows' program answers --help and --version without a display and opens no window.
gui() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u ORVLAUNCHER_DIR -u XDG_DATA_HOME \
        HOME="$work/home" timeout 60 "$work/root/usr/bin/orvlauncher" "$@"
}
if [ -f "$work/root/usr/bin/orvlauncher" ]; then
    gui_version=$(gui --version) || fail "orvlauncher --version failed"
    [ "$gui_version" = "orvlauncher $package_version" ] || fail "orvlauncher --version printed '$gui_version'"
    gui_help=$(gui --help) || fail "orvlauncher --help failed"
    [[ $gui_help == "用法: orvlauncher "* ]] || fail "orvlauncher --help printed '$gui_help'"
    [[ $gui_help == *"$work/home/.local/share/orvlauncher"* ]] || fail "orvlauncher --help names no data-home run folder"
    ! gui --versions >/dev/null 2>&1 || fail "orvlauncher opened without a display for --versions"
fi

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
