// The search box's history of strings and the search button's caption for each scope tag.
#include <QTest>

#include "reader/ui/panels/SearchHistory.h"
#include "reader/ui/panels/SearchPanels.h"
#include "tests/reader/ReaderTestRegistry.h"

class SearchBoxTextsTest : public QObject {
  Q_OBJECT
 private slots:
  // Add puts the string first and drops a later entry that is equal ignoring case, keeping the
  // first spelling: adding "alpha" moves "Alpha" to the front.
  void historyMostRecentFirstWithoutDuplicatesKeepingFirstSpelling() {
    reader::TSearchHistory history;
    history.Add("Alpha");
    history.Add("beta");
    history.Add("alpha");
    QCOMPARE(history.Items(), (std::vector<std::string>{"Alpha", "beta"}));
    // The case-blind match covers accented letters too, so "été" moves "ÉTÉ" to the front, and
    // "BETA" then moves "beta" ahead of both.
    history.Add("ÉTÉ");
    history.Add("été");
    history.Add("BETA");
    QCOMPARE(history.Items(), (std::vector<std::string>{"beta", "ÉTÉ", "Alpha"}));
    history.Clear();
    QVERIFY(history.Items().empty());
  }

  void buttonCaptionOfEachScope_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("caption");
    QTest::newRow("note") << 1 << "Search Tab";
    QTest::newRow("subtree") << 2 << "Search Subtree";
    QTest::newRow("item") << 3 << "Search Item";
    QTest::newRow("file") << 0 << "Search File";
    // Tags outside 1 to 3 get the file caption, as tag 0 does.
    QTest::newRow("unknown") << 9 << "Search File";
  }
  void buttonCaptionOfEachScope() {
    QFETCH(int, tag);
    QFETCH(QString, caption);
    QCOMPARE(reader::searchButtonCaption(tag), caption);
  }
};

READER_TEST(SearchBoxTextsTest);
#include "SearchBoxTextsTest.moc"
