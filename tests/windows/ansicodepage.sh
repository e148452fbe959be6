#!/bin/sh
# The real program under Wine on a Windows whose ANSI code page is not the western one (Wine takes
# it from the locale: ru_RU gives 1251, cs_CZ 1250). The first start writes the activity list so
# that it reads back whole: in the code page when it holds the built-in names' umlauts (FORM
# "ansi"), else in UTF-8 with mark (FORM "utf8mark"); an activity chosen from it comes back in
# brennwerk.ini in the same form. A user's list in the code page, without mark, shows its own
# names: the one chosen lands in brennwerk.ini as the same bytes, and the list stays untouched.
#   ansicodepage.sh WINE64 WINESERVER BRENNWERK.EXE FIRST_START_CP1252.INI LOCALE CODEPAGE FORM
#                   USER_LIST.INI WORK_FOLDER
set -eu
. "$(dirname "$0")/freshwine.sh"
program=$3
first_start=$4
codeset=CP$6
form=$7
user_list=$8
work=$9
fresh_wine "$1" "$2" "$work" "$5"
settings="$wine_appdata/Ostrilo/brennwerk"
utf8_mark=$(printf '\357\273\277')

# run_choosing N: starts the program, chooses the Nth activity of the choice list "Tätigkeit"
# with the keyboard (the fourth stop of the Tab order after the first field, then Down N times)
# and closes the window, which saves the choice into brennwerk.ini.
run_choosing() {
    start_program "$program" "$work/program.log"
    downs=$(seq "$1" | sed 's/.*/Down/')
    # shellcheck disable=SC2086 # one key name a word
    send_keys --delay 100 Tab Tab Tab Tab $downs
    close_program
}

# chosen_bytes: the value of "taetigkeit" in brennwerk.ini, as bytes.
chosen_bytes() {
    LC_ALL=C sed -n 's/^taetigkeit=\(.*\)\r$/\1/p' "$settings/brennwerk.ini"
}

# has_mark FILE: "yes" when FILE begins with the UTF-8 byte-order mark.
has_mark() {
    if [ "$(head -c 3 "$1")" = "$utf8_mark" ]; then echo yes; else echo no; fi
}

# The first start; its sixth activity is "Geschirr spülen".
case $form in
ansi)
    iconv -f CP1252 -t "$codeset" "$first_start" >"$work/expected.ini" ||
        fail "$codeset cannot hold the built-in list: the form is utf8mark"
    expected_choice=$(printf 'Geschirr spülen' | iconv -f UTF-8 -t "$codeset")
    expected_mark=no
    ;;
utf8mark)
    { printf '%s' "$utf8_mark" && iconv -f CP1252 -t UTF-8 "$first_start"; } >"$work/expected.ini"
    expected_choice='Geschirr spülen'
    expected_mark=yes
    ;;
*) fail "unknown form $form" ;;
esac
run_choosing 6
cmp "$settings/taetigkeiten.ini" "$work/expected.ini" ||
    fail "the first start's taetigkeiten.ini is not the built-in list in the form $form"
[ "$(chosen_bytes)" = "$expected_choice" ] ||
    fail "brennwerk.ini holds the choice '$(chosen_bytes)', expected '$expected_choice'"
[ "$(has_mark "$settings/brennwerk.ini")" = "$expected_mark" ] ||
    fail "brennwerk.ini's byte-order mark does not match the form $form"

# The user's own list; its third activity chosen.
cp "$user_list" "$settings/taetigkeiten.ini"
rm -f "$settings/brennwerk.ini" "$settings/brennwerk.bak"
run_choosing 3
cmp "$settings/taetigkeiten.ini" "$user_list" || fail "the user's taetigkeiten.ini was changed"
expected_choice=$(LC_ALL=C sed -n 's/^Taetigkeit3=\(.*\)\r$/\1/p' "$user_list")
[ "$(chosen_bytes)" = "$expected_choice" ] ||
    fail "brennwerk.ini holds the choice '$(chosen_bytes)', expected '$expected_choice'"
[ "$(has_mark "$settings/brennwerk.ini")" = no ] ||
    fail "brennwerk.ini got a byte-order mark though the code page holds the user's name"
echo "code page $6: first start's list as $form, the user's list read and its name written back"
