// The data module's tag and bookmark queries. Tag tests are SQL LIKE patterns on the escaped
// tag strings of the item tables.
#include "dbengine/sql/TextConversion.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/TagString.h"

namespace notesdata {
namespace {

// The pattern as the statement text carries it (UTF-8, so what that cannot hold is replaced).
std::u16string likePattern(std::u16string_view tag) {
  return dbengine::utf8ToUtf16(dbengine::utf16ToUtf8(TagLikePattern(tag)));
}

std::string likeCondition(std::u16string_view tag) {
  return "tags like '" + dbengine::utf16ToUtf8(TagLikePattern(tag)) + "'";
}

}  // namespace

std::vector<std::u16string> Tdm::GetTagsInHeadTable() {
  // Without HeadTable (version 0) or its Tags column (before version 3) there are no tags.
  dbengine::TABSQuery query(ABSDatabase);
  if (!openHeadValue(query, "Tags")) return {};
  return SplitHeadTagLines(query.Fields(0).AsWideString());
}

THeadTags Tdm::GetHeadTags() {
  dbengine::TABSQuery query(ABSDatabase);
  if (!openHeadValue(query, "Tags")) return {};
  return THeadTags::parse(query.Fields(0).AsWideString());
}

std::vector<std::u16string> Tdm::GetTagAndBookmarkList() { return GetHeadTags().Tags; }

std::vector<int64_t> Tdm::GetTagCount(const std::vector<std::u16string>& ATagList) {
  std::vector<int64_t> counts(ATagList.size(), 0);
  if (ATagList.empty()) return counts;
  // One scan per notebook counts every tag: the same LIKE on the same text as the statement
  // "select Count(1) from tableN where tags like '%,tag,%'" per tag and notebook, but each
  // Tags value is read and inflated once instead of once per tag.
  std::vector<std::u16string> patterns;
  patterns.reserve(ATagList.size());
  for (const std::u16string& tag : ATagList) patterns.push_back(likePattern(tag));
  requireNoBlobOut();
  for (int32_t noteId : GetTabIDList()) {
    const std::vector<int64_t> found =
        ABSQuery.CountLikeMatches("table" + std::to_string(noteId), "tags", patterns);
    for (size_t i = 0; i < counts.size(); ++i) counts[i] += found[i];
  }
  return counts;
}

std::vector<TItemRecord> Tdm::GetItemsWithTags(const std::vector<std::u16string>& ATags) {
  std::vector<TItemRecord> items;
  if (ATags.empty()) return items;
  for (int32_t noteId : GetTabIDList()) {
    std::string sql = "select ID, Caption, ImageIndex, SelectedIndex from table" + std::to_string(noteId) +
                      " where " + likeCondition(ATags[0]);
    for (size_t i = 1; i < ATags.size(); ++i) sql += "\r\n and " + likeCondition(ATags[i]);
    auto query = openShared(sql);
    for (query->First(); !query->Eof(); query->Next()) {
      TItemRecord item;
      item.NoteID = noteId;
      item.ID = query->Fields(0).AsInteger();
      item.Caption = query->Fields(1).AsWideString();
      item.ImageIndex = query->Fields(2).AsInteger();
      item.SelectedIndex = query->Fields(3).AsInteger();
      items.push_back(std::move(item));
    }
  }
  return items;
}

}  // namespace notesdata
