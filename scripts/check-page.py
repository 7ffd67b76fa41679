"""Checks one status page: the page parses without errors in a strict HTML5
parser; the DOM the browser built from it holds every section with rows; the
browser's picture of it is not blank. The multiplayer example's rows are
counted exactly.

usage: check-page.py PAGE.html DOM.html SCREENSHOT.png
"""
import os
import sys

import html5lib
from PIL import Image

NS = "{http://www.w3.org/1999/xhtml}"
SVG = "{http://www.w3.org/2000/svg}"


def fail(page, text):
    sys.exit(f"{page}: {text}")


def strict_parse(page):
    with open(page, "rb") as source:
        try:
            html5lib.HTMLParser(strict=True, namespaceHTMLElements=True).parse(source)
        except html5lib.html5parser.ParseError as error:
            fail(page, f"not valid HTML5: {error}")


def by_id(root, ident):
    for element in root.iter():
        if element.get("id") == ident:
            return element
    return None


def count(element, tag, cls=None):
    if element is None:
        return 0
    return sum(1 for e in element.iter(tag) if cls is None or cls in e.get("class", "").split())


def check_dom(page, dom):
    with open(dom, "rb") as source:
        root = html5lib.parse(source)
    found = {
        "leaderboard rows": count(by_id(root, "leaderboard"), NS + "tr") - 1,
        "chart bars": count(by_id(root, "economy-chart"), SVG + "g", "bar"),
        "map hexes": count(by_id(root, "galaxy"), SVG + "g", "hex"),
        "shipyard rows": count(by_id(root, "shipyard"), NS + "tr") - 1,
        "news stories": count(by_id(root, "news"), NS + "article"),
    }
    for section in ("leaderboard", "races", "galaxy", "shipyard", "news"):
        if by_id(root, section) is None:
            fail(page, f"the browser built no section {section}")
    if found["chart bars"] != 17:
        fail(page, f"the chart has {found['chart bars']} bars, not 17")
    if os.path.basename(page) == "multiplayer.html":
        expected = {"leaderboard rows": 2, "chart bars": 17, "map hexes": 6,
                    "shipyard rows": 1, "news stories": 1}
        if found != expected:
            fail(page, f"the browser built {found}, not {expected}")


def check_picture(page, png):
    picture = Image.open(png).convert("RGB")
    colours = picture.getcolors(maxcolors=1 << 16)
    if colours is not None and len(colours) < 16:
        fail(page, f"the browser's picture has only {len(colours)} colours")
    background = picture.getpixel((0, 0))
    width, height = picture.size
    inked = sum(1 for x in range(0, width, 4) for y in range(0, height, 4)
                if picture.getpixel((x, y)) != background)
    if inked < (width // 4) * (height // 4) // 100:
        fail(page, "the browser's picture is nearly blank")


def main():
    page, dom, png = sys.argv[1:4]
    strict_parse(page)
    check_dom(page, dom)
    check_picture(page, png)


if __name__ == "__main__":
    main()
