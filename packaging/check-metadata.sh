#!/bin/sh
# Checks the desktop entry, the AppStream metainfo and the manual pages, and that the manual
# page of lirenza-transpose names the same options with the same meaning as its --help.
# Usage: check-metadata.sh <packaging source dir> <packaging build dir> <lirenza-transpose> <id>
set -eu

src=$1
bin=$2
transpose=$3
id=$4

. "$(dirname "$0")/check-common.sh"
require_tools desktop-file-validate appstreamcli groff

desktop-file-validate "$src/$id.desktop" || fail "desktop-file-validate rejects $id.desktop"
appstreamcli validate --no-net "$bin/$id.metainfo.xml" \
    || fail "appstreamcli rejects $id.metainfo.xml"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for page in lirenza.1 lirenza-transpose.1; do
    groff -man -ww -z "$bin/$page" 2>"$work/warnings"
    [ -s "$work/warnings" ] && fail "groff warns about $page: $(cat "$work/warnings")"
done

# One "tag|description" line per option: the help text's two-column list and the man page's
# OPTIONS section rendered without line wrapping.
"$transpose" --help >"$work/help"
awk '/^  +-/ {
        sub(/^ +/, ""); tag = $0; sub(/  .*/, "", tag)
        text = $0; sub(/^[^ ]*( [^ ]+)*  +/, "", text)
        print tag "|" text }' "$work/help" | sort >"$work/help-options"

groff -man -Tascii -P-cbou -rLL=300n "$bin/lirenza-transpose.1" >"$work/page"
awk '/^[A-Z]/ { section = $0; next }
     section != "OPTIONS" { next }
     /^       -/ {
        if (tag != "") print tag "|" text
        sub(/^ +/, ""); tag = $0; sub(/  .*/, "", tag)
        text = (index($0, "  ") ? $0 : ""); sub(/^[^ ]*( [^ ]+)*  +/, "", text); next }
     /^              / { sub(/^ +/, ""); text = $0; next }
     END { if (tag != "") print tag "|" text }' "$work/page" | sort >"$work/page-options"

cut -d'|' -f1 "$work/help-options" >"$work/help-tags"
cut -d'|' -f1 "$work/page-options" | grep -vx -- '--' >"$work/page-tags" || true
if ! cmp -s "$work/help-tags" "$work/page-tags"; then
    fail "the options of --help and of the man page differ (< help, > man page):"
    diff "$work/help-tags" "$work/page-tags" || true
fi

while IFS='|' read -r tag text; do
    described=$(grep -F -- "$tag|" "$work/page-options" | head -n 1 | cut -d'|' -f2-)
    [ -n "$described" ] || continue
    first=$(printf '%s' "$text" | cut -c1 | tr '[:lower:]' '[:upper:]')
    expected="$first$(printf '%s' "$text" | cut -c2-)"
    case "$described" in
    "$expected"*) ;;
    *) fail "'$tag': help says '$text', the man page says '$described'" ;;
    esac
done <"$work/help-options"

# The exit statuses that the help's "Exit status:" paragraph names, over all its lines.
help_codes=$(sed -n '/^Exit status: /,/^$/p' "$work/help" | tr '\n' ' ' | sed 's/^Exit status: //' \
    | grep -oE '(^|, )[0-9]+' | tr -dc '0-9\n' | tr '\n' ' ')
page_codes=$(awk '/^[A-Z]/ { section = $0; next }
    section == "EXIT STATUS" && /^       [0-9]/ { print $1 }' "$work/page" | tr '\n' ' ')
[ "$help_codes" = "$page_codes" ] \
    || fail "exit statuses differ: help '$help_codes', man page '$page_codes'"

synopsis=$(sed -n 's/^Usage: //p' "$work/help")
grep -qF -- "$synopsis" "$work/page" || fail "the man page lacks the synopsis '$synopsis'"

# SEE ALSO names the other page and nothing else: examples belong under EXAMPLES.
see_also=$(awk '/^[A-Z]/ { section = $0; next } section == "SEE ALSO" && NF' "$work/page" \
    | sed 's/^ *//' | tr -s ' ')
[ "$see_also" = "lirenza(1)" ] || fail "SEE ALSO holds more than lirenza(1): $see_also"

finish "desktop entry, metainfo and manual pages are valid; man page and --help agree"
