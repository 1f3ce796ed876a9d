// Extracting attachments into the private temporary folder, saving them, and the confirmation
// before anything that could run code is opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bookbuilder/NotesBookWriter.h"
#include "dbengine/file/FileOpener.h"
#include "notesdata/dm/Tdm.h"
#include "reader/ui/content/AttachmentOpener.h"
#include "tests/reader_content/QtApp.h"

namespace reader {
namespace {

// A file that can't be opened reads as "<unreadable>", so it cannot pass for an empty file in the
// comparisons.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A scripted desktop: records what it was asked to open and answers the confirmation.
struct FakeDesktop {
  // Each list records, in order, the arguments of one kind of request; answer is what every
  // confirmation returns.
  QStringList confirmed, opened, started;
  bool answer = false;

  // The lambdas capture this, so the FakeDesktop must outlive the returned launcher. In the
  // fixture, desktop_ is declared before attachments_ and is therefore destroyed after it.
  ShellLauncher launcher() {
    ShellLauncher shell;
    shell.confirm = [this](const QString& target) {
      confirmed << target;
      return answer;
    };
    shell.openWithDesktop = [this](const QString& target) {
      opened << target;
      return true;
    };
    shell.startDetached = [this](const QString& program, const QStringList& arguments) {
      started << program + " " + arguments.join(' ');
      return true;
    };
    return shell;
  }
};

class AttachmentOpenerTest : public ::testing::Test {
 protected:
  // Builds a one-notebook book in memory. Item 2 is encrypted under "pw" and holds attachment 3.
  // Attachment 2 has a name that climbs out of its folder, 4 is a shell script, and 9 is a link to
  // "outside.txt", which is not created here.
  void SetUp() override {
    readertest::app();
    bookbuilder::NotesBook book;
    book.ItemPassword = "pw";
    bookbuilder::BookNotebook note;
    note.ID = 1;
    note.Caption = u"N";
    bookbuilder::BookItem plain, secret;
    plain.ID = 1, plain.Caption = u"plain";
    secret.ID = 2, secret.Caption = u"secret", secret.Encrypt = true;
    note.Items = {plain, secret};
    book.Notebooks = {note};
    auto attach = [](int32_t aid, int32_t item, std::u16string name, std::string content) {
      bookbuilder::BookAttachment a;
      a.AID = aid, a.PID = 1, a.NID = item, a.Name = std::move(name);
      a.File.assign(content.begin(), content.end());
      return a;
    };
    bookbuilder::BookAttachment link;
    link.AID = 9, link.PID = 1, link.NID = 1, link.Name = u"outside.txt", link.Flag = 1;
    link.T = u"outside.txt";
    book.Attachments = {attach(1, 1, u"report.txt", "the report"), attach(2, 1, u"../../escape.txt", "up"),
                        attach(3, 2, u"secret.txt", "hidden words"), attach(4, 1, u"run.sh", "#!/bin/sh\n"),
                        link};
    // The built book lives only in the memory opener under "book.qvt", and the hooks make the
    // database open it from there.
    opener_.addBytes("book.qvt", bookbuilder::NotesBookWriter().build(book));
    dbengine::EngineHooks hooks;
    hooks.opener = &opener_;
    dm_ = std::make_unique<notesdata::Tdm>(nullptr, hooks);
    dm_->ABSDatabase.DatabaseFileName = "book.qvt";
    dm_->ABSDatabase.Open();
    attachments_ =
        std::make_unique<AttachmentOpener>(*dm_, desktop_.launcher(), [this] { return password_; });
    // Relative link targets resolve against base_.
    attachments_->setLinkBase(base_.path());
  }

  dbengine::MemoryFileOpener opener_;
  std::unique_ptr<notesdata::Tdm> dm_;
  FakeDesktop desktop_;
  std::optional<std::string> password_ = "pw";
  QTemporaryDir base_;
  std::unique_ptr<AttachmentOpener> attachments_;
};

TEST_F(AttachmentOpenerTest, ExtractsIntoAPrivateFolderUnderAFreshName) {
  const QString first = attachments_->ExtractToTemp(1, false);
  const QString folder = attachments_->TempAttachFolder();
  EXPECT_EQ(QFileInfo(first).fileName(), "report.txt");
  EXPECT_EQ(readAll(first), "the report");
  EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0);  // no group or other bits: 0700
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &info), 0);
  // The extracted file is readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const QString second = attachments_->ExtractToTemp(1, false);  // the first copy stays
  EXPECT_EQ(QFileInfo(second).fileName(), "report_1.txt");
  // The list of open attachments keeps one entry per extraction, in order, with the file name
  // actually used.
  EXPECT_EQ(attachments_->OpenAttachments().at(1).FileName, second);

  // A symbolic link planted under the next name is skipped, never written through.
  const QString outside = base_.filePath("victim.txt");
  QFile(outside).open(QIODevice::WriteOnly);
  ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                      QFile::encodeName(folder + "/report_2.txt").constData()),
            0);
  // report_2.txt is taken by the planted link, so the next free name is report_3.txt, and the file
  // the link points to stays empty.
  const QString third = attachments_->ExtractToTemp(1, false);
  EXPECT_EQ(QFileInfo(third).fileName(), "report_3.txt");
  EXPECT_EQ(readAll(outside), "");

  // Close deletes the whole folder and forgets every extracted entry.
  attachments_->Close();
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_TRUE(attachments_->OpenAttachments().empty());
}

