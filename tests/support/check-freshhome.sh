#!/bin/sh
# freshhome.sh gives every run an empty home and configuration of its own and removes them
# afterwards, and hands on the program's exit code.
#   check-freshhome.sh FRESHHOME.SH
set -eu
fresh=$1
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
# Each run finds its folders holding no file, leaves a file in each and says where its home was.
leave_traces='for folder in "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" \
    "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"; do
    [ -d "$folder" ] && [ -z "$(find "$folder" ! -type d)" ] || { echo "not empty: $folder"; exit 3; }
done
for folder in "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" \
    "$XDG_RUNTIME_DIR" "$TMPDIR"; do
    echo left >"$folder/trace"
done
echo "$HOME"'
first=$(sh "$fresh" sh -c "$leave_traces") || fail "the first run did not start empty: $first"
second=$(sh "$fresh" sh -c "$leave_traces") || fail "the second run did not start empty: $second"
[ "$first" != "$second" ] || fail "both runs had the home $first"
[ ! -e "$first" ] && [ ! -e "$second" ] || fail "a home stayed after its run"
status=0
sh "$fresh" sh -c 'exit 7' || status=$?
[ "$status" -eq 7 ] || fail "the exit code 7 came back as $status"
echo "each run in an empty home of its own, removed afterwards"
