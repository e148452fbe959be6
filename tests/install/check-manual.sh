#!/bin/sh
# The manual as an installation puts it into SHARE/doc/brennwerk/html/: the help page as
# brennwerk.html and its style sheet, each as in site/, and every picture, style sheet and anchor
# the page refers to in place, so that a double-click opens it whole without a connection.
# Usage: tests/install/check-manual.sh SHARE
set -eu
html="$1/doc/brennwerk/html"
site="$(dirname "$0")/../../site"
fail() {
    echo "check-manual: $*" >&2
    exit 1
}
cmp -s "$html/brennwerk.html" "$site/brennwerk.shtml" || fail "$html/brennwerk.html is not the help page"
cmp -s "$html/brennwerk.css" "$site/brennwerk.css" || fail "$html/brennwerk.css is not the style sheet"
python3 - "$html/brennwerk.html" <<'PYTHON' || fail "the installed manual refers to what is not there"
import html.parser, pathlib, sys
page = pathlib.Path(sys.argv[1])
class References(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.files, self.anchors, self.ids = set(), set(), set()
    def handle_starttag(self, tag, attributes):
        for name, value in attributes:
            if name == "id":
                self.ids.add(value)
            elif name in ("src", "href") and value:
                if value.startswith("#"):
                    self.anchors.add(value[1:])
                elif "://" not in value and not value.startswith("mailto:"):
                    self.files.add(value)
references = References()
references.feed(page.read_text(encoding="utf-8"))
missing = [f for f in sorted(references.files) if not (page.parent / f).is_file()]
missing += ["#" + a for a in sorted(references.anchors - references.ids)]
if missing:
    sys.exit(f"missing: {missing}")
pictures = [f for f in references.files if f.endswith(".png")]
if len(pictures) < 4:
    sys.exit(f"the page shows {len(pictures)} pictures, expected the program's four windows")
print(f"check-manual: {page}: {len(references.files)} files and {len(references.anchors)} anchors in place")
PYTHON
