#!/bin/sh
# Builds the Debian package from the build tree and checks it without installing it: the exact
# file list, owners and modes, the control fields, stripped binaries that run from the unpacked
# tree, a desktop entry that points at them, no lintian errors and, for a hardened build, no
# hardening tags.
# Usage: check-package.sh <CPackConfig.cmake> <output dir> <application id> hardened|unhardened
set -eu

config=$1
out=$2
id=$3
hardening=$4

. "$(dirname "$0")/check-common.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps lintian file

rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$config" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
set -- "$out"/lirenza_*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "FAIL: expected one lirenza_*.deb in $out, found: $*"
    exit 1
fi
deb=$1
echo "package: $deb"

# Every file and its mode; directories must all be drwxr-xr-x and owned by root.
dpkg-deb -c "$deb" >"$out/contents"
awk '$2 != "root/root" { print "FAIL: not owned by root: " $6 }
     /^d/ && $1 != "drwxr-xr-x" { print "FAIL: directory mode " $1 ": " $6 }' \
    "$out/contents" >"$out/owner-problems"
if [ -s "$out/owner-problems" ]; then
    cat "$out/owner-problems"
    fail "wrong owners or directory modes"
fi
awk '!/^d/ { print $1, $6 }' "$out/contents" | sort >"$out/files"

icons=/usr/share/icons/hicolor
{
    echo "-rwxr-xr-x ./usr/bin/lirenza"
    echo "-rwxr-xr-x ./usr/bin/lirenza-transpose"
    echo "-rw-r--r-- ./usr/share/applications/$id.desktop"
    echo "-rw-r--r-- ./usr/share/metainfo/$id.metainfo.xml"
    for size in 16 24 32 48 64 128 256; do
        echo "-rw-r--r-- .$icons/${size}x$size/apps/$id.png"
    done
    echo "-rw-r--r-- .$icons/scalable/apps/$id.svg"
    echo "-rw-r--r-- ./usr/share/man/man1/lirenza.1.gz"
    echo "-rw-r--r-- ./usr/share/man/man1/lirenza-transpose.1.gz"
    echo "-rw-r--r-- ./usr/share/bash-completion/completions/lirenza-transpose"
    echo "-rw-r--r-- ./usr/share/doc/lirenza/copyright"
    echo "-rw-r--r-- ./usr/share/doc/lirenza/changelog.gz"
} | sort >"$out/expected-files"
if ! cmp -s "$out/expected-files" "$out/files"; then
    fail "the package's files differ from the expected ones (< expected, > package):"
    diff "$out/expected-files" "$out/files" || true
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lirenza ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = sound ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Version)" ] || fail "no Version"
depends=$(field Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-liberation \
    qt6-translations-l10n; do
    case ", $depends," in
    *", $package "* | *", $package,"*) ;;
    *) fail "Depends lacks $package" ;;
    esac
done

# The unpacked tree holds no resource files, so what runs here runs from its own binary.
root=$out/root
dpkg-deb -x "$deb" "$root"
for program in lirenza lirenza-transpose; do
    file -L "$root/usr/bin/$program" | grep -q ", stripped" || fail "$program is not stripped"
done
result=$(printf 'Am  F  C  G' | "$root/usr/bin/lirenza-transpose" -n 2)
[ "$result" = "Bm  G  D  A" ] || fail "the packaged lirenza-transpose printed '$result'"
status=0
timeout 3 "$root/usr/bin/lirenza" >"$out/lirenza.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    cat "$out/lirenza.log"
    fail "the packaged lirenza ended with status $status instead of running"
fi

desktop=$root/usr/share/applications/$id.desktop
if [ -f "$desktop" ]; then
    exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$root/usr/bin/$exec_command" ] \
        || fail "the desktop entry runs '$exec_command', which is not in usr/bin"
    [ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the desktop entry's icon is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
        "$root/usr/share/metainfo/$id.metainfo.xml" \
        || fail "the metainfo does not launch $id.desktop"
fi

# Every level, so that the informational hardening tags show too.
status=0
lintian --fail-on error --display-level '>=pedantic' --tag-display-limit 0 "$deb" \
    >"$out/lintian.log" 2>&1 || status=$?
cat "$out/lintian.log"
[ "$status" -eq 0 ] || fail "lintian reports errors"
if [ "$hardening" = hardened ] && grep -Eq '^[EWIPX]: [^ ]+: hardening-' "$out/lintian.log"; then
    fail "lintian finds the programs not hardened: $(grep -oE '^[EWIPX]: [^ ]+: hardening-[a-z-]*' "$out/lintian.log" \
        | sort -u | tr -d '\n')"
fi

finish "package contents, control fields and lintian are in order"
