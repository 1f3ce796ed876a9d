// The presentation cache is keyed by the control and checked against a weak reference, so a
// new document's control at a reused address never shows an old picture.
#include "reader/ui/controls/EmbeddedControlView.h"

#include <QPainter>
#include <map>

#include "reader/ui/controls/EmbeddedControlPainter.h"
#include "richdoc/model/TOleContainer.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/view/RenderObjects.h"
#include "richdoc/view/TRichDocView.h"

namespace reader {

namespace {

struct CachedLook {
  std::weak_ptr<const richdoc::TControl> control;
  std::shared_ptr<const OleLook> look;
};

std::shared_ptr<const OleLook> lookOf(const std::shared_ptr<const richdoc::TControl>& control,
                                      const richdoc::TOleContainer& ole) {
  static std::map<const richdoc::TControl*, CachedLook> cache;
  auto found = cache.find(control.get());
  if (found != cache.end() && found->second.control.lock() == control) return found->second.look;
  // Objects of documents no longer shown go with the next new object.
  std::erase_if(cache, [](const auto& entry) { return entry.second.control.expired(); });
  auto look = OleLook::read(ole);
  cache[control.get()] = CachedLook{control, look};
  return look;
}

}  // namespace

void installEmbeddedControlPainter() {
  richdoc::view::SetControlPainter(
      [](QPainter& painter, const QRectF& rect, const std::shared_ptr<const richdoc::TControl>& control) {
        if (!control) return;
        const auto* ole = dynamic_cast<const richdoc::TOleContainer*>(control.get());
        const std::shared_ptr<const OleLook> look = ole ? lookOf(control, *ole) : nullptr;
        paintEmbeddedControl(painter, rect, *control, look.get());
      });
}

std::shared_ptr<const richdoc::TControl> ControlAt(const richdoc::view::TRichDocView& view, QPoint point) {
  const richdoc::LinearIndex& index = view.Index();
  const int64_t linear = view.LinearAt(point);
  // The caret position nearest to the point lies before or after the object.
  for (int64_t unit : {linear, linear - 1}) {
    const int32_t entry = unit >= 0 ? index.entryAt(unit) : -1;
    if (entry < 0) continue;
    const richdoc::IndexedItem& item = index[size_t(entry)];
    if (item.item->StyleNo != richdoc::kind::kControl) continue;
    const auto& control = static_cast<const richdoc::TRVControlItemInfo&>(*item.item);
    if (control.Control && view.GetItemRect(item.document, item.itemNo).contains(point))
      return control.Control;
  }
  return nullptr;
}

}  // namespace reader
