// The book the export tests read, written at test time from a manifest: every link form,
// anchors in table cells, merged cells, lists, pictures (a bitmap and a PNG), attachments
// (packed, link, damaged on request), an encrypted item, and captions that are unsafe as file
// names (slashes, "..", reserved device names, 300 characters, duplicates in any case).
#pragma once

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>

#include "bookbuilder/BookManifest.h"
#include "bookbuilder/NotesBookWriter.h"
#include "bookbuilder/SyntheticBook.h"
#include "tests/cli/notes/QvtRunner.h"

namespace exporttest {

namespace fs = std::filesystem;
using clinotes::QvtRun;
using clinotes::TempFolder;

// Spliced into the manifest as "itemPassword", so tests that open the encrypted item can use the
// same text the book was written with.
inline constexpr char kPassword[] = "open sesame";
// The checklist attachment as plain bytes; the manifest spells the same text with JSON "\n"
// escapes, which a JSON reader turns back into these newlines.
inline constexpr char kChecklist[] = "1. Open the book\n2. Read it\n";

// Builds the manifest by joining raw-string pieces around the password, the escaped checklist and
// a long caption. The "json" delimiter is needed because the text contains a closing parenthesis
// followed by a quote, as where the web link ends in "(2)", and that pair would end an undelimited
// raw string early.
inline std::string manifestText() {
  // 300 one-byte characters, longer than the export keeps: the name tests show a 300-character
  // stem cut to kMaxNameBytes.
  const std::string longCaption(300, 'L');
  return R"json({
  "tags": ["alpha", "beta"],
  "itemPassword": ")json" +
         std::string(kPassword) +
         R"json(",
  "notebooks": [
    {"id": 1, "caption": "Main / notes", "items": [
      {"id": 1, "caption": "Links", "guid": "{11111111-0000-4000-8000-000000000001}", "tags": ["alpha"],
       "created": "2026-01-02T03:04", "document": {"content": [
        {"heading": "All the links"},
        {"anchor": "top"},
        {"p": [{"text": "anchor", "link": "#bottom"}, " ",
               {"text": "by number", "link": "qvb://1/2"}, " ",
               {"text": "by segments", "link": "qvt://P2/N1/B'cell'"}, " ",
               {"text": "by guid", "link": "qvt://{22222222-0000-4000-8000-000000000001}#cell"}, " ",
               {"text": "attachment", "link": "qvt://A1"}, " ",
               {"text": "link attachment", "link": "qvt://A2"}, " ",
               {"text": "web", "link": "https://example.com/a?b=1&c=(2)"}, " ",
               {"text": "script", "link": "javascript:alert(1)"}, " ",
               {"text": "reader", "link": "qvt://other.exe/{22222222-0000-4000-8000-000000000001}"}, " ",
               {"text": "file", "link": "notes.txt"}, " ",
               {"text": "missing", "link": "qvb://9/9"}, " ",
               {"text": "malformed", "link": "qvb://1"}, " ",
               {"text": "locked", "link": "qvb://2/2"}]},
        {"list": ["one", ["two ", {"text": "bold", "bold": true}]], "numbered": true},
        {"list": ["dot"]},
        {"picture": "solid.bmp"},
        {"p": ["inline ", {"picture": "dot.png"}, " <b>not a tag</b> & *not emphasis*"]},
        {"line": true},
        {"anchor": "bottom"},
        "The end."
      ]},
       "attachments": [
        {"name": "checklist.txt", "content": ")json" +
         std::string("1. Open the book\\n2. Read it\\n") + R"json("},
        {"name": "far away", "link": "/srv/far.txt"},
        {"name": "checklist.txt", "content": "second file of the same name"}
       ],
       "children": [
        {"id": 2, "caption": "a/b\\c:d", "document": {"text": ["slashes"]}},
        {"id": 3, "caption": "..", "document": {"text": ["dots"]}},
        {"id": 4, "caption": "CON", "document": {"text": ["device"]}},
        {"id": 5, "caption": "Same", "document": {"text": ["first"]}},
        {"id": 6, "caption": "same", "document": {"text": ["second"]}},
        {"id": 7, "caption": ")json" +
         longCaption + R"json(", "document": {"text": ["long"]}}
       ]}
    ]},
    {"id": 2, "caption": "Tables", "items": [
      {"id": 1, "caption": "Grid", "guid": "{22222222-0000-4000-8000-000000000001}", "document": {"content": [
        {"table": [[{"content": [{"anchor": "cell"}, "anchored cell"]}, "b"], ["c", "d"]],
         "merge": [{"row": 0, "col": 0, "rows": 2}]},
        {"table": [["plain", "cells"], ["no", "spans"]]},
        {"p": [{"text": "back", "link": "qvt://P1/N1/B'top'"}]}
      ]}},
      {"id": 2, "caption": "Secret", "encrypt": true, "document": {"text": ["the hidden words"]},
       "attachments": [{"name": "secret.txt", "content": "hidden attachment"}]}
    ]}
  ]
})json";
}

// Encodes a 4 by 3 solid-colour image as PNG in memory through a QBuffer, so the fixture needs no
// image file shipped with the tests.
inline std::vector<uint8_t> pngBytes() {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(qRgb(200, 30, 30));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The buffer must be open for writing before QImage::save can write into it.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

// Binary mode keeps the bytes unchanged on platforms that translate newlines; the temporary stream
// closes at the end of the statement, so the file is complete before anything reads it.
inline void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The book read from the manifest, for tests to adjust before writing it.
inline bookbuilder::NotesBook fixtureBook(const TempFolder& folder) {
  // The pictures go into the folder first, because ReadManifest receives this same folder and the
  // manifest names solid.bmp and dot.png.
  writeBytes(folder.path() / "solid.bmp", bookbuilder::MakeSolidBitmap(8, 6, 0x3080C0));
  writeBytes(folder.path() / "dot.png", pngBytes());
  return bookbuilder::ReadManifest(manifestText(), folder.path());
}

// Writes the book under the test's folder and returns the full path; the name parameter lets one
// test write several books side by side.
inline std::string writeFixture(const TempFolder& folder, const bookbuilder::NotesBook& book,
                                const std::string& name = "book.qvt") {
  const std::string path = folder.file(name);
  clinotes::writeBook(book, path);
  return path;
}

}  // namespace exporttest
