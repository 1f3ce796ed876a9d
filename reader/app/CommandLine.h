// The reader's command line: quillvault-reader [BOOK] [{GUID}[#anchor]] [--screenshot PNG]
// [--panel NAME] [--search TEXT].
//
// The item argument is the 38-character registry form of a GUID (with braces), optionally
// followed by "#" and an anchor name; other reader files pass it when they open a link into
// this book. An argument that does not start with "{" is a book path (first position only).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "notesdata/records/Guid.h"

namespace reader {

struct StartTarget {
  notesdata::TGuid guid;
  QString anchor;  // empty: no anchor
};

struct ReaderArguments {
  QString bookPath;      // empty: the reader file's own book only
  QString itemArgument;  // the raw item argument, empty when none
  QString screenshotPath;
  QString panel;       // "search", "result", "tags" or empty
  QString searchText;  // a search to run at start, empty when none
  bool help = false;
  QString error;  // set for an unknown option or a missing value
};

// `arguments` without the program name.
ReaderArguments parseReaderArguments(const QStringList& arguments);

// The target of an item argument: nullopt for an empty argument or one not starting with "{".
// A malformed GUID throws std::runtime_error with a message naming the text.
std::optional<StartTarget> parseItemArgument(const QString& argument);

QString readerUsage();

}  // namespace reader
