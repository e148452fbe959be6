#!/bin/sh
# Serves a built site with nginx on 127.0.0.1 and a free port, with the update check's sites in
# trouble beside it (nginx.conf.in), and stops it again.
#   nginx.sh start STATE_FOLDER SITE_FOLDER   starts it; STATE_FOLDER/address then holds
#                                             http://127.0.0.1:PORT, STATE_FOLDER/archive the
#                                             served brennwerk.zip of the newer version's site
#   nginx.sh stop STATE_FOLDER                stops it
# BRENNWERK_SITE_PORT names the port (a program built with the server's address is tested again
# on the same one); with --newer after SITE_FOLDER the server's root is the newer version's site.
# The newer version's site serves the site's brennwerk.zip, or, where the site has none (a Linux
# build alone), a small archive of the site's pictures.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
action=$1
state=$2

stop() {
    if [ -f "$state/nginx.pid" ]; then
        kill "$(cat "$state/nginx.pid")" 2>/dev/null || true
        # nginx removes its pid file once it has ended.
        waited=0
        while [ -f "$state/nginx.pid" ] && [ "$waited" -lt 300 ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
    fi
}

if [ "$action" = stop ]; then
    stop
    exit 0
fi

site=$(cd "$3" && pwd)
newer=${4:-}
stop
rm -rf "$state"
mkdir -p "$state/sites/neuer/download" "$state/sites/ohnezip/download"
state=$(cd "$state" && pwd)
printf '99,99\r\n' >"$state/sites/neuer/download/brennwerk.ver"
cp "$state/sites/neuer/download/brennwerk.ver" "$state/sites/ohnezip/download/"
archive="$state/sites/neuer/download/brennwerk.zip"
if [ -f "$site/download/brennwerk.zip" ]; then
    cp "$site/download/brennwerk.zip" "$archive"
else
    python3 -c 'import sys, zipfile, pathlib
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    for picture in sorted(pathlib.Path(sys.argv[2]).glob("*.png")):
        archive.write(picture, "hilfe/bilder/" + picture.name)' "$archive" "$site/bilder"
fi
echo "$archive" >"$state/archive"
root=$site
[ "$newer" != --newer ] || root="$state/sites/neuer"

# A port that is free now may be taken before nginx binds it: then another one.
for attempt in 1 2 3 4 5 6 7 8; do
    port=${BRENNWERK_SITE_PORT:-$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}
    sed -e "s|@STATE@|$state|g" -e "s|@ROOT@|$root|g" -e "s|@PORT@|$port|g" \
        "$here/nginx.conf.in" >"$state/nginx.conf"
    if /usr/sbin/nginx -p "$state" -c "$state/nginx.conf" -e "$state/error.log" 2>"$state/start.log"; then
        echo "http://127.0.0.1:$port" >"$state/address"
        echo "nginx serves $root on http://127.0.0.1:$port"
        exit 0
    fi
    [ -z "${BRENNWERK_SITE_PORT:-}" ] && grep -q 'Address already in use' "$state/start.log" || break
done
cat "$state/start.log" >&2
echo "nginx.sh: nginx did not start" >&2
exit 1
