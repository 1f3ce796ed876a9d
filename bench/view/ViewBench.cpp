// Document view figures. Documents are built in the model (text-heavy: styled paragraphs with
// links; table-heavy: 6-column tables of short cells), about 10 MB as RVF. Peers: the same
// plain text through QTextDocument::setPlainText and layout at the same width.
// Counters: "kB" is the heap growth while the formatted document is alive (mallinfo2).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include "richdoc/model/DeleteUnusedStyles.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/rvf/RVFReader.h"
#include "richdoc/view/DocumentAdapter.h"
#include "richdoc/view/DocumentDecorations.h"
#include "richdoc/view/TRichDocView.h"
#include "richdoc/viewops/JumpNumbering.h"
#include "richdoc/viewops/ListNumbering.h"
#include "rvfwriter/RvfWriter.h"

namespace {

using namespace richdoc;

// Width used for all layout and for the 800-pixel screen images, so every figure is taken at one
// width.
constexpr int kWidth = 800;
// 10 MiB; the fill loops stop once twice their UTF-16 unit count reaches it, one unit taken as two
// bytes.
constexpr size_t kTargetBytes = 10u << 20;

size_t heapInUse() { return mallinfo2().uordblks; }

// Adds six font styles, sizes 18 to 28 in steps of 2, odd ones italic: i = 3 gives 24-point
// italic.
TRVStyle benchStyle() {
  TRVStyle style = TRVStyle::readerInitialStyle();
  for (int i = 0; i < 6; ++i) {
    TFontInfo font;
    font.SizeDouble = 18 + i * 2;
    if (i % 2) font.Style = {TFontStyle::fsItalic};
    style.TextStyles.push_back(font);
  }
  return style;
}

// With sameLine the item carries rvioSameAsPrev and continues the previous paragraph; it is
// returned so a caller can set its tag.
TCustomRVItemInfo& addText(TCustomRVData& doc, std::u16string text, int32_t styleNo, bool sameLine) {
  auto item = std::make_unique<TRVTextItemInfo>(styleNo);
  item->ItemText = std::move(text);
  if (sameLine) item->ItemOptions.add(TRVItemOption::rvioSameAsPrev);
  return doc.addItem(std::move(item));
}

// About 10 MB of RVF: ~5 million characters in 3-item paragraphs.
void fillText(TRVRootData& doc) {
  const std::u16string sentence =
      u"The quick brown fox jumps over the lazy dog, \u00e9l\u00e8ve na\u00efve. ";
  // The length is counted along: measuring the whole document each round made building quadratic.
  int64_t units = 0;
  for (int n = 0; units * 2 < int64_t(kTargetBytes); ++n) {
    addText(doc, sentence + sentence, n % 12, false);
    addText(doc, u"a link", 4, true).setTag("https://example.com/");
    addText(doc, sentence, (n + 3) % 12, true);
    // The sentence appears three times per paragraph (doubled, then single), plus 6 units of link
    // text and 1 more.
    units += int64_t(sentence.size()) * 3 + 6 + 1;
  }
}

void fillTables(TRVRootData& doc) {
  int64_t units = 0;
  for (int t = 0; units * 2 < int64_t(kTargetBytes); ++t) {
    addText(doc, u"Table " + std::u16string(1, char16_t(u'A' + t % 26)), 1, false);
    auto grid = std::make_unique<TRVTableItemInfo>(doc.style());
    grid->reset(40, 6);
    for (size_t r = 0; r < 40; ++r)
      for (size_t c = 0; c < 6; ++c) {
        TRVTableCellData* cell = grid->Cells(r, c);
        cell->Clear();
        // Cell text ends in the digit (r + c) % 10 and uses style c % 6: r = 3, c = 4 gives "cell
        // text 7" in style 4.
        addText(*cell, u"cell text " + std::u16string(1, char16_t(u'0' + (r + c) % 10)), int32_t(c % 6),
                false);
      }
    grid->BorderWidth = 1;
    doc.addItem(std::move(grid));
    units += 240 * 12 + 8;  // 240 cells of 11 characters and a line each, the caption, the end unit
  }
}

// style is declared first so it exists before root takes its address; swapping the members would
// give root an unbuilt style.
struct Model {
  TRVStyle style = benchStyle();
  TRVRootData root{&style};
};

// Built once on first use; the unique_ptr keeps the Model at one address, so root's pointer to
// style stays valid.
Model& textModel() {
  static const std::unique_ptr<Model> model = [] {
    auto m = std::make_unique<Model>();
    fillText(m->root);
    return m;
  }();
  return *model;
}

Model& tableModel() {
  static const std::unique_ptr<Model> model = [] {
    auto m = std::make_unique<Model>();
    fillTables(m->root);
    return m;
  }();
  return *model;
}

// Numbering runs first, jumps then list markers over one linear index, before the adapter builds
// the document; setting the width and reading size() puts the layout inside the timed call.
view::FormattedDocument formatModel(Model& model) {
  LinearIndex index(model.root);
  JumpNumbering jumps;
  jumps.build(index, model.style);
  numberListMarkers(index, model.style);
  view::FormattedDocument formatted = view::DocumentAdapter(model.root, index).build();
  formatted.document->setTextWidth(kWidth);
  benchmark::DoNotOptimize(formatted.document->size());
  return formatted;
}

// Heap growth is read while formatted is alive and only the last round's figure is reported;
// formatted is freed at each round's end, so rounds start from the same heap.
void formatBench(benchmark::State& state, Model& model) {
  size_t heap = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    view::FormattedDocument formatted = formatModel(model);
    heap = heapInUse() - before;
  }
  state.counters["kB"] = double(heap) / 1024;
}