TEST_F(AttachmentOpenerTest, NamesThatClimbOutStayInside) {
  // The climbing name "../../escape.txt" is cut to its last part, and the file lands in the
  // temporary folder itself.
  const QString path = attachments_->ExtractToTemp(2, false);
  EXPECT_EQ(QFileInfo(path).fileName(), "escape.txt");
  EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(attachments_->TempAttachFolder()).absoluteFilePath());
  // SafeFileName turns a bare ".." into "attachment", keeps the last part of a backslash path and
  // replaces a control character with an underscore.
  EXPECT_EQ(AttachmentOpener::SafeFileName(".."), "attachment");
  EXPECT_EQ(AttachmentOpener::SafeFileName("a\\b\\c.doc"), "c.doc");
  EXPECT_EQ(AttachmentOpener::SafeFileName(QString("x") + QChar(1) + "y"), "x_y");
}

TEST_F(AttachmentOpenerTest, EncryptedAttachmentsAreDecipheredOrRefused) {
  // With "pw", the encrypted attachment reads back as its original text. Without a password, the
  // extraction throws rather than returning a path.
  EXPECT_EQ(readAll(attachments_->ExtractToTemp(3, true)), "hidden words");
  password_.reset();  // the user cancels the password prompt
  EXPECT_THROW(attachments_->ExtractToTemp(3, true), std::runtime_error);
}

TEST_F(AttachmentOpenerTest, OpeningConfirmsScriptsButNotDocuments) {
  std::vector<QString> messages;
  auto inform = [&](const QString& text) { messages.push_back(text); };
  // A plain text attachment goes straight to the desktop, with no confirmation.
  attachments_->OpenAttachment(1, false, inform);
  ASSERT_EQ(desktop_.opened.size(), 1);
  EXPECT_TRUE(desktop_.confirmed.isEmpty());

  attachments_->OpenAttachment(4, false, inform);  // run.sh: asked, refused
  EXPECT_EQ(desktop_.confirmed.size(), 1);
  EXPECT_TRUE(desktop_.confirmed[0].endsWith("run.sh"));
  EXPECT_EQ(desktop_.opened.size(), 1);
  desktop_.answer = true;
  // With the answer now yes, the same script is opened.
  attachments_->OpenAttachment(4, false, inform);
  EXPECT_EQ(desktop_.opened.size(), 2);

  attachments_->OpenAttachment(9, false, inform);  // a link whose target is missing
  // 42 is not an attachment of the book, so it gets the second message.
  attachments_->OpenAttachment(42, false, inform);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Can't find this file, Maybe it has been deleted or moved.");
  EXPECT_EQ(messages[1], "Can't find the specified attachment, Maybe it has be deleted.");
  // Once outside.txt exists in base_, the link opens that path.
  QFile(base_.filePath("outside.txt")).open(QIODevice::WriteOnly);
  attachments_->OpenAttachment(9, false, inform);
  EXPECT_EQ(desktop_.opened.last(), base_.filePath("outside.txt"));
}

TEST_F(AttachmentOpenerTest, SaveReplacesTheChosenFile) {
  const QString path = base_.filePath("saved.txt");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("old content that is longer");
  file.close();
  // The existing, longer file is replaced whole: the exact match shows that no old tail is left.
  attachments_->SaveAttachment(1, false, path);
  EXPECT_EQ(readAll(path), "the report");
  // Encrypted attachments are saved deciphered too.
  attachments_->SaveAttachment(3, true, path);
  EXPECT_EQ(readAll(path), "hidden words");
}

// Web and mail addresses open directly. Other schemes, such as smb and file, ask first, and with
// the answer no they return false and open nothing.
TEST(ShellLauncher, ConfirmsBeforeAnythingThatCanRunCode) {
  readertest::app();
  FakeDesktop desktop;
  ShellLauncher shell = desktop.launcher();
  EXPECT_TRUE(shell.open("https://example.org"));
  EXPECT_TRUE(shell.open("mailto:a@b.c"));
  EXPECT_FALSE(shell.open("smb://server/share"));
  EXPECT_FALSE(shell.open("file:///usr/bin/env"));
  EXPECT_EQ(desktop.confirmed, (QStringList{"smb://server/share", "file:///usr/bin/env"}));
  EXPECT_EQ(desktop.opened, (QStringList{"https://example.org", "mailto:a@b.c"}));
  // openReaderFile starts a detached program whose arguments end with the book's path and the
  // given target, which passes through unchanged.
  EXPECT_TRUE(shell.openReaderFile("/books/other.qvt", "{0B6C4F2A-1D3E-4A5B-8C7D-9E0F1A2B3C4D}#Top"));
  ASSERT_EQ(desktop.started.size(), 1);
  EXPECT_TRUE(desktop.started[0].endsWith(" /books/other.qvt {0B6C4F2A-1D3E-4A5B-8C7D-9E0F1A2B3C4D}#Top"));
}

}  // namespace
}  // namespace reader
