#!/bin/bash
# The bash completion of lirenza-transpose: it offers every long option that --help lists, the
# counts after -n and --semitones, the keys after --to-key, the frets after --capo, the
# notations after --from-notation and --to-notation, and file names, spaces included.
# Usage: completion_test.sh <completion file> <lirenza-transpose>
set -u

completion=$1
program=$2
failures=0

# shellcheck source=/dev/null
source "$completion"

# complete <expected> <word>...: completes the last word of the command line.
complete_words() {
    local expected=$1
    shift
    COMP_WORDS=(lirenza-transpose "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _lirenza_transpose
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' '|')
    if [ "$got" != "$expected" ]; then
        echo "FAIL: lirenza-transpose $*<TAB> gave '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

complete -p lirenza-transpose | grep -q -- '-F _lirenza_transpose' \
    || { echo "FAIL: the completion is not registered for lirenza-transpose"; failures=$((failures + 1)); }

help_options=$("$program" --help | sed -nE 's/^ +(-[a-z], )?(--[a-z-]+).*/\2/p' | LC_ALL=C sort \
    | tr '\n' '|')
COMP_WORDS=(lirenza-transpose --)
COMP_CWORD=1
_lirenza_transpose
offered=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' '|')
if [ -z "$help_options" ] || [ "$offered" != "$help_options" ]; then
    echo "FAIL: --help lists '$help_options' but the completion offers '$offered'"
    failures=$((failures + 1))
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch song.txt "second song.cho" sheet.txt
counts='0|1|10|11|12|2|3|4|5|6|7|8|9|'
frets='0|1|10|11|2|3|4|5|6|7|8|9|'

complete_words '--semitones|--sharps|--sheet|' --s
complete_words '--key-spelling|' --sheet --k
complete_words '--to-key|--to-notation|' --sheet --t
complete_words '--to-notation|' --sheet --to-n
complete_words '--flats|--from-notation|' --f
complete_words '--warn|' --sheet --w
complete_words '--capo|' --sheet --c
complete_words '--decapo|' --sheet --de
complete_words '--decapo|--down|' --d
complete_words "$frets" --sheet --capo ''
complete_words '1|10|11|' --sheet --ca 1
complete_words '1|10|11|' --capo = 1
complete_words '--capo=1|--capo=10|--capo=11|' --sheet --capo=1
complete_words 'song.txt|' --sheet --capo 3 song
complete_words 'G|G#|G#m|Gb|Gbm|Gm|' --sheet --to-key G
complete_words 'Bb|Bbm|' --sheet --to Bb
complete_words 'Hm|' --to-key = Hm
complete_words '--to-key=F|--to-key=F#|--to-key=F#m|--to-key=Fm|' --sheet --to-key=F
complete_words 'song.txt|' --sheet --to-key G --warn song
notations='english|german|latin|nashville|roman|'
complete_words "$notations" --sheet --from-notation ''
complete_words "$notations" --sheet --to-notation ''
complete_words 'nashville|' --sheet --to-n n
complete_words 'german|' --sheet --fr g
complete_words 'latin|' --sheet --from-notation = l
complete_words '--to-notation=roman|' --sheet --to-notation=r
complete_words '--fr=english|' --sheet --fr=e
complete_words 'song.txt|' --sheet --from-notation german song
complete_words 'G|G#|G#m|Gb|Gbm|Gm|' --sheet --to G
complete_words 'Bb|Bbm|' --sheet --to- Bb
complete_words 'F|Fis|' --sheet --from-notation german --to-key F
complete_words 'f|fis|' --sheet --from-notation german --to-key f
complete_words 'B|' --sheet --fr=g --to-key B
complete_words 'Sol|Sol#|Sol#m|Solb|Solm|' --sheet --from-n = LAT --to-key Sol
complete_words 'Bb|Bbm|' --from-notation nashville --sheet --to-key Bb
complete_words "$counts" -n ''
complete_words '1|10|11|12|' -dn 1
complete_words "$counts" --semitones ''
complete_words "$counts" --semitones = ''
complete_words '1|10|11|12|' --sem = 1
complete_words 'second song.cho|' --sheet se
complete_words 'second song.cho|sheet.txt|song.txt|' -n 2 s
complete_words '|' -- --s
complete_words "$(echo 0 1 10 11 12 2 3 4 5 6 7 8 9 | sed 's/[0-9]*/--semitones=&|/g; s/ //g')" --semitones=
complete_words '--semitones=1|--semitones=10|--semitones=11|--semitones=12|' --semitones=1

[ "$failures" -eq 0 ] || exit 1
echo "completion offers the options of --help, the counts and file names"
