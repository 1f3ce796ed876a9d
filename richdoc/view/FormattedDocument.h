// What Format produces: the QTextDocument built from the model, the position mapping, the
// objects drawn inside it and the decorations Qt cannot draw itself (paragraph borders and
// backgrounds, breaks). Owned by the view; a print copy clones the QTextDocument and shares the
// objects.
#pragma once

#include <QColor>
#include <QTextDocument>
#include <memory>
#include <vector>

#include "richdoc/model/TParaInfo.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/view/PositionMap.h"
#include "richdoc/view/RenderObjects.h"

namespace richdoc::view {

struct BreakDecoration {
  int blockPosition = 0;  // document position of the break's block
  QColor color;
  TRVBreakStyle style = TRVBreakStyle::rvbsLine;
  qreal width = 1;
};

struct ParagraphDecoration {
  int firstBlockPosition = 0;  // a run of consecutive blocks of one paragraph style
  int lastBlockPosition = 0;
  TRVBorder border;  // lengths already in pixels
  TRVBackgroundRect background;
};

struct FormattedDocument {
  std::unique_ptr<QTextDocument> document;
  PositionMap positions;
  std::shared_ptr<RenderObjects> objects = std::make_shared<RenderObjects>();
  std::vector<BreakDecoration> breaks;
  std::vector<ParagraphDecoration> paragraphs;
  QColor background;  // the document background (view colour, else the style sheet's)
};

}  // namespace richdoc::view
