// Bars, fonts, About and Visit Website.
#include "reader/ui/print/WindowTools.h"

#include <QDesktopServices>
#include <QFontDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include "notesdata/dm/Tdm.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/StatusPanels.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/WindowState.h"

#ifndef QV_VERSION_MAJOR
// Fallbacks for a build that defines no version numbers; About then reads "QVT Reader 0.0.0 (Build
// 0)".
#define QV_VERSION_MAJOR 0
#define QV_VERSION_MINOR 0
#define QV_VERSION_PATCH 0
#endif
#ifndef QV_VERSION_BUILD
// Checked on its own, so a build number can be supplied without the other three.
#define QV_VERSION_BUILD 0
#endif

namespace reader {

// With fileProp empty the text is the single title line; otherwise a blank line separates the
// title from the file properties.
QString AboutText(int major, int minor, int release, int build, const QString& fileProp) {
  QString text =
      QStringLiteral("QVT Reader %1.%2.%3 (Build %4)").arg(major).arg(minor).arg(release).arg(build);
  if (!fileProp.isEmpty()) text += QStringLiteral("\n\n") + fileProp;
  return text;
}

// qVersion() reports the Qt library loaded at run time, not the one the program was compiled
// against.
QString AboutDetails() {
  return QObject::tr(
             "Built with Qt %1 (LGPL 3).\n"
             "Also uses: zlib (zlib licence), libbzip2 (BSD-style), PCRE2 (BSD), Crypto++ (Boost "
             "Software Licence), ICU (Unicode licence).")
      .arg(QString::fromLatin1(qVersion()));
}

// Parented to the main window; each action's handler is bound once, here.
WindowTools::WindowTools(ReaderContext& context) : QObject(&context.window), context_(context) {
  ReaderActions& actions = context.actions;
  actions.bindToggle(actions.ActionViewToolbar, [this](bool on) { ActionViewToolbarExecute(on); });
  actions.bindToggle(actions.ActionViewStatusbar, [this](bool on) { ActionViewStatusbarExecute(on); });
  actions.bind(actions.TabFont, [this] { TabFontClick(); });
  actions.bind(actions.TreeFont, [this] { TreeFontClick(); });
  actions.bind(actions.About1, [this] { About1Click(); });
  actions.bind(actions.VisitWebsite1, [this] { Website1Click(); });
}

void WindowTools::ActionViewToolbarExecute(bool visible) {
  context_.actions.ToolBar->setVisible(visible);
  // Both the bar and the window state are updated, so the recorded choice matches what is shown.
  context_.state.setToolbarVisible(visible);
}

void WindowTools::ActionViewStatusbarExecute(bool visible) {
  context_.status.bar().setVisible(visible);
  context_.state.setStatusbarVisible(visible);
}

namespace {
// The font dialog without effects: underline and strike-out are not offered, so none are kept.
bool chooseFont(QWidget* parent, QFont& font) {
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, font, parent);
  // On cancel `font` is left untouched, and the caller changes nothing.
  if (!ok) return false;
  chosen.setUnderline(false);
  chosen.setStrikeOut(false);
  font = chosen;
  return true;
}
}  // namespace

void WindowTools::TabFontClick() {
  // The dialog starts from the tab bar's current font.
  QFont font = context_.tabs.TabBar()->font();
  if (chooseFont(&context_.window, font)) context_.tabs.TabBar()->setFont(font);
}

void WindowTools::TreeFontClick() {
  // Every notebook tree takes its font from the tree panel.
  QFont font = context_.tabs.pnlLeft()->font();
  if (chooseFont(&context_.window, font)) context_.tabs.pnlLeft()->setFont(font);
}

void WindowTools::About1Click() {
  QString fileProp;
  // The head record is read inside guarded. If the read does not finish, fileProp stays empty and
  // the message shows only the title line.
  guarded([&] { fileProp = QString::fromStdU16String(context_.dm.GetHeadRecord().FileProp); });
  QMessageBox box(QMessageBox::Information, tr("About"),
                  AboutText(QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH, QV_VERSION_BUILD, fileProp),
                  QMessageBox::Ok, &context_.window);
  // The licence list sits behind the message box's details button.
  box.setDetailedText(AboutDetails());
  box.exec();
}

// Opens the site with the desktop's default handler for the URL.
void WindowTools::Website1Click() { QDesktopServices::openUrl(kProjectWebsite); }

}  // namespace reader
