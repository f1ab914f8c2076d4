#!/bin/sh
# Builds the Debian package a second time, from a copy of the source tree at another place and
# with other file times, and checks that it is the package of the build tree byte for byte.
# The copy and its build stay in the work folder, so that a later run rebuilds what changed.
# Usage: check-reproducible.sh <source dir> <build dir> <work dir> <source date epoch>
#            <generator> <cmake settings...>
set -eu

src=$1
build=$2
out=$3
epoch=$4
generator=$5
shift 5

. "$(dirname "$0")/check-common.sh"
require_tools cpack dpkg-deb cmp

if [ -z "$epoch" ]; then
    echo "SKIP: no time of the last commit (not a git checkout) and no SOURCE_DATE_EPOCH"
    exit 77
fi

# The copy's build folder lies where the build tree lies from its source, inside it when it
# is there, as in two clones that each run make package.
copy=$out/source
copy_build=$out/build
relative=$(realpath --relative-to="$src" "$build")
case "$relative" in
..*) ;;
*) copy_build=$copy/$relative ;;
esac
mkdir -p "$copy"

# The source files: what git tracks or would track, else everything but build folders.
if git -C "$src" rev-parse --show-toplevel >/dev/null 2>&1; then
    git -C "$src" ls-files --cached --others --exclude-standard
else
    (cd "$src" && find . -path './build*' -prune -o -path ./.git -prune -o -type f -print)
fi | sed 's|^\./||' | sort >"$out/source-files"
(cd "$copy" && find . -path "./$relative" -prune -o -type f -print) | sed 's|^\./||' | sort \
    >"$out/copy-files"
comm -13 "$out/source-files" "$out/copy-files" | while IFS= read -r file; do
    rm -f "$copy/$file"
done
while IFS= read -r file; do
    [ -f "$src/$file" ] || continue
    if ! cmp -s "$src/$file" "$copy/$file"; then
        mkdir -p "$(dirname "$copy/$file")"
        cp "$src/$file" "$copy/$file"
    fi
done <"$out/source-files"

# The copy has no git history: it takes the build tree's commit time from the environment.
if ! SOURCE_DATE_EPOCH=$epoch cmake -S "$copy" -B "$copy_build" -G "$generator" \
    --log-level=WARNING -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "$@" \
    >"$out/configure.log" 2>&1; then
    cat "$out/configure.log"
    echo "FAIL: the copy does not configure"
    exit 1
fi
for tree in "$build" "$copy_build"; do
    if ! cmake --build "$tree" --target package_contents >"$out/build.log" 2>&1; then
        cat "$out/build.log"
        echo "FAIL: $tree does not build"
        exit 1
    fi
done

for side in a b; do
    rm -rf "${out:?}/$side"
done
cpack --config "$build/CPackConfig.cmake" -B "$out/a" >"$out/cpack-a.log" 2>&1 \
    || { cat "$out/cpack-a.log"; echo "FAIL: cpack failed in $build"; exit 1; }
cpack --config "$copy_build/CPackConfig.cmake" -B "$out/b" >"$out/cpack-b.log" 2>&1 \
    || { cat "$out/cpack-b.log"; echo "FAIL: cpack failed in $copy_build"; exit 1; }
a=$(ls "$out"/a/lirenza_*.deb)
b=$(ls "$out"/b/lirenza_*.deb)
echo "packages: $a $b"

if ! cmp "$a" "$b"; then
    dpkg-deb -c "$a" >"$out/a.contents"
    dpkg-deb -c "$b" >"$out/b.contents"
    diff "$out/a.contents" "$out/b.contents" || true
    for side in a b; do
        dpkg-deb -R "$out/$side"/lirenza_*.deb "$out/$side/tree"
    done
    diff -r "$out/a/tree" "$out/b/tree" || true
    fail "the two packages differ"
fi

finish "two builds of the same sources give the same package: $(sha256sum <"$a" | cut -c1-16)"
