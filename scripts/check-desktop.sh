#!/usr/bin/env bash
# Checks what Kelim installs for the desktop with Debian's own tools: installs into a
# temporary prefix, validates the desktop entry, the AppStream metadata and the MIME
# package, asks xdg-mime what a saved picture is, renders the manual pages, then builds
# the Debian package, lists it and runs lintian on it. Exits non-zero on the first failure.
#   KELIM_BUILD_DIR   build tree (default: build); built with the editor (KELIM_GUI on)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KELIM_BUILD_DIR:-build}
app_id=io.github.kelim.Kelim
tools=(desktop-file-utils appstream libxml2-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
       lintian man-db)

# shellcheck source=install-missing.sh
. scripts/install-missing.sh
install_missing "${tools[@]}"

# Builds what is missing and the package.
KELIM_BUILD_DIR=$build bash scripts/dev.sh package

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0

step() { printf '\n== %s\n' "$*"; }
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
# Runs a validator; it passes when it exits 0 and, with "quiet", also prints nothing.
validate() {
    local quiet=$1 name=$2 output status=0
    shift 2
    output=$("$@" 2>&1) || status=$?
    [ -z "$output" ] || printf '%s\n' "$output"
    if [ "$status" -ne 0 ]; then
        fail "$name (exit status $status)"
    elif [ "$quiet" = quiet ] && [ -n "$output" ]; then
        fail "$name printed messages"
    else
        echo "ok: $name"
    fi
}

step "cmake --install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
# The image module goes to the library folder the build was configured with.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
expected=(
    bin/kelim bin/kelim-convert "${libdir:-lib}/kelim/modules/kelim-image.so"
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    share/mime/packages/kelim.xml
    "share/icons/hicolor/scalable/apps/$app_id.svg"
    share/icons/hicolor/scalable/mimetypes/application-x-kelim.svg
    share/man/man1/kelim.1.gz share/man/man1/kelim-convert.1.gz
    share/doc/kelim/copyright share/doc/kelim/changelog.gz
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"
               "share/icons/hicolor/${size}x$size/mimetypes/application-x-kelim.png")
done
for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
echo "ok: ${#expected[@]} files installed"

step "desktop-file-validate"
validate quiet desktop-file-validate desktop-file-validate "$prefix/share/applications/$app_id.desktop"

step "appstreamcli validate --no-net"
validate any appstreamcli appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"

step "xmllint"
# Debian's shared-mime-info ships no schema for its packages; then well-formedness is what is left.
mime_schema=$(dpkg -L shared-mime-info 2>/dev/null | grep -E '\.(rng|xsd)$' | head -n 1 || true)
case "$mime_schema" in
*.rng) validate any "xmllint (RELAX NG)" xmllint --noout --relaxng "$mime_schema" "$prefix/share/mime/packages/kelim.xml" ;;
*.xsd) validate any "xmllint (XML Schema)" xmllint --noout --schema "$mime_schema" "$prefix/share/mime/packages/kelim.xml" ;;
*) validate quiet "xmllint (well-formed)" xmllint --noout "$prefix/share/mime/packages/kelim.xml" ;;
esac
validate quiet "xmllint metainfo (well-formed)" xmllint --noout "$prefix/share/metainfo/$app_id.metainfo.xml"

step "file type and association"
validate quiet update-mime-database \
    env XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime"
validate quiet update-desktop-database update-desktop-database "$prefix/share/applications"
# A picture as kelim-convert saves it: 3 x 2 cells.
printf 'kelim\0\003\002\000\001\002\003\004\005' > "$work/source.kel"
"$prefix/bin/kelim-convert" --to kel -o "$work/saved.kel" "$work/source.kel"
cp "$work/saved.kel" "$work/saved"
printf 'kelim is a picture editor\n' > "$work/notes"
# Only the temporary prefix is known, and no desktop environment, so xdg-mime asks
# shared-mime-info's own database through File::MimeInfo.
query() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
        XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share" XDG_CONFIG_HOME="$work/config" \
        XDG_CONFIG_DIRS="$work/config" xdg-mime query "$@"
}
expect() {
    local want=$1 got
    shift
    got=$(query "$@" 2>&1) || true
    echo "xdg-mime query $1 ${2#"$work"/}: $got"
    [ "$got" = "$want" ] || fail "xdg-mime query $* gave '$got', not '$want'"
}
expect application/x-kelim filetype "$work/saved.kel"
expect application/x-kelim filetype "$work/saved"
expect "$app_id.desktop" default application/x-kelim
got=$(query filetype "$work/notes" 2>&1) || true
echo "xdg-mime query filetype notes: $got"
[ "$got" != application/x-kelim ] || fail "text that starts with 'kelim' but has no zero byte is taken for a picture"

step "the installed converter reads an image"
# The image module is found from the installed program's folder.
validate any "kelim-convert of a PNG icon" \
    "$prefix/bin/kelim-convert" --to kel -o "$work/icon.kel" data/icons/kelim-16.png
[ "$(head -c 8 "$work/icon.kel" | od -An -tu1 | tr -s ' ')" = " 107 101 108 105 109 0 16 16" ] ||
    fail "the installed converter did not make a 16 x 16 picture of the icon"

step "man -l"
render() { MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$1" > /dev/null; }
for page in kelim kelim-convert; do
    validate quiet "man --warnings -l $page.1.gz" render "$prefix/share/man/man1/$page.1.gz"
    found=$(MANPATH="$prefix/share/man" man -w "$page" 2>&1) || true
    [ "$found" = "$prefix/share/man/man1/$page.1.gz" ] || fail "man -w $page gave '$found'"
done

step "the installed editor starts"
validate any "kelim on the offscreen platform" \
    timeout 60 env QT_QPA_PLATFORM=offscreen KELIM_QUIT_AFTER_FIRST_FRAME=1 "$prefix/bin/kelim"

step "Debian package"
debs=("$build"/kelim_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { fail "no package in $build"; exit 1; }
dpkg-deb --field "$deb"
dpkg-deb --contents "$deb" | awk '{print $1, $2, $NF}'
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for f in "${expected[@]}"; do
    grep -qxF "./usr/$f" <<<"$contents" || fail "not in the package: /usr/$f"
done
for field in Section:graphics Package:kelim; do
    [ "$(dpkg-deb --field "$deb" "${field%%:*}")" = "${field#*:}" ] || fail "package field ${field%%:*}"
done
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries"
# The version is written in several files; all must follow the project's version.
version=$(dpkg-deb --field "$deb" Version)
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo's releases lack $version"
zcat "$prefix/share/doc/kelim/changelog.gz" | head -n 1 | grep -qF "kelim ($version)" ||
    fail "the changelog does not start with $version"
for page in kelim kelim-convert; do
    zcat "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH .*\"Kelim $version\"" ||
        fail "$page(1) is not for version $version"
done
echo "ok: version $version throughout"

step "lintian"
# Errors fail; warnings and notes are shown. lintian notes that it runs as root in CI.
validate any lintian lintian --fail-on error --display-info "$deb"

echo
if [ "$failures" -gt 0 ]; then
    echo "check-desktop: $failures check(s) failed" >&2
    exit 1
fi
echo "check-desktop: all checks passed"
