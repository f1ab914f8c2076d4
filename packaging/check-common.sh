# shellcheck shell=sh
# What both packaging checks share; sourced, not run.

# require_tools <tool...>: skip the check (CTest's SKIP_RETURN_CODE) when a tool is missing.
require_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
            exit 77
        fi
    done
}

# fail <message>: reports one fault and lets the check go on to find the others.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# finish <success message>
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1"
}
