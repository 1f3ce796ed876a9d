// The whole formatted document of a view as one picture at a given width, painted exactly as
// the view paints it (background, decorations, text and objects), for `qvt render` and the
// screenshot tests.
#pragma once

#include <QImage>

namespace richdoc::view {

class TRichDocView;

struct DocumentImage {
  QImage image;        // null when the picture could not be allocated
  int fullHeight = 0;  // the document's height; the image stops at maxHeight
};

// Lays the view's document out at `width` and paints it; the height is the document's, cut at
// `maxHeight`. The view's own layout width is restored afterwards.
DocumentImage RenderDocumentImage(TRichDocView& view, int width, int maxHeight);

}  // namespace richdoc::view
