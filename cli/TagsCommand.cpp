// `qvt tags FILE`: the book's tags with the number of items carrying each, in the order of the
// reader's tags panel: a sorted list of "tag (count)" entries.
#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"
#include "notesdata/records/TagListEntry.h"

namespace {

struct TagsOptions {
  qvt::BookOptions book;
  bool json = false;
};

struct TagRow {
  std::u16string tag;
  int64_t count = 0;
  std::u16string entry;  // what the panel shows and sorts by
};

// The panel's list box sorts its entries in the user's locale without regard to case. Entries
// that compare equal keep the book's order.
void sortLikeTheTagsPanel(std::vector<TagRow>& rows) {
  icu::Locale locale = icu::Locale::getDefault();
  // Without a language setting ICU picks the POSIX locale, which orders by code point with upper
  // case first; the reader's list box never sorts that way, so take the root collation then.
  if (std::strcmp(locale.getName(), "en_US_POSIX") == 0) locale = icu::Locale::getRoot();
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
  if (U_FAILURE(status) || !collator) {
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  }
  if (U_FAILURE(status) || !collator) throw std::runtime_error("no collation available to sort the tags");
  collator->setStrength(icu::Collator::SECONDARY);
  std::stable_sort(rows.begin(), rows.end(), [&collator](const TagRow& a, const TagRow& b) {
    UErrorCode compareStatus = U_ZERO_ERROR;
    return collator->compare(a.entry.data(), static_cast<int32_t>(a.entry.size()), b.entry.data(),
                             static_cast<int32_t>(b.entry.size()), compareStatus) == UCOL_LESS;
  });
}

int runTags(const TagsOptions& options) {
  qvt::NotesBookSession session(options.book);
  notesdata::Tdm& dm = session.dm();
  const std::vector<std::u16string> tags = dm.GetTagAndBookmarkList();
  const std::vector<int64_t> counts = dm.GetTagCount(tags);
  std::vector<TagRow> rows;
  rows.reserve(tags.size());
  for (size_t i = 0; i < tags.size(); ++i)
    rows.push_back({tags[i], counts[i], notesdata::TagListEntry(tags[i], counts[i])});
  sortLikeTheTagsPanel(rows);

  if (options.json) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& row : rows) out.push_back({{"tag", qvt::utf8(row.tag)}, {"count", row.count}});
    qvt::printJson(out);
    return qvt::kExitOk;
  }
  for (const auto& row : rows) std::cout << qvt::utf8(row.entry) << "\n";
  return qvt::kExitOk;
}

qvt::RegisterCommand tagsCommand(
    "tags", "List the book's tags with the number of items carrying each", [](CLI::App& command) {
      auto options = std::make_shared<TagsOptions>();
      command.footer(
          "Tags are listed as the reader's tags panel shows them: \"tag (count)\" entries sorted in the "
          "user's "
          "locale without regard to case. A count covers the items of every notebook, not the templates or "
          "the "
          "recycle bin.");
      qvt::addBookOptions(command, options->book);
      command.add_flag("--json", options->json, "Print [{tag, count}]");
      return [options] { return qvt::runReporting(options->json, [options] { return runTags(*options); }); };
    });

}  // namespace
