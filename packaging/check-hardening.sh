#!/bin/sh
# Checks that the built programs carry the hardening of Debian's own packages: a position-
# independent executable, relocations resolved at start-up and then read-only (BIND_NOW,
# GNU_RELRO), the stack protector, fortified libc calls, and, where the programs carry their
# debugging information, every C++ unit compiled with the stack protector, stack clash
# protection and (on x86-64) control-flow protection.
# Usage: check-hardening.sh <program>...
set -eu

. "$(dirname "$0")/check-common.sh"
require_tools readelf

case "$(uname -m)" in
x86_64) compiled_with="-fstack-protector-strong -fstack-clash-protection -fcf-protection=full" ;;
*) compiled_with="-fstack-protector-strong -fstack-clash-protection" ;;
esac

for program in "$@"; do
    name=$(basename "$program")
    readelf -hW "$program" | grep -Eq 'Type: +DYN' || fail "$name is not position-independent"
    dynamic=$(readelf -dW "$program")
    echo "$dynamic" | grep -Eq '\(FLAGS_1\).* PIE' || fail "$name is not marked PIE"
    echo "$dynamic" | grep -Eq '\(FLAGS\).* BIND_NOW' || fail "$name lacks BIND_NOW"
    readelf -lW "$program" | grep -q GNU_RELRO || fail "$name lacks GNU_RELRO"
    symbols=$(readelf --dyn-syms -W "$program")
    echo "$symbols" | grep -q ' __stack_chk_fail' || fail "$name has no stack protector"
    fortified=$(echo "$symbols" | grep -oE ' __[a-z0-9_]+_chk(@| |$)' | tr -d ' @' \
        | grep -vx __stack_chk | sort -u | tr '\n' ' ')
    [ -n "$fortified" ] || fail "$name calls no fortified libc function"

    producers=$(readelf --debug-dump=info "$program" 2>/dev/null \
        | sed -n 's/.*DW_AT_producer *:.*: \(GNU C++.*\)/\1/p' | sort -u)
    if [ -n "$producers" ]; then
        for flag in $compiled_with; do
            echo "$producers" | grep -v -- "$flag" | grep -q . \
                && fail "$name has C++ units compiled without $flag"
        done
    fi
    echo "$name checked; fortified calls: ${fortified:-none}"
done

finish "the programs are hardened"
