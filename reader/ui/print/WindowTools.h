// The window commands of the view tools that do not touch the document: the toolbar and status
// bar switches, the tab and tree font dialogs, About and Visit Website.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace reader {

struct ReaderContext;

// The product's web site, opened by Visit Website.
inline const QUrl kProjectWebsite{QStringLiteral("https://quillvault.example.org/")};

// The About message: "QVT Reader %d.%d.%d (Build %d)", then, when the book has file properties
// text, two line breaks and that text.
QString AboutText(int major, int minor, int release, int build, const QString& fileProp);
// What we ship and under which licences, with the Qt version in use (the About box's details).
QString AboutDetails();

class WindowTools : public QObject {
  Q_OBJECT
 public:
  // Binds Toolbar, Statusbar, Tab Font, Tree Font, About and Visit Website.
  explicit WindowTools(ReaderContext& context);

  void ActionViewToolbarExecute(bool visible);
  void ActionViewStatusbarExecute(bool visible);
  void TabFontClick();
  void TreeFontClick();
  void About1Click();
  void Website1Click();

 private:
  ReaderContext& context_;
};

}  // namespace reader
