// Parsing the reader's command line.
#include "reader/app/CommandLine.h"

#include <QCoreApplication>
#include <stdexcept>

namespace reader {

ReaderArguments parseReaderArguments(const QStringList& arguments) {
  ReaderArguments result;
  QStringList positional;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (arg == "--screenshot") {
      if (i + 1 >= arguments.size()) {
        result.error = QCoreApplication::translate("reader", "--screenshot needs a PNG file name");
        return result;
      }
      result.screenshotPath = arguments[++i];
    } else if (arg.startsWith("--screenshot=")) {
      result.screenshotPath = arg.mid(13);
    } else if (arg == "--help" || arg == "-h") {
      result.help = true;
    } else if (arg.startsWith("--")) {
      result.error = QCoreApplication::translate("reader", "unknown option %1").arg(arg);
      return result;
    } else {
      positional.append(arg);
    }
  }
  if (!positional.isEmpty()) {
    if (positional[0].startsWith('{')) {
      result.itemArgument = positional[0];
    } else {
      result.bookPath = positional[0];
      if (positional.size() > 1) result.itemArgument = positional[1];
    }
  }
  return result;
}

std::optional<StartTarget> parseItemArgument(const QString& argument) {
  if (argument.isEmpty() || !argument.startsWith('{')) return std::nullopt;
  StartTarget target;
  const QString guidText = argument.left(static_cast<qsizetype>(notesdata::TGuid::kTextLength));
  const auto guid = notesdata::TGuid::parse(guidText.toStdU16String());
  if (!guid) throw std::runtime_error("'" + guidText.toStdString() + "' is not a valid GUID value");
  target.guid = *guid;
  const auto length = static_cast<qsizetype>(notesdata::TGuid::kTextLength);
  if (argument.size() > length && argument[length] == '#') target.anchor = argument.mid(length + 1);
  return target;
}

QString readerUsage() {
  return QCoreApplication::translate(
      "reader",
      "Usage: quillvault-reader [BOOK.qvt] [{GUID}[#anchor]] [--screenshot FILE.png]\n"
      "\n"
      "Shows a Quillvault notes book. Without BOOK the reader opens the book carried in its own\n"
      "program file; when it carries none, the window opens empty and File > Open picks a book.\n"
      "\n"
      "  BOOK                a notes book file (.qvt) or a reader file that carries a book\n"
      "  {GUID}[#anchor]     start at the item with this GUID, and at the anchor in its document\n"
      "  --screenshot FILE   save a picture of the window once the start item is shown, then exit\n"
      "  --help              this text\n");
}

}  // namespace reader
