// LinkController: what a click on a link does (RichViewJump) and the hint shown over a link
// (RichViewItemHint). Links to items, GUIDs, anchors and attachments stay in the window; another
// reader file opens in a new reader; anything else goes to the desktop through ShellLauncher,
// which confirms programs, scripts and unusual schemes first.
#pragma once

#include <QObject>
#include <QString>

namespace reader {

struct ReaderContext;
class ContentController;
class NavigationController;

class LinkController : public QObject {
  Q_OBJECT
 public:
  LinkController(ReaderContext& context, NavigationController& navigation, ContentController& content,
                 QObject* parent);

  void RichViewJump(const QString& link);
  QString RichViewItemHint(const QString& link) const;

 private:
  ReaderContext& context_;
  NavigationController& navigation_;
  ContentController& content_;
};

}  // namespace reader
