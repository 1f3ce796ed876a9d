// Renders documents as `qvt render` does and compares them with approved pictures. Set
// QV_APPROVE_SCREENS=1 (scripts/approve-screenshots) to write the current pictures as approved.
// Tolerance: the width must match, the height within 8 %, and at most 3 % of the pixels of the
// shared area may differ by more than a font-hinting amount.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/view/DocumentImage.h"
#include "richdoc/view/TRichDocView.h"
#include "tests/richdoc/screens/StyleFixtures.h"

namespace richdoc::view {
namespace {

// The same width is used for views built in the model and for qvt render.
constexpr int kWidth = 640;

// Only the value 1 switches to approval; an unset or different value means compare.
bool approving() { return qEnvironmentVariableIntValue("QV_APPROVE_SCREENS") == 1; }

QString approvedPath(const std::string& name) {
  return QStringLiteral(QV_APPROVED_DIR "/%1.png").arg(name.c_str());
}

// Fraction of pixels in the shared area whose colour differs by more than `threshold` in a channel.
double differingShare(const QImage& a, const QImage& b, int threshold = 96) {
  // Only the overlap of the two images is compared; any difference in height is judged by the
  // height check in compareWithApproved.
  const int width = std::min(a.width(), b.width());
  const int height = std::min(a.height(), b.height());
  qint64 differing = 0;
  for (int y = 0; y < height; ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb p = rowA[x], q = rowB[x];
      if (std::abs(qRed(p) - qRed(q)) > threshold || std::abs(qGreen(p) - qGreen(q)) > threshold ||
          std::abs(qBlue(p) - qBlue(q)) > threshold)
        ++differing;
    }
  }
  // An empty overlap counts as fully different, so it always fails the 3 % limit.
  return height * width == 0 ? 1.0 : double(differing) / (double(width) * height);
}

void compareWithApproved(const std::string& name, QImage image) {
  ASSERT_FALSE(image.isNull()) << name;
  // Both images are converted to RGB32 so that differingShare can read their scan lines as QRgb
  // values.
  image = image.convertToFormat(QImage::Format_RGB32);
  const QString path = approvedPath(name);
  // In approval mode the picture overwrites the approved file, and nothing is compared.
  if (approving()) {
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
    return;
  }
  QImage approved(path);
  ASSERT_FALSE(approved.isNull()) << "no approved picture " << path.toStdString()
                                  << " (run scripts/approve-screenshots)";
  approved = approved.convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(image.width(), approved.width()) << name;
  // The height tolerance is 8 % plus 4 px, so for an approved height of 1000, anything from 916 to
  // 1084 passes.
  EXPECT_NEAR(image.height(), approved.height(), approved.height() * 0.08 + 4) << name;
  EXPECT_LT(differingShare(image, approved), 0.03) << name << ": compare with " << path.toStdString();
}

// --- Style fixtures, built in the model ----------------------------------------------------------

class StyleScreens : public ::testing::TestWithParam<StyleFixture> {};

TEST_P(StyleScreens, MatchTheApprovedPicture) {
  TRichDocView view;
  view.resize(kWidth, 400);
  GetParam().build(view.Style(), view.Document());
  // Unused styles are deleted before formatting, so the picture shows the sheet after that
  // clean-up.
  view.DeleteUnusedStyles(true, true, true);
  view.Format();
  compareWithApproved("style-" + std::string(GetParam().name), RenderDocumentImage(view, kWidth, 4000).image);
}

// Each fixture's name becomes the test name and part of its approved file name.
INSTANTIATE_TEST_SUITE_P(Fixtures, StyleScreens, ::testing::ValuesIn(styleFixtures()),
                         [](const ::testing::TestParamInfo<StyleFixture>& param) {
                           return param.param.name;
                         });

// --- The demo book, through qvt render --------------------------------------------------------

struct DemoItem {
  int notebook;
  int item;
};

class DemoScreens : public ::testing::TestWithParam<DemoItem> {};

TEST_P(DemoScreens, MatchTheApprovedPicture) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString output = folder.filePath("item.png");
  QProcess qvt;
  // Renders at kWidth with the demo password file, and a non-zero exit reports qvt's standard
  // error.
  qvt.start(QV_QVT_BINARY,
            {"render", QV_DEMO_BOOK, QString::number(GetParam().notebook), QString::number(GetParam().item),
             "-o", output, "--width", QString::number(kWidth), "--item-password-file", QV_DEMO_PASSWORD});
  ASSERT_TRUE(qvt.waitForFinished(60000));
  ASSERT_EQ(qvt.exitCode(), 0) << qvt.readAllStandardError().toStdString();
  compareWithApproved("demo-" + std::to_string(GetParam().notebook) + "-" + std::to_string(GetParam().item),
                      QImage(output));
}

INSTANTIATE_TEST_SUITE_P(Book, DemoScreens,
                         ::testing::Values(DemoItem{1, 1}, DemoItem{1, 2}, DemoItem{1, 3}, DemoItem{1, 4},
                                           DemoItem{1, 5}, DemoItem{2, 1}, DemoItem{2, 2}, DemoItem{2, 3},
                                           DemoItem{2, 4}, DemoItem{3, 1}, DemoItem{3, 2}, DemoItem{3, 3},
                                           DemoItem{4, 1}, DemoItem{4, 2}),
                         [](const ::testing::TestParamInfo<DemoItem>& param) {
                           // Names such as Notebook1Item2 are built from the notebook and item
                           // numbers.
                           return "Notebook" + std::to_string(param.param.notebook) + "Item" +
                                  std::to_string(param.param.item);
                         });

}  // namespace
}  // namespace richdoc::view

int main(int argc, char** argv) {
  // The offscreen platform is set before QApplication is constructed, so the tests run without a
  // display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
