// The navigation side bar of item pages.
#include <algorithm>
#include <vector>

#include "export/HtmlText.h"
#include "export/HtmlWriter.h"

namespace qvexport {
namespace {

// Notebooks up to this many items show their whole tree in the side bar.
constexpr size_t kWholeTreeItems = 300;
// Siblings shown on each side of the branch leading to the item in larger notebooks.
constexpr size_t kSiblingWindow = 12;

struct Entry {
  size_t item = 0;  // index in the notebook, or kMore for a "more" line
  int depth = 0;
  size_t hidden = 0;  // for kMore: how many siblings are left out
};
constexpr size_t kMore = static_cast<size_t>(-1);

// The entries in tree order: the whole tree, or the item's ancestors with their siblings.
std::vector<Entry> visibleEntries(const PlannedNotebook& notebook, size_t current) {
  const auto& items = notebook.items;
  std::vector<bool> onPath(items.size(), false);
  for (size_t at = current; at != PlannedItem::kNone; at = items[at].parent) onPath[at] = true;
  const bool whole = items.size() <= kWholeTreeItems;

  std::vector<Entry> entries;
  // Explicit stack of sibling lists: trees may be deeper than the call stack allows.
  struct Frame {
    const std::vector<size_t>* siblings;
    size_t next;
    size_t last;
    int depth;
  };
  auto frameFor = [&](const std::vector<size_t>& siblings, int depth) {
    Frame frame{&siblings, 0, siblings.size(), depth};
    if (whole || siblings.size() <= 2 * kSiblingWindow + 1) return frame;
    const auto pathAt = std::find_if(siblings.begin(), siblings.end(), [&](size_t s) { return onPath[s]; });
    const size_t centre = pathAt == siblings.end() ? 0 : static_cast<size_t>(pathAt - siblings.begin());
    frame.next = centre > kSiblingWindow ? centre - kSiblingWindow : 0;
    frame.last = std::min(siblings.size(), centre + kSiblingWindow + 1);
    return frame;
  };
  std::vector<Frame> stack{frameFor(notebook.roots, 0)};
  if (stack.back().next > 0) entries.push_back({kMore, 0, stack.back().next});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next >= frame.last) {
      if (frame.last < frame.siblings->size())
        entries.push_back({kMore, frame.depth, frame.siblings->size() - frame.last});
      stack.pop_back();
      continue;
    }
    const size_t item = (*frame.siblings)[frame.next++];
    entries.push_back({item, frame.depth, 0});
    if ((whole || onPath[item]) && !items[item].children.empty()) {
      stack.push_back(frameFor(items[item].children, frame.depth + 1));
      if (stack.back().next > 0) entries.push_back({kMore, stack.back().depth, stack.back().next});
    }
  }
  return entries;
}

}  // namespace

std::string SideBar(const PageContext& context, const std::string& pageExtension) {
  const PlannedNotebook& notebook = context.notebook;
  std::string out = "<nav class=\"sidebar\">\n<p class=\"home\"><a href=\"../index" + pageExtension +
                    "\">Contents</a></p>\n<ul class=\"notebooks\">\n";
  for (const PlannedNotebook& other : context.plan.notebooks) {
    const bool current = &other == &notebook;
    out += current ? "<li class=\"current\">" : "<li>";
    if (other.items.empty()) {
      out += HtmlEscape(other.caption);
    } else {
      out += "<a href=\"" + HtmlEscape(context.links.pageHref(context.item, other.items.front())) + "\">" +
             HtmlEscape(other.caption) + "</a>";
    }
    if (!current) {
      out += "</li>\n";
      continue;
    }
    const size_t currentIndex = static_cast<size_t>(&context.item - notebook.items.data());
    const std::vector<Entry> entries = visibleEntries(notebook, currentIndex);
    // Nested lists from depths: in tree order a depth grows by at most one per entry.
    int depth = -1;
    for (const Entry& entry : entries) {
      if (entry.depth > depth) {
        out += "\n<ul class=\"tree\">";
      } else {
        out += "</li>";
        for (; depth > entry.depth; --depth) out += "</ul></li>";
      }
      depth = entry.depth;
      if (entry.item == kMore) {
        out += "<li class=\"more\"><a href=\"../index" + pageExtension + "#nb" + std::to_string(notebook.id) +
               "\">&#8230; " + std::to_string(entry.hidden) + " more</a>";
        continue;
      }
      const PlannedItem& item = notebook.items[entry.item];
      const bool self = entry.item == currentIndex;
      out += self ? "<li class=\"current\">" : "<li>";
      out += "<a href=\"" + HtmlEscape(context.links.pageHref(context.item, item)) + "\"" +
             (self ? " aria-current=\"page\"" : "") + ">" + HtmlEscape(item.caption) + "</a>";
    }
    if (depth >= 0) {
      out += "</li>";
      for (; depth > 0; --depth) out += "</ul></li>";
      out += "</ul>";
    }
    out += "</li>\n";
  }
  out += "</ul>\n</nav>\n";
  return out;
}

}  // namespace qvexport
