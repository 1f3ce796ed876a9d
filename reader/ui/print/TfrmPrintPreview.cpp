// The preview window's layout and its page buttons.
#include "reader/ui/print/TfrmPrintPreview.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "reader/ui/print/TRVPrintPreview.h"

namespace reader {

namespace {
// Builds one flat navigation button for the top panel. `icon` names an SVG under
// :/reader/actions/, so "first" loads :/reader/actions/first.svg, and the object name lets the
// button be found by name.
QToolButton* pageButton(QWidget* parent, const char* name, const QString& icon, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);  // flat
  button->setIcon(QIcon(QStringLiteral(":/reader/actions/%1.svg").arg(icon)));
  button->setIconSize(QSize(24, 24));
  button->setToolTip(tip);
  return button;
}
}  // namespace

TfrmPrintPreview::TfrmPrintPreview(richdoc::view::TRVPrint& print, QWidget* parent) : QDialog(parent) {
  setObjectName("frmPrintPreview");
  setWindowTitle(tr("Print Preview"));
  // QDialog offers no maximise button by default; adding it with the system menu lets the preview
  // be enlarged to the whole screen.
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
  setSizeGripEnabled(true);

  auto* top = new QWidget(this);
  auto* buttons = new QHBoxLayout(top);
  buttons->setContentsMargins(6, 4, 6, 4);
  Button2 = new QPushButton(tr("&Print..."), top);
  Button2->setObjectName("Button2");
  btnFirst = pageButton(top, "btnFirst", "first", tr("First page"));
  btnPrior = pageButton(top, "btnPrior", "prev", tr("Previous page"));
  btnNext = pageButton(top, "btnNext", "next", tr("Next page"));
  btnLast = pageButton(top, "btnLast", "last", tr("Last page"));
  lblPage = new QLabel(tr("Page 1 of 1"), top);
  lblPage->setObjectName("lblPage");
  // Reserves room for four-digit page numbers, so the label does not widen and shift the Close
  // button as the numbers change.
  lblPage->setMinimumWidth(lblPage->fontMetrics().horizontalAdvance(tr("Page 8888 of 8888")));
  Button1 = new QPushButton(tr("Close"), top);
  Button1->setObjectName("Button1");
  buttons->addWidget(Button2);
  buttons->addSpacing(12);
  for (QToolButton* button : {btnFirst, btnPrior, btnNext, btnLast}) buttons->addWidget(button);
  buttons->addSpacing(8);
  buttons->addWidget(lblPage);
  buttons->addStretch();
  buttons->addWidget(Button1);

  RVPrintPreview1 = new TRVPrintPreview(print, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  // Stretch factor 1 gives all spare height to the preview, while the top panel keeps its natural
  // height.
  layout->addWidget(RVPrintPreview1, 1);

  // Enter must not print by accident; Esc closes (QDialog rejects on Esc).
  Button2->setAutoDefault(false);
  Button1->setAutoDefault(false);
  // Print... only closes the dialog as accepted; nothing here prints, so whoever runs the dialog
  // must act on its result.
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnFirst, &QToolButton::clicked, RVPrintPreview1, &TRVPrintPreview::First);
  connect(btnPrior, &QToolButton::clicked, RVPrintPreview1, &TRVPrintPreview::Prev);
  connect(btnNext, &QToolButton::clicked, RVPrintPreview1, &TRVPrintPreview::Next);
  connect(btnLast, &QToolButton::clicked, RVPrintPreview1, &TRVPrintPreview::Last);
  // The preview emits pageChanged only when its page really changes, and its constructor moved to
  // page 1 before this connection existed. The label is therefore filled once by hand here; with
  // no pages it reads "Page 0 of 0".
  connect(RVPrintPreview1, &TRVPrintPreview::pageChanged, this, &TfrmPrintPreview::UpdatePageLabel);
  UpdatePageLabel();

  // Centred on the desktop, most of its height.
  resize(640, 800);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    // Width is at most 640, and height is 90% of the available height, capped at 900. On a
    // 1366x768 desk the window becomes 640x691; on 1920x1080 it is 640x900. Without a primary
    // screen the 640x800 size stays.
    resize(std::min(640, desk.width()), std::min(int(desk.height() * 0.9), 900));
    move(desk.center() - rect().center());
  }
}

void TfrmPrintPreview::UpdatePageLabel() {
  lblPage->setText(
      tr("Page %1 of %2").arg(RVPrintPreview1->CurrentPage()).arg(RVPrintPreview1->PagesCount()));
}

}  // namespace reader
