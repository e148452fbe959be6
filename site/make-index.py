"""Writes the homepage from its template: the version, the downloads with their sizes and SHA-256
sums (also written as download/SHA256SUMS), the source archive and the change log of NEWS.md.
Usage: make-index.py TEMPLATE NEWS.md SITE_FOLDER VERSION
"""
import hashlib
import html
import pathlib
import re
import sys

# What each download is for, by its name; the version file and the sums are no download.
PURPOSES = [
    (r"windows-x86_64-setup\.exe$", "Windows 64 Bit: Installationsprogramm"),
    (r"windows-x86_64\.zip$", "Windows 64 Bit: Programm als Zip-Archiv"),
    (r"windows-i386-setup\.exe$", "Windows 32 und 64 Bit: Installationsprogramm"),
    (r"windows-i386\.zip$", "Windows 32 und 64 Bit: Programm als Zip-Archiv"),
    (r"\.deb$", "Debian 12 und Ubuntu (x86-64): Paket"),
    (r"^brennwerk\.zip$", "Aktualisierung beider Windows-Programme (Info › Neue Version)"),
    (r"-quelltext\.tar\.gz$", "Quelltext"),
]


def purpose_of(name):
    """The download's place in the list and what it is for; None for no download."""
    for place, (pattern, purpose) in enumerate(PURPOSES):
        if re.search(pattern, name):
            return place, purpose
    return None


def german_size(size):
    if size >= 1_000_000:
        return f"{size / 1_000_000:.1f} MB".replace(".", ",")
    return f"{size / 1000:.0f} kB"


def inline(text):
    """Markdown's code spans in escaped text."""
    return re.sub(r"`([^`]*)`", r"<code>\1</code>", html.escape(text, quote=False))


def news_html(markdown):
    """The versions (## headings) and their items (- lines, continued by indented lines)."""
    parts = []
    items = []

    def close_list():
        if items:
            parts.append("<ul>\n" + "\n".join(f"<li>{inline(i)}</li>" for i in items) + "\n</ul>")
            items.clear()

    in_versions = False
    for line in markdown.splitlines():
        if line.startswith("## "):
            close_list()
            in_versions = True
            parts.append(f"<h3>{inline(line[3:].strip())}</h3>")
        elif not in_versions:
            continue
        elif line.startswith("- "):
            items.append(line[2:].strip())
        elif line.startswith("  ") and items:
            items[-1] += " " + line.strip()
        elif line.strip():
            close_list()
            parts.append(f"<p>{inline(line.strip())}</p>")
    close_list()
    return "\n".join(parts)


def main():
    template, news, site, version = sys.argv[1:5]
    download = pathlib.Path(site) / "download"
    rows = []
    sums = []
    source = None
    downloads = [(purpose_of(file.name), file) for file in download.iterdir()]
    for (_, purpose), file in sorted((d for d in downloads if d[0] is not None),
                                     key=lambda d: (d[0][0], d[1].name)):
        digest = hashlib.sha256(file.read_bytes()).hexdigest()
        size = german_size(file.stat().st_size)
        sums.append(f"{digest}  {file.name}\n")
        if purpose == "Quelltext":
            source = (file.name, size)
        rows.append(f'<tr><td><a href="download/{file.name}">{file.name}</a></td><td>{size}</td>'
                    f"<td>{digest}</td><td>{purpose}</td></tr>")
    if source is None:
        sys.exit("make-index.py: no source archive in " + str(download))
    (download / "SHA256SUMS").write_text("".join(sums), encoding="utf-8")
    page = pathlib.Path(template).read_text(encoding="utf-8")
    for name, value in {"VERSION": version, "DOWNLOADS": "\n".join(rows), "SOURCE": source[0],
                        "SOURCE_SIZE": source[1],
                        "NEWS": news_html(pathlib.Path(news).read_text(encoding="utf-8"))}.items():
        page = page.replace(f"@{name}@", value)
    (pathlib.Path(site) / "index.html").write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
