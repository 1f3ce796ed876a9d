// The book most notes-command tests read: two notebooks in tab order 3, 7, a template table,
// a tree with nesting, a self-parented and an encrypted item, tags, a bookmark and attachments
// of every kind.
#pragma once

#include <string>
#include <vector>

#include "bookbuilder/NotesBook.h"
#include "rvfwriter/RvfWriter.h"
#include "tests/support/BookParts.h"

namespace clinotes {

using namespace qvtest::bookparts;

inline constexpr char kItemPassword[] = "s\xC3\xA9same";  // "sésame"

// A document of one paragraph per line.
inline std::vector<uint8_t> document(const std::vector<std::u16string>& paragraphs) {
  rvfwriter::RvfWriter writer;
  writer.version();
  writer.text({}, paragraphs);
  return writer.take();
}

inline std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// 3000 lines of "hello, world N": 10 lines of 15 bytes, 90 of 16, 900 of 17 and 2000 of 18, 52,890
// bytes in all; the repetition lets the packed size come out smaller.
inline std::string helloFile() {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "hello, world " + std::to_string(i) + "\n";
  return text;
}

inline NotesBook sampleBook() {
  NotesBook book;
  book.ActiveNoteIndex = 7;
  book.Bits = 0x30000000;
  book.FileProp = u"About 'this' book in C:\\notes";
  book.Tags = {u"work", u"Alpha", u"zeta", u"beta", u"Zulu"};
  book.Bookmarks = {{guidNo(2), u"Start here", false}};
  book.ItemPassword = kItemPassword;
  book.ItemPasswordHint = u"open it";

  BookNotebook home = notebook(3, 1, u"Home");
  home.TreeWidth = 200;
  home.TreeVisible = false;
  home.Color = 0x0000FF;
  home.Items = {item(1, 0, 1, u"Groceries")};
  home.Items[0].Tags = {u"Alpha"};

  BookNotebook work = notebook(7, 2, u"Bob's \\work");
  work.TreeWidth = 0;  // the reader shows 150
  work.TreeBGColor = 0x00FFEEDD;
  work.ImageIndex = 21;  // the book's first own picture
  work.TplID = 3;
  work.Hide = true;
  work.SelectedItemID = 2;
  // Item IDs run from 1 to 6 and then jump to 8; item 6 is the encrypted one and item 8 has a
  // 150-character caption.
  work.Items = {item(1, 0, 1, u"Root"),
                item(2, 1, 2, u"Child A"),
                item(3, 1, 3, u"Child B"),
                item(4, 2, 4, u"Deep"),
                item(5, 5, 5, u"Self"),
                item(6, 0, 6, u"Secret"),
                item(8, 0, 7, std::u16string(150, u'x'))};
  BookItem& childA = work.Items[1];
  // The text command prints these two paragraphs for notebook 7, item 2.
  childA.RVFData = document({u"first", u"second \u00e9t\u00e9"});
  childA.Tags = {u"work", u"Alpha"};
  childA.ImageIndex = 22;
  childA.SelectedIndex = 5;
  childA.TextColor = 0x0000FF;
  childA.TextFontStyle = 10;
  work.Items[2].Tags = {u"work"};
  BookItem& secret = work.Items[5];
  secret.Encrypt = true;
  // Readable only with kItemPassword, which the tests pass through --item-password-file.
  secret.RVFData = document({u"hidden text"});
  secret.Tags = {u"zeta"};

  BookNotebook templates = notebook(0, 99, u"Templates");
  templates.Items = {item(1, 0, 1, u"Template")};
  templates.Items[0].Tags = {u"work"};  // the template table is not counted
  book.Notebooks = {work, home};
  book.Templates = templates;

  BookAttachment hello;
  // PID 7 and NID 2 attach it to notebook 7, item 2, where the attachments listing shows it as the
  // first entry.
  hello.AID = 1, hello.PID = 7, hello.NID = 2;
  hello.Name = u"hello.txt", hello.Cmt = u"greeting", hello.T = u"C:\\in\\hello.txt";
  hello.File = bytesOf(helloFile());
  // These day counts read back as 2023-03-15T12:00 and 2023-03-16T18:00 in the attachments
  // listing.
  hello.CDate = 45000.5;
  hello.MDate = 45001.75;
  BookAttachment link;
  // Flag 1 makes it a link with no File data; S supplies the 6,442,450,944-byte size reported for
  // it.
  link.AID = 2, link.PID = 7, link.NID = 2, link.Name = u"big.iso", link.T = u"/srv/big.iso", link.Flag = 1;
  link.S = int64_t{3} << 31;
  BookAttachment hidden;
  // NID 6 ties it to the encrypted item, so extracting it needs the item password.
  hidden.AID = 3, hidden.PID = 7, hidden.NID = 6, hidden.Name = u"secret.bin";
  hidden.File = bytesOf("the secret attachment");
  BookAttachment broken;
  broken.AID = 4, broken.PID = 7, broken.NID = 2, broken.Name = u"broken";
  // StoredData is set directly instead of File; extracting it fails with "not a valid zlib
  // stream", which several extract tests depend on.
  broken.StoredData = std::vector<uint8_t>{0x78, 0x9C, 0xFF, 0xFF, 0xFF};
  book.Attachments = {hello, link, hidden, broken};
  return book;
}

}  // namespace clinotes
