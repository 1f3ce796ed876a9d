// The settings file: defaults, round trip, font styles, one file per reader name.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "reader/app/FontStyle.h"
#include "reader/app/ReaderSettings.h"
#include "tests/reader/ReaderTestRegistry.h"

using reader::ReaderSettings;
using reader::ReaderSettingsValues;

class SettingsTest : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir dir_;
  QByteArray savedConfig_;

  // Fonts passed to read as the fallback for missing or unusable font keys.
  ReaderSettingsValues defaults() const {
    ReaderSettingsValues values;
    values.TabFont = QFont("DejaVu Sans", 9);
    values.TreeFont = QFont("DejaVu Serif", 10);
    return values;
  }

 private slots:
  // Before each test function the settings root points at the temporary folder, and cleanup puts
  // back the saved value.
  void init() {
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
  }
  void cleanup() { qputenv("XDG_CONFIG_HOME", savedConfig_); }

  void fileNameFollowsTheReaderName() {
    // The ini name is the program's file name with any ".exe" dropped, inside a Quillvault folder:
    // "My Notes.exe" gives "My Notes.ini", and "quillvault-reader" gives "quillvault-reader.ini".
    QCOMPARE(ReaderSettings::GetIniFileName("/opt/books/My Notes.exe"),
             dir_.path() + "/Quillvault/My Notes.ini");
    QCOMPARE(ReaderSettings::GetIniFileName("/usr/bin/quillvault-reader"),
             dir_.path() + "/Quillvault/quillvault-reader.ini");
  }

  void emptyFileGivesTheDefaults() {
    ReaderSettings settings(ReaderSettings::GetIniFileName("/x/defaults-reader"));
    QString error;
    const ReaderSettingsValues values = settings.read(defaults(), &error);
    QVERIFY(error.isEmpty());
    // These defaults come from ReaderSettings itself, unlike the fonts, which come from
    // defaults().
    QCOMPARE(values.Bounds, QRect(50, 20, 700, 500));
    QVERIFY(values.StatusBar);
    QCOMPARE(values.TrackBarPos, 50);
    QVERIFY(values.AttachAuto);
    QCOMPARE(values.TabFont, defaults().TabFont);
    QCOMPARE(values.TreeFont, defaults().TreeFont);
    QVERIFY(QFileInfo(dir_.path() + "/Quillvault").isDir());  // the folder is made when missing
  }

  void roundTrip() {
    ReaderSettings settings(ReaderSettings::GetIniFileName("/x/round-trip"));
    ReaderSettingsValues written = defaults();
    written.StatusBar = false;
    written.TrackBarPos = 77;
    written.Bounds = QRect(11, 22, 640, 480);
    written.TabFont = QFont("DejaVu Sans Mono", 12);
    // Code 10 is bold plus underline, as the style rows below show.
    reader::IntToFontStyle(10, written.TabFont);
    written.TreeFont = QFont("DejaVu Serif", 8);
    written.AttachAuto = false;
    QVERIFY(settings.write(written));
    const ReaderSettingsValues read = settings.read(defaults());
    QCOMPARE(read.StatusBar, false);
    QCOMPARE(read.TrackBarPos, 77);
    QCOMPARE(read.Bounds, written.Bounds);
    QCOMPARE(read.TabFont.family(), QString("DejaVu Sans Mono"));
    QCOMPARE(read.TabFont.pointSize(), 12);
    QCOMPARE(reader::FontStyleToInt(read.TabFont), 10);
    QCOMPARE(read.TreeFont.pointSize(), 8);
    QCOMPARE(read.AttachAuto, false);
    // The sections and keys as other readers of the file expect them.
    QSettings raw(settings.fileName(), QSettings::IniFormat);
    QCOMPARE(raw.value("View/TrackBarPos").toInt(), 77);
    // The bounds are stored as separate ui keys; Left holds the rectangle's x.
    QCOMPARE(raw.value("ui/Left").toInt(), 11);
    QCOMPARE(raw.value("ui/TabFontStyle").toInt(), 10);
    QCOMPARE(raw.value("ui/AttachAuto").toInt(), 0);
  }

  void fontStyleCodes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    // The rows give one bit per style: 8 bold, 4 italic, 2 underline and 1 strike-out, so 12 =
    // 8+4, 10 = 8+2 and 15 is all four.
    QTest::newRow("0 plain") << 0 << false << false << false << false;
    QTest::newRow("12 bold italic") << 12 << true << true << false << false;
    QTest::newRow("10 bold underline") << 10 << true << false << true << false;
    QTest::newRow("15 everything") << 15 << true << true << true << true;
    QTest::newRow("1 strike-out") << 1 << false << false << false << true;
  }
  void fontStyleCodes() {
    QFETCH(int, code);
    ReaderSettings settings(ReaderSettings::GetIniFileName("/x/styles"));
    {
      QSettings raw(settings.fileName(), QSettings::IniFormat);
      raw.setValue("ui/TabFontStyle", code);
    }
    const QFont font = settings.read(defaults()).TabFont;
    QTEST(font.bold(), "bold");
    QTEST(font.italic(), "italic");
    QTEST(font.underline(), "underline");
    QTEST(font.strikeOut(), "strikeOut");
    // FontStyleToInt reverses the decoding and gives back the same code.
    QCOMPARE(reader::FontStyleToInt(font), code);
  }

  void twoReaderNamesKeepTwoFiles() {
    ReaderSettings first(ReaderSettings::GetIniFileName("/a/notes-one"));
    ReaderSettings second(ReaderSettings::GetIniFileName("/b/notes-two"));
    ReaderSettingsValues one = defaults();
    one.TrackBarPos = 10;
    ReaderSettingsValues two = defaults();
    two.TrackBarPos = 90;
    QVERIFY(first.write(one));
    QVERIFY(second.write(two));
    QVERIFY(first.fileName() != second.fileName());
    // Both files sit in the same folder and differ only in name.
    QCOMPARE(QFileInfo(first.fileName()).absolutePath(), QFileInfo(second.fileName()).absolutePath());
    QCOMPARE(first.read(defaults()).TrackBarPos, 10);
    QCOMPARE(second.read(defaults()).TrackBarPos, 90);
  }

  void unusableFolderReportsAndKeepsDefaults() {
    // A plain file where the folder should be.
    QFile blocker(dir_.path() + "/blocked");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // This path passes through a regular file, so the folder cannot be made; read reports an error
    // yet still returns the defaults.
    ReaderSettings settings(dir_.path() + "/blocked/Quillvault/r.ini");
    QString error;
    const ReaderSettingsValues values = settings.read(defaults(), &error);
    QVERIFY(!error.isEmpty());
    QCOMPARE(values.Bounds, QRect(50, 20, 700, 500));
  }

  void damagedValuesFallBack() {
    ReaderSettings settings(ReaderSettings::GetIniFileName("/x/damaged"));
    {
      QSettings raw(settings.fileName(), QSettings::IniFormat);
      // A non-numeric width, a non-boolean StatusBar and a negative size each fall back, giving
      // width 700, the status bar on and tab font size 9 from defaults().
      raw.setValue("ui/Width", "wide");
      raw.setValue("View/StatusBar", "maybe");
      raw.setValue("ui/TabFontSize", "-3");
    }
    const ReaderSettingsValues values = settings.read(defaults());
    QCOMPARE(values.Bounds.width(), 700);
    QVERIFY(values.StatusBar);
    QCOMPARE(values.TabFont.pointSize(), 9);
  }
};

// Registers the class for the shared test program.
READER_TEST(SettingsTest);
#include "SettingsTest.moc"