void plainBench(benchmark::State& state, Model& model) {
  const QString plain = QString::fromStdU16String(documentPlainText(model.root));
  size_t heap = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    QTextDocument document;
    document.setPlainText(plain);
    document.setTextWidth(kWidth);
    benchmark::DoNotOptimize(document.size());
    heap = heapInUse() - before;
  }
  state.counters["kB"] = double(heap) / 1024;
}

void BM_FormatTextHeavy(benchmark::State& state) { formatBench(state, textModel()); }
void BM_PlainTextHeavy(benchmark::State& state) { plainBench(state, textModel()); }
void BM_FormatTableHeavy(benchmark::State& state) { formatBench(state, tableModel()); }
void BM_PlainTableHeavy(benchmark::State& state) { plainBench(state, tableModel()); }
// Two fixed iterations, since each round handles about 10 MB of document.
BENCHMARK(BM_FormatTextHeavy)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainTextHeavy)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FormatTableHeavy)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainTableHeavy)->Unit(benchmark::kMillisecond)->Iterations(2);

// A typical item: ~50 KB of RVF with styled paragraphs, a table and four pictures.
const std::vector<uint8_t>& typicalItem() {
  // A note of 300 paragraphs in six styles, four PNG pictures and an empty 10 by 4 table, written
  // as RVF once.
  static const std::vector<uint8_t> bytes = [] {
    Model m;
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const std::u16string sentence = u"An ordinary sentence of an ordinary note, with a few words. ";
    for (int n = 0; n < 300; ++n) {
      addText(m.root, sentence + sentence, n % 6, false);
      // True for n = 10, 85, 160 and 235: the four pictures.
      if (n % 75 == 10) {
        auto picture = std::make_unique<TRVGraphicItemInfo>();
        picture->Image = std::make_shared<TGraphic>();
        picture->Image->ClassName = "TPngImage";
        picture->Image->Data.assign(png.begin(), png.end());
        m.root.addItem(std::move(picture));
      }
    }
    auto grid = std::make_unique<TRVTableItemInfo>(&m.style);
    grid->reset(10, 4);
    m.root.addItem(std::move(grid));
    return rvfwriter::writeDocumentStream(m.root, m.style);
  }();
  return bytes;
}

// Each round repeats opening a note: load the stream, drop unused styles, format and paint once
// offscreen.
void BM_ItemSwitch(benchmark::State& state) {
  view::TRichDocView view;
  view.resize(kWidth, 600);
  view.show();
  QImage screen(kWidth, 600, QImage::Format_RGB32);
  const std::vector<uint8_t>& stream = typicalItem();
  for (auto _ : state) {
    view.LoadRVFFromStream(stream);
    view.DeleteUnusedStyles(true, true, true);
    view.Format();
    view.render(&screen);  // the first paint
  }
  state.counters["rvf_kB"] = double(stream.size()) / 1024;
}
BENCHMARK(BM_ItemSwitch)->Unit(benchmark::kMillisecond);

void BM_RepaintViewportTableHeavy(benchmark::State& state) {
  // Static, so the table-heavy document is formatted once, outside the timing, and shared by all
  // runs.
  static view::FormattedDocument formatted = formatModel(tableModel());
  view::DocumentDecorations decorations;
  QImage screen(kWidth, 600, QImage::Format_RGB32);
  const qreal middle = formatted.document->size().height() / 2;
  for (auto _ : state) {
    QPainter painter(&screen);
    // Shifting up by middle puts the 600-pixel band starting there at the image's top; only that
    // band is passed as the area to paint.
    painter.translate(0, -middle);
    view::TRichDocView::PaintDocument(painter, formatted, decorations, QRectF(0, middle, kWidth, 600));
  }
}
BENCHMARK(BM_RepaintViewportTableHeavy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication exists so Qt picks its offscreen platform and needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // QApplication has already taken its own options out of argc and argv, so the benchmark library
  // parses the rest.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
