// Parsing the reader's command line.
#include "reader/app/CommandLine.h"

#include <QCoreApplication>
#include <stdexcept>

namespace reader {

// Parsing stops at the first error and returns what was read so far; options and positional
// arguments may be mixed in any order.
ReaderArguments parseReaderArguments(const QStringList& arguments) {
  ReaderArguments result;
  QStringList positional;
  // "--name VALUE" or "--name=VALUE"; false (with the error set) when the value is missing.
  auto valueOption = [&](qsizetype& i, const QString& name, const char* missing, QString& value) {
    // "--search=abc" yields "abc", and "--search=" an empty value; "--search abc" takes the next
    // argument whatever it looks like and advances i so the loop skips it.
    const QString& arg = arguments[i];
    if (arg.startsWith(name + '=')) {
      value = arg.mid(name.size() + 1);
      return true;
    }
    if (i + 1 >= arguments.size()) {
      result.error = QCoreApplication::translate("reader", missing);
      return false;
    }
    value = arguments[++i];
    return true;
  };
  // A longer name does not match, so "--searchx" ends as an unknown option.
  auto is = [](const QString& arg, const QString& name) { return arg == name || arg.startsWith(name + '='); };
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (is(arg, "--screenshot")) {
      if (!valueOption(i, "--screenshot", "--screenshot needs a PNG file name", result.screenshotPath))
        return result;
    } else if (is(arg, "--search")) {
      if (!valueOption(i, "--search", "--search needs the text to search", result.searchText)) return result;
    } else if (is(arg, "--panel")) {
      if (!valueOption(i, "--panel", "--panel needs search, result or tags", result.panel)) return result;
      // The check is case-sensitive and runs after the value is taken, so "--panel Tags" is an
      // error.
      if (result.panel != "search" && result.panel != "result" && result.panel != "tags") {
        result.error = QCoreApplication::translate("reader", "--panel needs search, result or tags, not %1")
                           .arg(result.panel);
        return result;
      }
    } else if (arg == "--help" || arg == "-h") {
      // Help does not end the loop; a later unknown option still sets the error.
      result.help = true;
    } else if (arg.startsWith("--")) {
      // Only double-dash arguments are refused; a single-dash argument other than "-h" counts as
      // positional.
      result.error = QCoreApplication::translate("reader", "unknown option %1").arg(arg);
      return result;
    } else {
      positional.append(arg);
    }
  }
  if (!positional.isEmpty()) {
    // A first positional starting with "{" becomes the item argument and later positionals are
    // ignored; otherwise "a.qvt {GUID}#x" gives the book path and the item argument, and a third
    // positional is dropped.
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
  // The GUID text is the first kTextLength characters; a shorter argument is passed to parse
  // whole.
  const QString guidText = argument.left(static_cast<qsizetype>(notesdata::TGuid::kTextLength));
  const auto guid = notesdata::TGuid::parse(guidText.toStdU16String());
  if (!guid) throw std::runtime_error("'" + guidText.toStdString() + "' is not a valid GUID value");
  target.guid = *guid;
  const auto length = static_cast<qsizetype>(notesdata::TGuid::kTextLength);
  // Only a "#" right after the GUID starts an anchor: "{GUID}#intro" gives "intro", "{GUID}#"
  // gives an empty anchor (none), and any other trailing text is dropped.
  if (argument.size() > length && argument[length] == '#') target.anchor = argument.mid(length + 1);
  return target;
}

// The text is looked up under the "reader" translation context, like the parser's error messages.
QString readerUsage() {
  return QCoreApplication::translate(
      "reader",
      "Usage: quillvault-reader [BOOK.qvt] [{GUID}[#anchor]] [--screenshot FILE.png]\n"
      "                         [--panel search|result|tags] [--search TEXT]\n"
      "\n"
      "Shows a Quillvault notes book. Without BOOK the reader opens the book carried in its own\n"
      "program file; when it carries none, the window opens empty and File > Open picks a book.\n"
      "\n"
      "  BOOK                a notes book file (.qvt) or a reader file that carries a book\n"
      "  {GUID}[#anchor]     start at the item with this GUID, and at the anchor in its document\n"
      "  --screenshot FILE   save a picture of the window once the start item is shown, then exit\n"
      "  --panel NAME        open the Search, Result or Tags panel at start\n"
      "  --search TEXT       search the titles and documents of the whole book for TEXT at start\n"
      "                      and show the first hit (the screenshot waits for the search)\n"
      "  --help              this text\n");
}

}  // namespace reader
