// The reader's dialogs: built-in texts without a language table, texts from a table, the wait
// dialog's Abort, and the item password prompt driven through the real dialog.
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/cipher/ItemPasswordPrompt.h"
#include "reader/ui/dialogs/Localization.h"
#include "reader/ui/dialogs/TfrmGetNotePass.h"
#include "reader/ui/dialogs/TfrmPassword.h"
#include "reader/ui/dialogs/TfrmQVTWait.h"
#include "tests/reader/ReaderTestRegistry.h"

namespace {

// Keys are looked up as "section/key", and a missing key returns the caller's fallback.
// readInteger always returns the fallback.
class MapTable : public reader::LanguageTableSource {
 public:
  QString readString(const QString& section, const QString& key, const QString& fallback) const override {
    return entries.value(section + "/" + key, fallback);
  }
  int readInteger(const QString&, const QString&, int fallback) const override { return fallback; }
  QMap<QString, QString> entries;
};

// Answers the next modal dialog with `text` and OK, or with Cancel when `text` is null.
void answerNextDialog(const QString& text) {
  // A zero-delay timer fires only once the event loop runs, which happens inside the modal
  // dialog's own loop, so the dialog is then the active modal widget. If no item password dialog
  // is active, nothing happens. A null text cancels, while an empty but non-null text would be
  // typed and accepted.
  QTimer::singleShot(0, [text] {
    auto* dialog = qobject_cast<reader::TfrmGetNotePass*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (text.isNull()) {
      dialog->reject();
      return;
    }
    dialog->edtPassword->setText(text);
    dialog->accept();
  });
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void builtInTexts() {
    reader::TfrmPassword password;
    QCOMPARE(password.windowTitle(), QString("File Access Password"));
    QCOMPARE(password.findChild<QLabel*>("lblEnterPassword")->text(),
             QString("Please enter the password to access this file."));
    QCOMPARE(password.Edit_Pass->echoMode(), QLineEdit::Password);
    QCOMPARE(password.btnOK->text(), QString("OK"));
    // With no language table set, each dialog shows its built-in texts.
    reader::TfrmGetNotePass item({});
    QCOMPARE(item.windowTitle(), QString("Item Password Required"));
    QCOMPARE(item.findChild<QGroupBox*>("GroupBox1")->title(), QString("Enter item password:"));
    QCOMPARE(item.btnHint->text(), QString("Hint"));
    reader::TfrmQVTWait wait;
    QCOMPARE(wait.windowTitle(), QString("Please Wait..."));
    QCOMPARE(wait.btnCancel->text(), QString("Abort"));
    // Without a table, the given default text is returned unchanged.
    QCOMPARE(reader::GetLocalizedString("strAtCount", "%d KB / %d KB in %d / %d", "Strings"),
             QString("%d KB / %d KB in %d / %d"));
  }

  void textsFromALanguageTable() {
    auto table = std::make_unique<MapTable>();
    table->entries = {{"Strings/strOK", "Jawohl"},
                      {"Password/Caption", "Kennwort"},
                      {"Password/lblEnterPassword", "Bitte Kennwort eingeben."}};
    // The table is removed right after the dialog is built, yet its texts stay, so texts are read
    // at construction. The key missing from the table, Cancel, falls back to the built-in text.
    reader::setLanguageTable(std::move(table));
    reader::TfrmPassword password;
    reader::setLanguageTable(nullptr);
    QCOMPARE(password.windowTitle(), QString("Kennwort"));
    QCOMPARE(password.btnOK->text(), QString("Jawohl"));
    QCOMPARE(password.btnCancel->text(), QString("Cancel"));
    QCOMPARE(password.findChild<QLabel*>("lblEnterPassword")->text(), QString("Bitte Kennwort eingeben."));
  }

  void waitDialogAbort() {
    QWidget main;
    main.show();
    // The dialog is created with new and never deleted here. After CloseDlg, only the posted
    // deferred delete frees it, as the QPointer shows.
    auto* wait = new reader::TfrmQVTWait;
    wait->ShowDlg("Compacting File...");
    QCOMPARE(wait->lMessage->text(), QString("Compacting File..."));
    QVERIFY(wait->IsShown);
    QVERIFY(!main.isEnabled());  // the other windows wait
    // progress returns true while no Abort has happened. After the click, the next report returns
    // false, yet it still moves the bar to 20.
    QVERIFY(wait->progress(10));
    QTest::mouseClick(wait->btnCancel, Qt::LeftButton);
    QVERIFY(!wait->progress(20));  // the next report tells the work to stop
    QCOMPARE(wait->pb->value(), 20);
    QPointer<reader::TfrmQVTWait> alive(wait);
    wait->CloseDlg();
    QVERIFY(main.isEnabled());
    // Delivering the posted deferred-delete events runs the deletion that CloseDlg queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
  }

  void itemPasswordThroughTheDialog() {
    // A source with the password "pw" under the default salt.
    struct Head : notesdata::HeadPasswordSource {
      std::optional<std::vector<uint8_t>> notePass() override { return stored; }
      std::optional<std::u16string> notePassHint() override { return u"the usual"; }
      std::optional<std::vector<uint8_t>> stored;
    } head;
    // The source stores the digest of "pw", so only that text passes the check.
    const notesdata::PasswordDigestBytes digest = notesdata::PasswordDigest("pw");
    head.stored = std::vector<uint8_t>(digest.begin(), digest.end());
    notesdata::ItemPassword remembered;
    const auto dialogs = reader::itemPasswordDialogs(nullptr, [] { return QString("the usual"); });
    // The first prompt is answered "wrong". The 50 ms timer queues the answer "pw" for a later
    // prompt, so success means a wrong password brings the prompt back.
    answerNextDialog("wrong");
    QTimer::singleShot(50, [] { answerNextDialog("pw"); });
    QVERIFY(notesdata::GetItemPassword(remembered, head, dialogs));
    // A cancelled prompt makes GetItemPassword return false. A fresh ItemPassword is used so
    // nothing is carried over from the first call.
    answerNextDialog(QString());
    notesdata::ItemPassword fresh;
    QVERIFY(!notesdata::GetItemPassword(fresh, head, dialogs));
  }
};

READER_TEST(DialogsTest);
#include "DialogsTest.moc"
