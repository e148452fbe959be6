#!/bin/sh
# The site's pages as nginx serves them (tests/site/nginx.sh): every link and picture, followed
# from each page through the whole site, resolves (linkchecker), and each page is HTML without
# errors (tidy; warnings are shown).
#   check-pages.sh STATE_FOLDER PAGE...
set -eu
state=$1
shift
address=$(cat "$state/address")
# A folder of this run's own: copies of the test may run at once.
work=$(mktemp -d "$state/pages.XXXXXX")
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-pages: $*" >&2
    exit 1
}
for page in "$@"; do
    # linkchecker drops root's rights to those of "nobody"; its files go to the work folder.
    if ! HOME="$work" linkchecker --config="$(dirname "$0")/linkcheckerrc" --no-status --recursion-level=3 \
        "$address/$page" >"$work/links.txt" 2>&1; then
        cat "$work/links.txt"
        fail "$page: broken links or pictures"
    fi
    python3 -c 'import sys, urllib.request
with urllib.request.urlopen(sys.argv[1]) as answer:
    sys.stdout.buffer.write(answer.read())' "$address/$page" >"$work/page.html"
    status=0
    tidy -q -e "$work/page.html" 2>"$work/tidy.txt" || status=$?
    cat "$work/tidy.txt"
    [ "$status" -lt 2 ] || fail "$page: tidy finds errors"
    echo "check-pages: $page: links and pictures resolve, valid HTML"
done
