// Grouping document items into paragraphs, tables and lines.
#include "export/DocumentBlocks.h"

#include <algorithm>

#include "base/text/Utf16.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/UnitConversion.h"
#include "richdoc/viewops/ListNumbering.h"

namespace qvexport {
namespace {

using richdoc::TCustomRVItemInfo;
namespace kind = richdoc::kind;

// Level and start come from the marker unless its list number names a defined list style with
// levels. In that case the ordered flag is read from that style, with the level clamped to the
// last defined one (level 5 in a three-level list reads levels[2]).
ListPlace listPlaceOf(const richdoc::TRVMarkerItemInfo& marker, const richdoc::TRVStyle& style) {
  ListPlace place;
  place.listNo = marker.ListNo;
  // A negative marker level counts as the top level 0.
  place.level = marker.Level < 0 ? 0 : marker.Level;
  place.start = marker.StartFrom;
  place.reset = marker.Reset;
  if (marker.ListNo >= 0 && static_cast<size_t>(marker.ListNo) < style.ListStyles.size()) {
    const auto& levels = style.ListStyles[static_cast<size_t>(marker.ListNo)].Levels;
    if (!levels.empty()) {
      const size_t level = std::min(static_cast<size_t>(place.level), levels.size() - 1);
      place.ordered = richdoc::isNumberedList(levels[level].ListType);
      // A marker without Reset continues the list style's own numbering start; only a resetting
      // marker keeps its own StartFrom.
      if (!marker.Reset) place.start = levels[level].StartFrom;
    }
  }
  return place;
}

// The run an item contributes, or false for items that contribute nothing (markers).
bool makeRun(const TCustomRVItemInfo& item, const richdoc::TRVStyle& style, Run& run) {
  // The link is taken before the kind is decided, so a jump on any kind of item, pictures
  // included, carries its target.
  if (item.GetBoolValueEx(richdoc::TRVItemBoolProperty::rvbpJump, style)) run.link = item.Tag();
  if (item.isText()) {
    run.kind = Run::Kind::kText;
    run.text = item.ItemText;
    run.textStyle = style.actualTextStyleNo(item.StyleNo, item.ParaNo);
    return true;
  }
  switch (item.StyleNo) {
    case kind::kTab:
      run.kind = Run::Kind::kTab;
      run.textStyle = style.actualTextStyleNo(item.associatedTextStyleNo(), item.ParaNo);
      return true;
    case kind::kPicture:
    case kind::kHotPicture: {
      const auto& picture = static_cast<const richdoc::TRVGraphicItemInfo&>(item);
      run.kind = Run::Kind::kPicture;
      run.picture = picture.Image.get();
      // Non-positive stored sizes become 0, which the run fields define as the natural size.
      run.width = picture.ImageWidth > 0 ? LengthToPixels(picture.ImageWidth, style) : 0;
      run.height = picture.ImageHeight > 0 ? LengthToPixels(picture.ImageHeight, style) : 0;
      run.text = text::utf8ToUtf16(picture.Alt);
      // A picture item without an image yields no run, so its pending anchors pass on to the next
      // run that is made.
      return run.picture != nullptr;
    }
    case kind::kListMarker:
      // Markers add no run; MakeBlocks reads the list place from them instead.
      return false;
    case kind::kFootnote:
    case kind::kEndnote:
    case kind::kSidenote:
    case kind::kTextBox: {
      const auto& note = static_cast<const richdoc::TCustomRVNoteItemInfo&>(item);
      run.kind = Run::Kind::kText;
      run.textStyle = style.actualTextStyleNo(note.FTextStyleNo, item.ParaNo);
      std::u16string noteText = richdoc::documentPlainText(*note.FDocument);
      // Carriage returns separate the note's paragraphs; turned into spaces they keep the note
      // inline, e.g. note mark "1" with text "a\rb" gives "1 [a b]".
      for (char16_t& c : noteText)
        if (c == u'\r') c = u' ';
      run.text = note.FText + u" [" + noteText + u"]";
      return true;
    }
    case kind::kLabel:
    case kind::kSequence:
    case kind::kNoteReference:
    case kind::kPageNumber:
    case kind::kPageCount: {
      const auto& label = static_cast<const richdoc::TRVLabelItemInfo&>(item);
      run.kind = Run::Kind::kText;
      run.text = label.FText;
      run.textStyle = style.actualTextStyleNo(label.FTextStyleNo, item.ParaNo);
      return true;
    }
    default:
      run.kind = Run::Kind::kObject;
      run.text = u"[embedded object]";
      return true;
  }
}

}  // namespace

// Tables and rules always count as content. A paragraph is empty when it has no runs or only text
// runs with neither text nor anchors, so a tab, picture, object or line break keeps it.
bool Block::empty() const {
  if (kind != Kind::kParagraph) return false;
  for (const Run& run : runs)
    if (run.kind != Run::Kind::kText || !run.text.empty() || !run.anchors.empty()) return false;
  return true;
}

int32_t LengthToPixels(int32_t length, const richdoc::TRVStyle& style) {
  return richdoc::convertLength(length, style.Units, richdoc::TRVStyleUnits::rvstuPixels);
}

std::vector<Block> MakeBlocks(const richdoc::TCustomRVData& document, const richdoc::TRVStyle& style,
                              const richdoc::TRVCPInfo* endCheckpoint) {
  std::vector<Block> blocks;
  // Checkpoint names wait here until the next table, rule or run takes them.
  std::vector<std::string> pendingAnchors;
  for (size_t i = 0; i < document.ItemCount(); ++i) {
    const TCustomRVItemInfo& item = document.GetItem(i);
    if (item.Checkpoint) pendingAnchors.push_back(item.Checkpoint->Name);
    // Tables and breaks are blocks of their own; since the last block is then not a paragraph, the
    // item after one always opens a new paragraph.
    if (item.StyleNo == kind::kTable || item.StyleNo == kind::kBreak) {
      Block block;
      block.kind = item.StyleNo == kind::kTable ? Block::Kind::kTable : Block::Kind::kRule;
      block.paraNo = item.ParaNo;
      block.anchors = std::move(pendingAnchors);
      // Cleared after the move so that the vector is known to be empty again for the next
      // checkpoints.
      pendingAnchors.clear();
      if (item.StyleNo == kind::kTable)
        block.table = static_cast<const richdoc::TRVTableItemInfo*>(&item);
      else
        block.rule = static_cast<const richdoc::TRVBreakItemInfo*>(&item);
      blocks.push_back(std::move(block));
      continue;
    }
    const bool newParagraph =
        i == 0 || item.startsParagraph() || blocks.empty() || blocks.back().kind != Block::Kind::kParagraph;
    if (newParagraph) {
      Block block;
      block.paraNo = item.ParaNo;
      blocks.push_back(std::move(block));
    } else if (item.ItemOptions.has(richdoc::TRVItemOption::rvioBR)) {
      Run lineBreak;
      lineBreak.kind = Run::Kind::kLineBreak;
      blocks.back().runs.push_back(std::move(lineBreak));
    }
    Block& paragraph = blocks.back();
    // Only a marker at the start of the paragraph sets its list membership; a later marker is
    // ignored.
    if (item.StyleNo == kind::kListMarker && paragraph.runs.empty()) {
      paragraph.list = listPlaceOf(static_cast<const richdoc::TRVMarkerItemInfo&>(item), style);
    }
    Run run;
    // When no run is made the anchors stay pending for the following run.
    if (!makeRun(item, style, run)) continue;
    run.anchors = std::move(pendingAnchors);
    pendingAnchors.clear();
    paragraph.runs.push_back(std::move(run));
  }
  // Anchors left after the last item, and the end checkpoint, go into a final paragraph holding
  // one empty text run; the anchors keep that paragraph from counting as empty.
  if (endCheckpoint) pendingAnchors.push_back(endCheckpoint->Name);
  if (!pendingAnchors.empty()) {
    Block block;
    Run anchorRun;
    anchorRun.anchors = std::move(pendingAnchors);
    block.runs.push_back(std::move(anchorRun));
    blocks.push_back(std::move(block));
  }
  return blocks;
}

void CollectAnchors(const richdoc::TCustomRVData& document, std::vector<std::string>& names) {
  for (size_t i = 0; i < document.ItemCount(); ++i) {
    const TCustomRVItemInfo& item = document.GetItem(i);
    if (item.Checkpoint) names.push_back(item.Checkpoint->Name);
    // Each item's own checkpoint comes before those of its sub-documents, depth first; names are
    // appended to whatever `names` already holds.
    for (const auto* sub : item.subDocuments()) CollectAnchors(*sub, names);
  }
}

}  // namespace qvexport
