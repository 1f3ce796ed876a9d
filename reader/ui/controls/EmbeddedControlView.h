// Embedded controls inside the document view: the painter the view uses for them (on screen, in
// print copies and the preview), and the control under a point of the view for its context
// menu's "Save object as..." / "Save movie as...".
#pragma once

#include <QPoint>
#include <memory>

namespace richdoc {
class TControl;
}
namespace richdoc::view {
class TRichDocView;
}

namespace reader {

// Makes every document view draw OLE objects and Flash movies as paintEmbeddedControl does. What
// an OLE object shows is read from its storage once and kept while the control lives.
void installEmbeddedControlPainter();

// The embedded control drawn at viewport point `point`, or none.
std::shared_ptr<const richdoc::TControl> ControlAt(const richdoc::view::TRichDocView& view, QPoint point);

}  // namespace reader
