// What Qt cannot carry is approximated: thick and double underlines draw as single ones, tab
// leaders are not drawn, keep-together and keep-with-next only affect printing through page
// breaks before paragraphs. Paragraph borders and backgrounds are drawn by DocumentDecorations.
#include "richdoc/view/TextFormats.h"

#include <QFont>
#include <QTextOption>

#include "richdoc/view/ViewUnits.h"

namespace richdoc::view {

namespace {

// Qt has no thick underline, so each thick dotted or dashed type maps to the same Qt style as its
// thin form. Every type not listed, whatever its thickness or doubling, draws as a plain single
// line.
QTextCharFormat::UnderlineStyle underlineStyle(TRVUnderlineType type) {
  switch (type) {
    case TRVUnderlineType::rvutDotted:
    case TRVUnderlineType::rvutThickDotted:
      return QTextCharFormat::DotLine;
    case TRVUnderlineType::rvutDashed:
    case TRVUnderlineType::rvutThickDashed:
    case TRVUnderlineType::rvutLongDashed:
    case TRVUnderlineType::rvutThickLongDashed:
      return QTextCharFormat::DashUnderline;
    case TRVUnderlineType::rvutDashDotted:
    case TRVUnderlineType::rvutThickDashDotted:
      return QTextCharFormat::DashDotLine;
    case TRVUnderlineType::rvutDashDotDotted:
    case TRVUnderlineType::rvutThickDashDotDotted:
      return QTextCharFormat::DashDotDotLine;
    default:
      return QTextCharFormat::SingleUnderline;
  }
}

// Justify and distribute both become Qt's justify, since Qt has only one. Left, and any value not
// listed, falls back to AlignLeft.
Qt::Alignment alignment(TRVAlignment value) {
  switch (value) {
    case TRVAlignment::rvaRight:
      return Qt::AlignRight;
    case TRVAlignment::rvaCenter:
      return Qt::AlignHCenter;
    case TRVAlignment::rvaJustify:
    case TRVAlignment::rvaDistribute:
      return Qt::AlignJustify;
    default:
      return Qt::AlignLeft;
  }
}

}  // namespace

// Builds every format once, so text_[i] and paragraphs_[i] match TextStyles[i] and ParaStyles[i].
// The defaults come from default-constructed infos. style_ is held by reference and read again by
// isHidden, isAllCaps and toPixels, so the TRVStyle must outlive this object.
TextFormats::TextFormats(const TRVStyle& style) : style_(style) {
  text_.reserve(style.TextStyles.size());
  for (const TFontInfo& font : style.TextStyles) text_.push_back(makeText(font));
  paragraphs_.reserve(style.ParaStyles.size());
  for (const TParaInfo& para : style.ParaStyles) paragraphs_.push_back(makeParagraph(para));
  defaultText_ = makeText(TFontInfo());
  defaultParagraph_ = makeParagraph(TParaInfo());
}

double TextFormats::toPixels(int32_t length) const { return lengthToPixels(length, style_.Units); }

// A number outside the table gives the default format instead of failing. With three text styles,
// styleNo 3 or -1 returns defaultText_.
const QTextCharFormat& TextFormats::text(int32_t styleNo) const {
  return styleNo >= 0 && size_t(styleNo) < text_.size() ? text_[size_t(styleNo)] : defaultText_;
}

const QTextBlockFormat& TextFormats::paragraph(int32_t paraNo) const {
  return paraNo >= 0 && size_t(paraNo) < paragraphs_.size() ? paragraphs_[size_t(paraNo)] : defaultParagraph_;
}

// Reads the style sheet directly rather than the built format. A number out of range counts as not
// hidden.
bool TextFormats::isHidden(int32_t styleNo) const {
  return styleNo >= 0 && size_t(styleNo) < style_.TextStyles.size() &&
         style_.TextStyles[size_t(styleNo)].Options.has(TRVTextOption::rvteoHidden);
}

bool TextFormats::isAllCaps(int32_t styleNo) const {
  return styleNo >= 0 && size_t(styleNo) < style_.TextStyles.size() &&
         style_.TextStyles[size_t(styleNo)].StyleEx.has(TRVFontStyle::rvfsAllCaps);
}

// The point size is SizeDouble halved, so 21 gives 10.5 pt. Zero or negative sizes are first
// raised to 1, giving 0.5 pt.
QTextCharFormat TextFormats::makeText(const TFontInfo& info) const {
  QTextCharFormat format;
  QFont font(QString::fromStdString(info.FontName));
  font.setPointSizeF(std::max(1, info.SizeDouble) / 2.0);
  font.setBold(info.Style.has(TFontStyle::fsBold));
  font.setItalic(info.Style.has(TFontStyle::fsItalic));
  font.setUnderline(info.Style.has(TFontStyle::fsUnderline));
  font.setStrikeOut(info.Style.has(TFontStyle::fsStrikeOut));
  font.setOverline(info.StyleEx.has(TRVFontStyle::rvfsOverline));
  if (info.StyleEx.has(TRVFontStyle::rvfsAllCaps)) font.setCapitalization(QFont::AllUppercase);
  // A scale of 100 keeps Qt's default stretch, and zero or negative scales are ignored. Other
  // values are clamped to 1..4000 before use as the stretch percentage.
  if (info.CharScale != 100 && info.CharScale > 0) font.setStretch(std::clamp(info.CharScale, 1, 4000));
  // Spacing goes through toPixels, so in twips 15 becomes 1 pixel at 96 ppi. It is applied as
  // absolute spacing in pixels, not as a percentage.
  if (info.CharSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, toPixels(info.CharSpacing));
  // FontPropertiesAll writes every font property into the format, not only the ones changed above.
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  // The underline style and colour matter only when fsUnderline is set. An invalid colour (none or
  // default) leaves Qt drawing the underline in the text colour.
  if (info.Style.has(TFontStyle::fsUnderline)) {
    format.setUnderlineStyle(underlineStyle(info.UnderlineType));
    QColor underline = toQColor(info.UnderlineColor);
    if (underline.isValid()) format.setUnderlineColor(underline);
  }
  QColor color = toQColor(info.Color);
  // A "none" or "default" text colour becomes black, so text always gets an explicit foreground.
  format.setForeground(color.isValid() ? color : QColor(Qt::black));
  QColor back = toQColor(info.BackColor);
  // A background is set only for a real colour, so other text keeps a transparent background.
  if (back.isValid()) format.setBackground(back);
  // Only subscript and superscript change the vertical alignment; any other value leaves the
  // baseline normal.
  switch (info.SubSuperScriptType) {
    case TRVSubSuperScriptType::rvsssSubscript:
      format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
      break;
    case TRVSubSuperScriptType::rvsssSuperScript:
      format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
      break;
    default:
      break;
  }
  // VShift raises by a percentage of the font height, as Qt's baseline offset does.
  if (info.VShift != 0) format.setBaselineOffset(std::clamp(info.VShift, -1000, 1000));
  return format;
}

// Every length goes through toPixels. FirstIndent becomes Qt's text indent for the first line,
// added to the left margin.
QTextBlockFormat TextFormats::makeParagraph(const TParaInfo& para) const {
  QTextBlockFormat format;
  format.setAlignment(alignment(para.Alignment));
  format.setLeftMargin(toPixels(para.LeftIndent));
  format.setRightMargin(toPixels(para.RightIndent));
  format.setTextIndent(toPixels(para.FirstIndent));
  format.setTopMargin(toPixels(para.SpaceBefore));
  format.setBottomMargin(toPixels(para.SpaceAfter));
  // Percent spacing of 100, or of zero and below, keeps Qt's normal height, and larger values are
  // capped at 1000, so 150 gives 150% proportional. Space-between adds the pixel gap between
  // lines. Any type not listed sets no line height.
  switch (para.LineSpacingType) {
    case TRVLineSpacingType::rvlsPercent:
      if (para.LineSpacing != 100 && para.LineSpacing > 0)
        format.setLineHeight(std::min(para.LineSpacing, 1000), QTextBlockFormat::ProportionalHeight);
      break;
    case TRVLineSpacingType::rvlsSpaceBetween:
      format.setLineHeight(toPixels(para.LineSpacing), QTextBlockFormat::LineDistanceHeight);
      break;
    case TRVLineSpacingType::rvlsLineHeightAtLeast:
      format.setLineHeight(toPixels(para.LineSpacing), QTextBlockFormat::MinimumHeight);
      break;
    case TRVLineSpacingType::rvlsLineHeightExact:
      format.setLineHeight(toPixels(para.LineSpacing), QTextBlockFormat::FixedHeight);
      break;
  }
  if (para.Options.has(TRVParaOption::rvpaoNoWrap)) format.setNonBreakableLines(true);
  // Tab stops are set only when the paragraph defines some, so Qt's default tabs stay otherwise.
  // Any alignment other than right or centre becomes a left tab, placed at its pixel position.
  if (!para.Tabs.empty()) {
    QList<QTextOption::Tab> tabs;
    for (const TRVTabInfo& tab : para.Tabs) {
      QTextOption::TabType type = tab.Align == TRVTabAlign::rvtaRight    ? QTextOption::RightTab
                                  : tab.Align == TRVTabAlign::rvtaCenter ? QTextOption::CenterTab
                                                                         : QTextOption::LeftTab;
      tabs.append(QTextOption::Tab(toPixels(tab.Position), type));
    }
    format.setTabPositions(tabs);
  }
  return format;
}

}  // namespace richdoc::view
