#!/usr/bin/env python3
"""Checks the HTML page of a log with a real HTML parser.

Writes a small log of awkward lines, has write_html_page turn it into a page
(light and dark), and checks that the page is UTF-8, that its tags are known and
balanced, that the title is the log's file name, and that every line comes back as
one paragraph whose text and colours are those of the line.

    check_html_page.py WRITE_HTML_PAGE
"""
import codecs
import colorsys
import html.parser
import os
import re
import subprocess
import sys
import tempfile

LOG_LINES = [
    b"@{FF8F}[A]Bj\xc3\xb8rn says: @{EEFF}hello <b>there</b> & \"you\" it's",
    b"Ann says: 1 < 2 > 0 &amp; &lt;not an entity&gt;",
    b"@{ff0f}lookalike @{F00F}red@{0F0F}@{00FF}blue and unclosed",
    b"@{@{FFFF}}nested braces {@{F00F}x}",
    b"caf\xe9 \xe2\x82 broken bytes \xff",
    b"controls \x01 and \x7f and \xc2\x85 here\ttab",
    b"</p></body></html><script>alert(1)</script>",
    b"@{FFFF}",
    b"",
    b"last line without line end",
]
LOG_NAME = 'scene <b>&"night".log'

VOID_ELEMENTS = {"meta"}
KNOWN_ELEMENTS = {"html", "head", "meta", "title", "style", "body", "p", "span"}
COLOR_TAG = re.compile(rb"@\{[0-9A-F]{4}\}")
NOT_ALLOWED_IN_HTML = re.compile("[\x00-\x08\x0b-\x1f\x7f-\x9f]")


def replace_each_byte(error):
    """One U+FFFD for each byte that is not UTF-8, as the page writes them."""
    return "\ufffd", error.start + 1


def visible_text(raw):
    text = raw.decode("utf-8", errors="one_per_byte")
    return NOT_ALLOWED_IN_HTML.sub("\ufffd", text)


def expected_parts(raw):
    """(colour or None, text) for each stretch of a line, as the page should show it."""
    parts = []
    color = None
    position = 0
    for tag in COLOR_TAG.finditer(raw):
        if tag.start() > position:
            parts.append((color, visible_text(raw[position:tag.start()])))
        r, g, b = (chr(tag.group()[i]) for i in (2, 3, 4))
        color = "#" + r * 2 + g * 2 + b * 2
        position = tag.end()
    if position < len(raw):
        parts.append((color, visible_text(raw[position:])))
    return merged(parts)


def merged(parts):
    result = []
    for color, text in parts:
        if result and result[-1][0] == color:
            result[-1] = (color, result[-1][1] + text)
        else:
            result.append((color, text))
    return result


class PageParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.errors = []
        self.doctype = None
        self.title = ""
        self.paragraphs = []
        self.colors = []
        self.style = ""

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        if tag not in KNOWN_ELEMENTS:
            self.errors.append(f"unexpected element <{tag}>")
        if tag == "p":
            if "p" in self.open:
                self.errors.append("a paragraph inside a paragraph")
            self.paragraphs.append([])
        if tag == "span":
            style = dict(attrs).get("style", "")
            match = re.fullmatch(r"color:(#[0-9A-F]{6})", style)
            if not match:
                self.errors.append(f"span with style {style!r}")
            self.colors.append(match.group(1) if match else None)
        if tag not in VOID_ELEMENTS:
            self.open.append(tag)

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.errors.append(f"</{tag}> closes {self.open[-1:] or 'nothing'}")
            return
        self.open.pop()
        if tag == "span":
            self.colors.pop()

    def handle_data(self, data):
        if self.open[-1:] == ["title"]:
            self.title += data
        elif self.open[-1:] == ["style"]:
            self.style += data
        elif "p" in self.open:
            color = self.colors[-1] if self.colors else None
            self.paragraphs[-1].append((color, data))
        elif data.strip():
            self.errors.append(f"text outside the paragraphs: {data!r}")


def luminance(hex_color):
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (int(hex_color[i : i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def hue_and_saturation(hex_color):
    r, g, b = (int(hex_color[i : i + 2], 16) / 255 for i in (1, 3, 5))
    hue, _, saturation = colorsys.rgb_to_hls(r, g, b)
    return hue, saturation


def readable_form_of(got, want, background):
    """True when got is the game's colour want as a page on background may show it: want
    itself when it is readable there, else a colour of the same hue that is."""
    if want is None or got is None:
        return got == want
    if contrast(want, background) >= 4.5:
        return got.upper() == want.upper()
    hue, saturation = hue_and_saturation(want)
    got_hue, _ = hue_and_saturation(got)
    same_hue = saturation == 0 or min(abs(got_hue - hue), 1 - abs(got_hue - hue)) < 0.02
    return contrast(got, background) >= 4.45 and same_hue


def same_parts(got, want, background):
    return len(got) == len(want) and all(
        got_text == want_text and readable_form_of(got_color, want_color, background)
        for (got_color, got_text), (want_color, want_text) in zip(got, want)
    )


def check_page(page_bytes, theme):
    failures = []
    try:
        page = page_bytes.decode("utf-8")
    except UnicodeDecodeError as error:
        return [f"not UTF-8: {error}"]
    parser = PageParser()
    parser.feed(page)
    parser.close()
    failures += parser.errors
    if parser.open:
        failures.append(f"elements left open: {parser.open}")
    if parser.doctype != "DOCTYPE html":
        failures.append(f"doctype {parser.doctype!r}")
    if parser.title != LOG_NAME:
        failures.append(f"title {parser.title!r}, expected {LOG_NAME!r}")
    background = {"light": "#ffffff", "dark": "#16161a"}[theme]
    if f"background:{background}" not in parser.style:
        failures.append(f"no {theme} background in the style block")
    expected = [parts for parts in (expected_parts(raw) for raw in LOG_LINES) if parts]
    found = [merged(parts) for parts in parser.paragraphs]
    if len(found) != len(expected):
        failures.append(f"{len(found)} paragraphs, expected {len(expected)}")
    for index, (got, want) in enumerate(zip(found, expected)):
        if not same_parts(got, want, background):
            failures.append(f"paragraph {index}: {got!r}, expected {want!r}")
    return failures


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    codecs.register_error("one_per_byte", replace_each_byte)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        log_path = os.path.join(folder, LOG_NAME)
        with open(log_path, "wb") as log:
            log.write(b"\n".join(LOG_LINES))
        for theme in ("light", "dark"):
            page_path = os.path.join(folder, f"page-{theme}.html")
            subprocess.run([sys.argv[1], log_path, page_path, theme], check=True)
            with open(page_path, "rb") as page:
                failures += [f"{theme}: {failure}" for failure in check_page(page.read(), theme)]
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("the page parses, its tags balance and every line's text and colours come back")


if __name__ == "__main__":
    main()
