// `qvt render`: an item's document (or an RVF file) drawn as the view draws it, to PNG at a
// given width, or to PDF in the print layout. Runs on the offscreen platform, so it needs no
// display.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"
#include "notesdata/attach/SafeOutputFile.h"
#include "notesdata/dm/ItemDocument.h"
#include "richdoc/view/DocumentImage.h"
#include "richdoc/view/TRVPrint.h"
#include "richdoc/view/TRichDocEdit.h"
#include "richdoc/view/TRichDocView.h"

namespace {

// Limits of the PNG: tall documents are cut at this height (with a warning).
constexpr int kMaxPngHeight = 60000;
constexpr int kMaxPngWidth = 10000;
// RVF files larger than this are refused.
constexpr std::uintmax_t kMaxRvfFile = 512ull * 1024 * 1024;

struct RenderOptions {
  qvt::BookOptions book;
  int32_t notebookId = 0;
  int32_t itemId = 0;
  std::string itemPasswordFile;
  std::string rvfPath;
  std::string output;
  int width = 800;
  bool force = false;
};

std::vector<uint8_t> readRvfFile(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) throw std::runtime_error("cannot read " + path + ": " + error.message());
  if (size > kMaxRvfFile) throw std::runtime_error(path + " is too large for an RVF document");
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
    throw std::runtime_error("cannot read " + path);
  return bytes;
}

void writeOutput(const std::string& output, const QByteArray& bytes) {
  notesdata::WriteFileSafely(std::filesystem::path(output),
                             {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
}

QByteArray renderPng(richdoc::view::TRichDocView& view, int width) {
  const richdoc::view::DocumentImage picture = richdoc::view::RenderDocumentImage(view, width, kMaxPngHeight);
  if (picture.image.isNull()) throw std::runtime_error("not enough memory for a picture of that size");
  if (picture.fullHeight > kMaxPngHeight)
    std::cerr << "qvt: warning: the document is " << picture.fullHeight
              << " pixels tall; the picture stops at " << kMaxPngHeight << "\n";
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.image.save(&buffer, "PNG")) throw std::runtime_error("cannot encode the PNG");
  return bytes;
}

QByteArray renderPdf(richdoc::view::TRichDocView& view, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(300);
  writer.setCreator(QStringLiteral("qvt"));
  richdoc::view::TRVPrint print;
  print.AssignSource(view.GetPrintEditor());
  const int pages =
      print.FormatPages(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  if (pages == 0 || !print.Print(writer, title)) {
    // An empty document still gives a valid, blank one-page PDF.
    writer.setPageLayout(print.PageLayout());
    QPainter painter(&writer);
  }
  buffer.close();
  return bytes;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  std::string tail = text.substr(text.size() - suffix.size());
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return tail == suffix;
}

int runRender(const RenderOptions& options, const std::vector<std::string>& positional) {
  const bool pdf = endsWith(options.output, ".pdf");
  if (!pdf && !endsWith(options.output, ".png")) {
    std::cerr << "qvt: the output must end in .png or .pdf\n";
    return qvt::kExitUsage;
  }
  if (options.width < 16 || options.width > kMaxPngWidth) {
    std::cerr << "qvt: --width must be between 16 and " << kMaxPngWidth << "\n";
    return qvt::kExitUsage;
  }
  std::vector<uint8_t> stream;
  std::string title;
  if (!options.rvfPath.empty()) {
    if (!positional.empty()) {
      std::cerr << "qvt: give either --rvf PATH or FILE NOTEBOOK_ID ITEM_ID\n";
      return qvt::kExitUsage;
    }
    stream = readRvfFile(options.rvfPath);
    title = std::filesystem::path(options.rvfPath).filename().string();
  } else {
    if (positional.size() != 3) {
      std::cerr << "qvt: render needs FILE NOTEBOOK_ID ITEM_ID (or --rvf PATH)\n";
      return qvt::kExitUsage;
    }
    qvt::BookOptions book = options.book;
    book.file = positional[0];
    int32_t notebookId = 0, itemId = 0;
    try {
      notebookId = std::stoi(positional[1]);
      itemId = std::stoi(positional[2]);
    } catch (const std::exception&) {
      std::cerr << "qvt: NOTEBOOK_ID and ITEM_ID must be numbers\n";
      return qvt::kExitUsage;
    }
    qvt::NotesBookSession session(book);
    if (pdf && session.dm().GetHeadRecord().printDisabled() && !options.force) {
      throw std::runtime_error(
          "the book forbids printing (DisablePrint); pass --force to write the PDF anyway, if you may");
    }
    const notesdata::TItemTreeRow item = session.item(notebookId, itemId);
    std::optional<qvt::SecretText> password;
    if (item.Encrypt)
      password = session.itemPassword(options.itemPasswordFile, "item " + std::to_string(item.ID));
    stream = notesdata::ReadItemStream(
        session.dm(), notebookId, itemId,
        password ? std::optional<std::string_view>(password->view()) : std::nullopt);
    title = QString::fromStdU16String(item.Caption).toStdString();
  }

  // Fonts and the view need an application object; the offscreen platform needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "qvt";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  richdoc::view::TRichDocView view;
  view.resize(options.width, 600);
  // An empty document BLOB is not loaded: the view shows an empty document.
  notesdata::TItemDocument document = notesdata::LoadItemDocument(stream);
  if (!stream.empty() && !document.Complete)
    std::cerr << "qvt: warning: the document is damaged; showing what could be read\n";
  view.AssignDocument(std::move(document.Style), std::move(document.Document));
  view.DeleteUnusedStyles(true, true, true);
  view.Format();
  writeOutput(options.output,
              pdf ? renderPdf(view, QString::fromStdString(title)) : renderPng(view, options.width));
  return qvt::kExitOk;
}

qvt::RegisterCommand renderCommand(
    "render", "Render an item's document (or an RVF file) to PNG or PDF", [](CLI::App& command) {
      auto options = std::make_shared<RenderOptions>();
      auto positional = std::make_shared<std::vector<std::string>>();
      command.footer(
          "Forms:\n  qvt render FILE NOTEBOOK_ID ITEM_ID -o OUT.png|OUT.pdf [--width PX] "
          "[--item-password-file PATH]\n"
          "  qvt render --rvf PATH -o OUT.png|OUT.pdf [--width PX]\n"
          "PNG draws the whole document at the given width as the reader's view shows it; PDF uses the print "
          "layout (A4, 20 mm margins). Works without a display.\n"
          "A book that forbids printing (DisablePrint) is not rendered to PDF unless --force is given.");
      command.add_option("ARGS", *positional, "FILE NOTEBOOK_ID ITEM_ID");
      command.add_option("--password-file", options->book.passwordFile,
                         "Read the file access password from this file");
      qvt::addItemPasswordOption(command, options->itemPasswordFile);
      command.add_option("--rvf", options->rvfPath, "Render this RVF file instead of a book item");
      command.add_option("-o,--output", options->output, "Output file, .png or .pdf")->required();
      command.add_option("--width", options->width, "Width of the PNG in pixels (default 800)");
      command.add_flag("--force", options->force,
                       "Write the PDF even when the book forbids printing (DisablePrint)");
      return [options, positional] {
        return qvt::runReporting(false, [options, positional] { return runRender(*options, *positional); });
      };
    });

}  // namespace
