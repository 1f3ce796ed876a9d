#!/usr/bin/env python3
"""Checks an exported folder the way a browser or Markdown tool would read it.

usage: check_export.py html|markdown DIR

html:     every .html file parses with html.parser into balanced elements (void elements
          aside), has a doctype, no duplicate ids, and every relative href/src points at an
          existing file and, with a fragment, at an id in that file.
markdown: every .md link and picture target (outside code) exists, fragments name an
          <a id> of the target, and pages other than the index start with front matter.
Prints one line per fault and exits 1 when there is any.
"""
import html.parser
import os
import re
import sys
import urllib.parse

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
faults = []


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.ids, self.targets, self.doctype = [], [], [], False

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.append(attrs["id"])
        for name in ("href", "src"):
            if attrs.get(name) is not None:
                self.targets.append(attrs[name])
        if tag not in VOID:
            self.stack.append((tag, self.getpos()))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1][0] != tag:
            open_tag = self.stack[-1][0] if self.stack else "nothing"
            raise ValueError(f"</{tag}> at line {self.getpos()[0]} closes {open_tag}")
        self.stack.pop()


def read_ids_html(path, cache):
    if path not in cache:
        page = Page()
        with open(path, encoding="utf-8") as f:
            page.feed(f.read())
        page.close()
        cache[path] = page
    return cache[path]


def check_target(page_path, target, ids_of):
    parsed = urllib.parse.urlsplit(target)
    if parsed.scheme or target.startswith("//"):
        return
    path = urllib.parse.unquote(parsed.path)
    file = os.path.normpath(os.path.join(os.path.dirname(page_path), path)) if path else page_path
    if not os.path.isfile(file):
        faults.append(f"{page_path}: {target} -> missing file {file}")
        return
    if parsed.fragment and parsed.fragment not in ids_of(file):
        faults.append(f"{page_path}: {target} -> no id {parsed.fragment} in {file}")


def check_html(root):
    cache = {}
    for folder, _, files in os.walk(root):
        for name in files:
            if not name.endswith(".html"):
                continue
            path = os.path.join(folder, name)
            try:
                page = read_ids_html(path, cache)
            except (ValueError, UnicodeDecodeError) as error:
                faults.append(f"{path}: {error}")
                continue
            if not page.doctype:
                faults.append(f"{path}: no <!DOCTYPE html>")
            if page.stack:
                faults.append(f"{path}: unclosed {[t for t, _ in page.stack]}")
            if len(set(page.ids)) != len(page.ids):
                faults.append(f"{path}: duplicate ids")
            for target in page.targets:
                check_target(path, target, lambda f: read_ids_html(f, cache).ids if f.endswith(".html") else [])


MD_LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\((<[^>]*>|[^)\s]*)\)")
MD_ANCHOR = re.compile(r'\bid="([^"]+)"')
HTML_TARGET = re.compile(r'(?:href|src)="([^"]*)"')


def md_ids(path):
    with open(path, encoding="utf-8") as f:
        return MD_ANCHOR.findall(f.read())


def check_markdown(root):
    for folder, _, files in os.walk(root):
        for name in files:
            if not name.endswith(".md"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if folder != root and not text.startswith("---\n"):
                faults.append(f"{path}: no front matter")
            # Code spans hold no links.
            prose = re.sub(r"`[^`]*`", "", text)
            targets = [t[1:-1] if t.startswith("<") else t for t in MD_LINK.findall(prose)]
            targets += HTML_TARGET.findall(prose)
            for target in targets:
                check_target(path, target, lambda f: md_ids(f) if f.endswith(".md") else [])


def main():
    kind, root = sys.argv[1], sys.argv[2]
    (check_html if kind == "html" else check_markdown)(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
