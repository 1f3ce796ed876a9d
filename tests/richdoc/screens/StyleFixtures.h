// Small documents that show one group of style properties each, built in the model with the
// reader's twips style sheet, for the screenshot tests.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "tests/richdoc/viewops/ViewFixtures.h"

namespace richdoc::view {

// One named screenshot case: build receives a style sheet and a root document and appends the
// styles and items that case needs.
struct StyleFixture {
  const char* name;
  std::function<void(TRVStyle&, TRVRootData&)> build;
};

namespace fixtures {

using namespace richdoc::testing;

// Makes a font that starts at SizeDouble 24, lets change edit it, appends it and returns its
// index. With three fonts already present the new one is 3, so callers pass the result straight on
// as a text style number.
inline int32_t addFont(TRVStyle& style, const std::function<void(TFontInfo&)>& change) {
  TFontInfo font;
  font.SizeDouble = 24;
  change(font);
  style.TextStyles.push_back(font);
  return int32_t(style.TextStyles.size() - 1);
}

// Same pattern as addFont for paragraph styles, but with no preset field, so change starts from a
// default TParaInfo.
inline int32_t addPara(TRVStyle& style, const std::function<void(TParaInfo&)>& change) {
  TParaInfo para;
  change(para);
  style.ParaStyles.push_back(para);
  return int32_t(style.ParaStyles.size() - 1);
}

// Adds a text item through text(), which is given only the text style, then overwrites its ParaNo;
// the returned reference points at the item inside doc.
inline TCustomRVItemInfo& para(TCustomRVData& doc, std::u16string chars, int32_t styleNo, int32_t paraNo) {
  TCustomRVItemInfo& item = text(doc, std::move(chars), styleNo);
  item.ParaNo = paraNo;
  return item;
}

// Each run gets a fresh font from addFont, so every property is shown alone next to the plain
// style 0 used for H, O and E=mc. The run labelled 16 sets SizeDouble 32, twice its label.
inline void textStyles(TRVStyle& style, TRVRootData& doc) {
  using F = TFontInfo;
  struct Run {
    const char16_t* text;
    std::function<void(F&)> change;
  };
  // The vector order is both the order of the runs in the document and the order of their font
  // indexes, since each addFont call appends exactly one entry.
  const std::vector<Run> runs{
      {u"Bold ", [](F& f) { f.Style = {TFontStyle::fsBold}; }},
      {u"italic ", [](F& f) { f.Style = {TFontStyle::fsItalic}; }},
      {u"dotted underline ",
       [](F& f) {
         f.Style = {TFontStyle::fsUnderline};
         f.UnderlineType = TRVUnderlineType::rvutDotted;
         f.UnderlineColor = 0x0000FF;
       }},
      {u"struck ", [](F& f) { f.Style = {TFontStyle::fsStrikeOut}; }},
      {u"red on yellow ",
       [](F& f) {
         f.Color = 0x0000FF;
         f.BackColor = 0x00FFFF;
       }},
      {u"overline ", [](F& f) { f.StyleEx = {TRVFontStyle::rvfsOverline}; }},
      {u"all caps ", [](F& f) { f.StyleEx = {TRVFontStyle::rvfsAllCaps}; }},
      {u"wide ", [](F& f) { f.CharScale = 200; }},
      {u"spaced ", [](F& f) { f.CharSpacing = 60; }},
      {u"hidden ", [](F& f) { f.Options = {TRVTextOption::rvteoHidden}; }},
      {u"serif 16 ",
       [](F& f) {
         f.FontName = "Times New Roman";
         f.SizeDouble = 32;
       }},
  };
  // The first run is added with default options and every later run with sameLine(), so all the
  // later runs follow the first one.
  bool first = true;
  for (const Run& run : runs) {
    text(doc, run.text, addFont(style, run.change), first ? TRVItemOptions{} : sameLine());
    first = false;
  }
  // Style 0 with default options, like the first run, begins the formula; each of its two digits
  // gets a new font of its own.
  text(doc, u"H", 0);
  text(doc, u"2", addFont(style, [](F& f) { f.SubSuperScriptType = TRVSubSuperScriptType::rvsssSubscript; }),
       sameLine());
  text(doc, u"O and E=mc", 0, sameLine());
  text(doc, u"2",
       addFont(style, [](F& f) { f.SubSuperScriptType = TRVSubSuperScriptType::rvsssSuperScript; }),
       sameLine());
  // VShift 50 lives in a separate font, so the style 0 text around it is left unshifted.
  text(doc, u" raised", addFont(style, [](F& f) { f.VShift = 50; }), sameLine());
  link(doc, u" and a link", "https://example.com/");
}

// Every paragraph gets a new style from addPara and text style 0, and the shared words make each
// one long enough to wrap at the view's width.
inline void paragraphs(TRVStyle& style, TRVRootData& doc) {
  using P = TParaInfo;
  const std::u16string words =
      u"Paragraph text long enough to wrap over more than one line at this width, "
      u"so that alignment and indents can be seen at a glance.";
  para(doc, u"Centred. " + words, 0, addPara(style, [](P& p) { p.Alignment = TRVAlignment::rvaCenter; }));
  para(doc, u"Justified. " + words, 0, addPara(style, [](P& p) { p.Alignment = TRVAlignment::rvaJustify; }));
  para(doc, u"Indented. " + words, 0, addPara(style, [](P& p) {
         // Twips, like the rest of the sheet; the right indent is twice the left one.
         p.LeftIndent = 720;
         p.FirstIndent = 360;
         p.RightIndent = 1440;
         p.SpaceBefore = 240;
         p.SpaceAfter = 240;
       }));
  para(doc, u"Double spaced. " + words, 0, addPara(style, [](P& p) { p.LineSpacing = 200; }));
  // One style shared by the two following paragraphs, so the screenshot shows consecutive
  // paragraphs with equal border and background settings; both use 60-twip offsets on all four
  // sides.
  const int32_t boxed = addPara(style, [](P& p) {
    p.Border.Style = TRVBorderStyle::rvbDouble;
    p.Border.Color = 0x808000;
    p.Border.BorderOffsets = {60, 60, 60, 60};
    p.Background.Color = 0xE0F0FF;
    p.Background.BorderOffsets = {60, 60, 60, 60};
    p.SpaceBefore = 200;
    p.SpaceAfter = 200;
  });
  para(doc, u"A bordered paragraph with a background,", 0, boxed);
  para(doc, u"and the next one of the same style shares its frame.", 0, boxed);
  // Three stops at 1440, 4320 and 7200 twips, aligned left, centre and right, one for each of the
  // three tabs below.
  const int32_t tabbed = addPara(style, [](P& p) {
    p.Tabs = {{TRVTabAlign::rvtaLeft, 1440, ""},
              {TRVTabAlign::rvtaCenter, 4320, ""},
              {TRVTabAlign::rvtaRight, 7200, ""}};
  });
  para(doc, u"Tabs:", 0, tabbed);
  tab(doc);
  text(doc, u"left", 0, sameLine());
  tab(doc);
  text(doc, u"centre", 0, sameLine());
  tab(doc);
  text(doc, u"right", 0, sameLine());
  // tab() and text() are called without a paragraph style, so this loop gives the six items after
  // "Tabs:" (three tabs and three words) the tabbed style. With N items it covers N-6 to N-1; the
  // earlier items keep N above six.
  for (size_t i = doc.ItemCount() - 6; i < doc.ItemCount(); ++i) doc.GetItem(i).ParaNo = tabbed;
}

// Builds list style 0 with three numbered levels and list style 1 with one bullet level, adds
// markers for both, then five break items.
inline void listsAndBreaks(TRVStyle& style, TRVRootData& doc) {
  TRVListInfo list;
  const std::vector<std::pair<TRVListType, std::u16string>> levels{{TRVListType::rvlstDecimal, u"%0:s."},
                                                                   {TRVListType::rvlstLowerAlpha, u"%1:s)"},
                                                                   {TRVListType::rvlstUpperRoman, u"%2:s."}};
  for (size_t i = 0; i < levels.size(); ++i) {
    TRVListLevel level;
    level.ListType = levels[i].first;
    level.FormatString = levels[i].second;
    // Each level steps 360 twips further in: level 0 has MarkerIndent 0 and LeftIndent 360, level
    // 1 has 360 and 720, level 2 has 720 and 1080.
    level.LeftIndent = int32_t(360 * (i + 1));
    level.MarkerIndent = int32_t(360 * i);
    level.Font.Size = 10;
    list.Levels.push_back(level);
  }
  // The markers below name lists by ListNo 0 and 1, which assumes these two push_backs land at
  // those indexes in ListStyles.
  style.ListStyles.push_back(list);
  TRVListInfo bullets;
  bullets.Levels.resize(1);
  bullets.Levels[0].ListType = TRVListType::rvlstUnicodeBullet;
  bullets.Levels[0].FormatStringW = u"\u2022";
  bullets.Levels[0].LeftIndent = 360;
  bullets.Levels[0].Font.Size = 10;
  style.ListStyles.push_back(bullets);
  // The sequence 0,1,1,2,0,1 goes down two levels and back. The digit in each item's text is u'0'
  // + level, which is correct for levels up to 9.
  for (int32_t level : {0, 1, 1, 2, 0, 1}) {
    auto marker = std::make_unique<TRVMarkerItemInfo>();
    marker->ListNo = 0;
    marker->Level = level;
    doc.addItem(std::move(marker));
    text(doc, u"list item at level " + std::u16string(1, char16_t(u'0' + level)), 0, sameLine());
  }
  // Two markers in list 1; Level stays at its default.
  for (int i = 0; i < 2; ++i) {
    auto marker = std::make_unique<TRVMarkerItemInfo>();
    marker->ListNo = 1;
    doc.addItem(std::move(marker));
    text(doc, u"bullet", 0, sameLine());
  }
  // Two of the five break styles take kClNone as their colour and three take explicit colours.
  const std::vector<std::pair<TRVBreakStyle, TColor>> lines{{TRVBreakStyle::rvbsLine, kClNone},
                                                            {TRVBreakStyle::rvbsDashed, 0x0000C0},
                                                            {TRVBreakStyle::rvbsDotted, 0x008000},
                                                            {TRVBreakStyle::rvbsRectangle, 0xC00000},
                                                            {TRVBreakStyle::rvbs3d, kClNone}};
  for (const auto& [kind, colour] : lines) {
    auto line = std::make_unique<TRVBreakItemInfo>();
    line->Style = kind;
    line->Color = colour;
    line->LineWidth = 60;
    doc.addItem(std::move(line));
  }
  text(doc, u"after the breaks");
}

// The style sheet is unused here. The grid is 3 by 3, and cell (2,2), its last cell, gets a 2 by 2
// table of its own.
inline void tables(TRVStyle&, TRVRootData& doc) {
  TRVTableItemInfo& grid = table(doc, 3, 3);
  grid.BorderWidth = 15;  // one pixel, in twips
  grid.CellBorderWidth = 15;
  grid.CellHPadding = 60;
  grid.HeadingRowCount = 1;
  grid.HeadingRowColor = 0xEEDDCC;
  // After the merge, the cell is reached through its top-left position (1,0) to set its colour and
  // bottom alignment.
  grid.mergeCell(1, 0, 1, 2);  // two rows high
  grid.Cells(1, 0)->Color = 0xC0FFC0;
  grid.Cells(1, 0)->VAlign = TRVCellVAlign::rvcBottom;
  grid.Cells(0, 0)->BestWidth = -50;
  TRVTableItemInfo& inner = table(*grid.Cells(2, 2), 2, 2);
  inner.BorderWidth = 15;
  inner.Color = 0xF0F0F0;
  text(doc, u"After the table.");
}

// Adds a picture with no data, a metafile with a size but no data, a control, a label and a
// footnote, each after a text item, and most of them through sameLine().
inline void objects(TRVStyle&, TRVRootData& doc) {
  text(doc, u"A broken picture ");
  picture(doc);  // no data
  text(doc, u" and a metafile ", 0, sameLine());
  TCustomRVItemInfo& metafile = picture(doc);
  // The cast and the dereference both take the item from picture() to be a TRVGraphicItemInfo
  // whose Image is already set.
  auto& graphic = *static_cast<TRVGraphicItemInfo&>(metafile).Image;
  graphic.ClassName = "TMetafile";
  graphic.Width = 80;
  graphic.Height = 40;
  text(doc, u"An embedded control: ");
  auto control = std::make_unique<TRVControlItemInfo>();
  control->Control = std::make_shared<TControl>();
  control->Control->ClassName = "TMyShockwaveFlash";
  control->Control->Width = 160;
  control->Control->Height = 60;
  control->ItemOptions = sameLine();
  doc.addItem(std::move(control));
  text(doc, u"A label: ");
  auto label = std::make_unique<TRVLabelItemInfo>();
  label->FText = u"[label]";
  label->ItemOptions = sameLine();
  doc.addItem(std::move(label));
  text(doc, u" and a footnote", 0, sameLine());
  // The note's text goes into its own FDocument before addItem, because after std::move note is
  // empty and the note can no longer be reached through it.
  auto note = std::make_unique<TRVFootnoteItemInfo>(doc.style());
  note->ItemOptions = sameLine();
  text(*note->FDocument, u"The note's text.");
  doc.addItem(std::move(note));
}

}  // namespace fixtures

// Builds the list of cases fresh on each call; each name is paired with one builder from fixtures,
// and the builders convert to the std::function in StyleFixture.
inline std::vector<StyleFixture> styleFixtures() {
  return {{"TextStyles", fixtures::textStyles},
          {"Paragraphs", fixtures::paragraphs},
          {"ListsAndBreaks", fixtures::listsAndBreaks},
          {"Tables", fixtures::tables},
          {"Objects", fixtures::objects}};
}

}  // namespace richdoc::view
