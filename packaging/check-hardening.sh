#!/bin/sh
# Checks that the built programs carry the hardening of Debian's own packages: a position-
# independent executable, relocations resolved at start-up and then read-only (BIND_NOW,
# GNU_RELRO), the stack protector and fortified libc calls.
# Usage: check-hardening.sh <program>...
set -eu

. "$(dirname "$0")/check-common.sh"
require_tools readelf

for program in "$@"; do
    name=$(basename "$program")
    readelf -hW "$program" | grep -Eq 'Type: +DYN' || fail "$name is not position-independent"
    dynamic=$(readelf -dW "$program")
    echo "$dynamic" | grep -Eq '\(FLAGS_1\).* PIE' || fail "$name is not marked PIE"
    echo "$dynamic" | grep -Eq '\(FLAGS\).* BIND_NOW' || fail "$name lacks BIND_NOW"
    readelf -lW "$program" | grep -q GNU_RELRO || fail "$name lacks GNU_RELRO"
    symbols=$(readelf --dyn-syms -W "$program")
    echo "$symbols" | grep -q ' __stack_chk_fail' || fail "$name has no stack protector"
    fortified=$(echo "$symbols" | grep -oE ' __[a-z0-9_]+_chk' | grep -v __stack_chk_fail \
        | sort -u | tr -d ' ' | tr '\n' ' ')
    [ -n "$fortified" ] || fail "$name calls no fortified libc function"
    echo "$name: PIE, BIND_NOW, GNU_RELRO, stack protector, fortified: $fortified"
done

finish "the programs are hardened"
