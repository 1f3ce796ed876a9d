// The command line: positions, the item argument's GUID and anchor, options.
#include <QTest>

#include "reader/app/CommandLine.h"
#include "tests/reader/ReaderTestRegistry.h"

namespace {
// This braced GUID is 38 characters long with upper-case hex digits. Every parsed target's
// toString is compared with it, so toString must print this exact form.
constexpr char kGuid[] = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
}

class CommandLineTest : public QObject {
  Q_OBJECT
 private slots:
  // A target needs a braced GUID in the first 38 characters. A '#' at position 38 starts the
  // anchor, which keeps any later '#'. A lone '#' gives an empty anchor, and any other 39th
  // character is ignored. Lower-case input is accepted, while an argument not starting with '{',
  // or an empty one, gives no target.
  void itemArgument_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("target");
    QTest::addColumn<QString>("anchor");
    const QString guid = kGuid;
    QTest::newRow("exactly 38 characters") << guid << true << QString();
    QTest::newRow("lone #") << guid + "#" << true << QString();
    QTest::newRow("anchor") << guid + "#Intro" << true << QString("Intro");
    QTest::newRow("anchor with #") << guid + "#a#b" << true << QString("a#b");
    QTest::newRow("other 39th character") << guid + "x" << true << QString();
    QTest::newRow("lower-case GUID") << guid.toLower() << true << QString();
    QTest::newRow("not {") << "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9" << false << QString();
    QTest::newRow("empty") << QString() << false << QString();
  }
  void itemArgument() {
    QFETCH(QString, argument);
    const auto target = reader::parseItemArgument(argument);
    QTEST(target.has_value(), "target");
    if (!target) return;
    // The lower-case row is compared with kGuid too, so the parsed GUID prints in upper case
    // whatever case it was given in.
    QCOMPARE(QString::fromStdString(target->guid.toString()), QString(kGuid));
    QTEST(target->anchor, "anchor");
  }

  // Once an argument starts with '{' it must be a well-formed GUID, or the parser throws instead
  // of returning no target. In the last row, the 38th character is 'x' where '}' belongs.
  void malformedGuidThrows_data() {
    QTest::addColumn<QString>("argument");
    QTest::newRow("short") << "{0A1B2C3D}";
    QTest::newRow("bad digit") << "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FZ}";
    QTest::newRow("no closing brace") << "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9x#a";
  }
  void malformedGuidThrows() {
    QFETCH(QString, argument);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, reader::parseItemArgument(argument));
  }

  // A braced GUID argument is taken as the item, even when no book comes before it; any other
  // plain argument is the book. The screenshot path comes either as the next argument or after
  // '=', and options may come before positions.
  void positions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("nothing") << QStringList{} << ""
                             << ""
                             << "";
    QTest::newRow("item only") << QStringList{kGuid} << "" << kGuid << "";
    QTest::newRow("book") << QStringList{"a.qvt"} << "a.qvt"
                          << ""
                          << "";
    QTest::newRow("book and item") << QStringList{"a.qvt", kGuid} << "a.qvt" << kGuid << "";
    QTest::newRow("screenshot") << QStringList{"a.qvt", "--screenshot", "w.png"} << "a.qvt"
                                << ""
                                << "w.png";
    QTest::newRow("screenshot=") << QStringList{"--screenshot=w.png", "a.qvt"} << "a.qvt"
                                 << ""
                                 << "w.png";
  }
  void positions() {
    QFETCH(QStringList, arguments);
    const reader::ReaderArguments parsed = reader::parseReaderArguments(arguments);
    QVERIFY(parsed.error.isEmpty());
    QTEST(parsed.bookPath, "book");
    QTEST(parsed.itemArgument, "item");
    QTEST(parsed.screenshotPath, "screenshot");
  }

  void panelOptions() {
    const auto parsed = reader::parseReaderArguments(
        {"a.qvt", "--panel", "tags", "--search=two words", "--screenshot", "w.png"});
    QVERIFY(parsed.error.isEmpty());
    QCOMPARE(parsed.bookPath, QString("a.qvt"));
    QCOMPARE(parsed.panel, QString("tags"));
    QCOMPARE(parsed.searchText, QString("two words"));
    QCOMPARE(parsed.screenshotPath, QString("w.png"));
  }

  // An unknown option, or --screenshot or --search with no value, sets the error text.
  // --panel=left is also rejected, although --panel tags is accepted above. --help sets the help
  // flag.
  void badOptions() {
    QVERIFY(!reader::parseReaderArguments({"--bogus"}).error.isEmpty());
    QVERIFY(!reader::parseReaderArguments({"--screenshot"}).error.isEmpty());
    QVERIFY(!reader::parseReaderArguments({"--search"}).error.isEmpty());
    QVERIFY(!reader::parseReaderArguments({"--panel=left"}).error.isEmpty());
    QVERIFY(reader::parseReaderArguments({"--help"}).help);
  }
};

READER_TEST(CommandLineTest);
#include "CommandLineTest.moc"
