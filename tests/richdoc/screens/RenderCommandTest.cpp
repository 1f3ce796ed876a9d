// qvt render as a command: PDF in the print layout, --rvf files, and its usage errors.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// exitCode stays -1 and error stays empty when the process does not finish in time.
struct QvtRun {
  int exitCode = -1;
  QByteArray error;
};

// Runs the qvt binary with a 60-second limit and keeps its exit code and standard error.
QvtRun qvt(const QStringList& arguments) {
  QProcess process;
  process.start(QV_QVT_BINARY, arguments);
  QvtRun run;
  if (!process.waitForFinished(60000)) return run;
  run.exitCode = process.exitCode();
  run.error = process.readAllStandardError();
  return run;
}

TEST(RenderCommand, WritesAPdfInThePrintLayout) {
  QTemporaryDir folder;
  const QString pdf = folder.filePath("table.pdf");
  // Notebook 2, item 3 of the demo book is written as PDF, and only the PDF signature and a /Title
  // entry are checked.
  ASSERT_EQ(qvt({"render", QV_DEMO_BOOK, "2", "3", "-o", pdf}).exitCode, 0);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.contains("/Title"));
}

TEST(RenderCommand, RendersRvfFilesAndSaysWhenTheyAreDamaged) {
  QTemporaryDir folder;
  const QString rvf = folder.filePath("broken.rvf");
  QFile file(rvf);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("-8 1 0\r\n0 0 0 0 1 0\r\nno such record\r\n");
  file.close();
  const QString png = folder.filePath("out.png");
  // A damaged RVF file still renders: the exit code is 0, standard error mentions "damaged", and
  // the picture is written.
  const QvtRun run = qvt({"render", "--rvf", rvf, "-o", png});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.error.contains("damaged"));
  EXPECT_TRUE(QFile::exists(png));
}

TEST(RenderCommand, UsageErrors) {
  QTemporaryDir folder;
  struct Case {
    QStringList arguments;
    int exitCode;
    const char* message;
  };
  const QString png = folder.filePath("x.png");
  for (const Case& c :
       {Case{{"render", QV_DEMO_BOOK, "2", "3", "-o", folder.filePath("x.gif")}, 2, ".png or .pdf"},
        Case{{"render", QV_DEMO_BOOK, "2", "-o", png}, 2, "NOTEBOOK_ID ITEM_ID"},
        Case{{"render", QV_DEMO_BOOK, "2", "3", "-o", png, "--width", "5"}, 2, "--width"},
        Case{{"render", "--rvf", folder.filePath("missing.rvf"), "-o", png}, 1, "cannot read"},
        Case{{"render", QV_DEMO_BOOK, "2", "99", "-o", png}, 1, ""}}) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const QvtRun run = qvt(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.error.contains(c.message)) << run.error.toStdString();
  }
  // None of the cases writes the picture.
  EXPECT_FALSE(QFile::exists(png));
}

}  // namespace
