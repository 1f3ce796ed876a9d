// Following links.
#include "reader/ui/links/LinkController.h"

#include <QFileInfo>
#include <QMessageBox>

#include "notesdata/dm/Tdm.h"
#include "notesdata/links/LinkKind.h"
#include "notesdata/links/ParseLink.h"
#include "reader/ui/content/ContentController.h"
#include "reader/ui/links/NavigationController.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"

namespace reader {
namespace {

constexpr char kCaption[] = "Quillvault Reader";

// Relative targets are taken from the book file's folder.
QString resolved(const QString& target, const notesdata::Tdm& dm) {
  if (target.isEmpty() || QFileInfo(target).isAbsolute() || target.contains(QLatin1String("://")))
    return target;
  const QString base = QFileInfo(QString::fromStdString(dm.DatabaseFileName())).absolutePath();
  const QString local = base + QLatin1Char('/') + target;
  // For a book in /data, "notes.txt" becomes "/data/notes.txt" only when that file exists;
  // otherwise the shell gets the text as it was.
  return QFileInfo::exists(local) ? local : target;
}

}  // namespace

LinkController::LinkController(ReaderContext& context, NavigationController& navigation,
                               ContentController& content, QObject* parent)
    : QObject(parent), context_(context), navigation_(navigation), content_(content) {}

void LinkController::RichViewJump(const QString& link) {
  const std::string text = link.toStdString();
  const notesdata::TParsedLink parsed = notesdata::ParseLink(text);
  if (!parsed.Error.empty()) throw std::runtime_error(parsed.Error);  // reported, nothing else happens
  QWidget* window = &context_.window;
  // Links ParseLink does not recognise go to the desktop, with relative ones tried against the
  // book's folder first.
  if (!parsed.Recognised) {
    const ShellLauncher shell = ShellLauncher::system();
    if (!shell.open(resolved(link, context_.dm)))
      QMessageBox::warning(window, tr(kCaption), tr("Can not open link: ") + link);
    return;
  }
  const notesdata::TLinkParts& parts = parsed.Parts;
  // A file part takes precedence: IDs, GUID and anchor then only feed the argument for another
  // reader, never this window.
  if (!parts.File.empty()) {
    const QString file = QString::fromStdString(parts.File);
    const ShellLauncher shell = ShellLauncher::system();
    bool started = false;
    // A missing path or a folder counts as not started.
    if (!QFileInfo(file).isFile()) {
      started = false;
    } else if (notesdata::IsReaderFileName(parts.File)) {
      // The argument is the GUID text, then "#anchor" when there is an anchor; with only an anchor
      // it is just "#anchor".
      QString argument;
      if (!parts.Guid.isNull()) argument = QString::fromStdString(parts.Guid.toString());
      if (!parts.Anchor.empty()) argument += QLatin1Char('#') + QString::fromStdString(parts.Anchor);
      started = shell.openReaderFile(file, argument);
    } else {
      started = shell.open(file);
    }
    if (!started) QMessageBox::warning(window, tr(kCaption), link);
    return;
  }
  // Precedence is attachment, then note plus item IDs, then GUID; a note ID without an item ID
  // falls through to the GUID case.
  if (parts.AttachID != -1) {
    content_.OpenAttachment(parts.AttachID, context_.dm.AttachIsEncrypt(parts.AttachID));
  } else if (parts.NoteID != -1 && parts.ItemID != -1) {
    navigation_.JumpToItem(parts.NoteID, parts.ItemID);
  } else if (!parts.Guid.isNull()) {
    navigation_.JumpToItem(parts.Guid);
  }
  // Runs even when no target part was given, so an anchor-only link searches the node already
  // shown.
  if (parts.Anchor.empty()) {
    // A hook that is not set makes this step do nothing.
    if (context_.hooks.MoveCaretToStart) context_.hooks.MoveCaretToStart();
  } else if (context_.hooks.GoToCheckpoint) {
    const QString anchor = QString::fromStdString(parts.Anchor);
    if (!context_.hooks.GoToCheckpoint(anchor))
      QMessageBox::information(window, tr(kCaption),
                               tr("Can not find bookmark '%1' in this node.").arg(anchor));
  }
}

QString LinkController::RichViewItemHint(const QString& link) const {
  // "qvt://" + "{GUID}" + rest: the 38 characters from the 7th are the GUID.
  if (link.size() >= 44 && link[6] == QLatin1Char('{') && link[43] == QLatin1Char('}')) {
    if (auto guid = notesdata::TGuid::parse(link.mid(6, 38).toStdString())) {
      // GetCaptionByGuid fills `image` as well; the hint uses only the caption, followed by
      // everything after the closing brace.
      int32_t image = -1;
      return QString::fromStdU16String(context_.dm.GetCaptionByGuid(*guid, image)) + link.mid(44);
    }
  }
  // Any other link, or one whose GUID does not parse, is shown as it is.
  return link;
}

}  // namespace reader
