// Embedded controls as the reader draws them: an OLE object by its presentation picture (placed
// by the aspect and size mode) or by its class name, a Flash movie as a placeholder, and the
// margin label's etched line.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "reader/ui/controls/EmbeddedControlPainter.h"
#include "reader/ui/controls/EmbeddedControlSaver.h"
#include "reader/ui/controls/TMarginLabel.h"
#include "richdoc/model/TMyShockwaveFlash.h"
#include "richdoc/model/TOleContainer.h"
#include "rvfwriter/CompoundFileWriter.h"
#include "tests/reader/ReaderTestRegistry.h"

namespace {

using richdoc::TOleContainer;

// A container of `width` x `height` holding a `side` x `side` red picture in aspect `aspect`.
TOleContainer redPictureObject(int32_t aspect, int width, int height, int side) {
  // The picture stream is placed under the same aspect that DrawAspect is set to below, so each
  // test controls which aspect both the object and its stored picture carry.
  rvfwriter::CompoundFileWriter storage;
  storage.addStream(u"\u0001CompObj", rvfwriter::compObjStream("Bitmap Image", "Paint.Picture"));
  storage.addStream(u"\u0002OlePres000", rvfwriter::presentationStream(
                                             8, aspect, 100, 100, rvfwriter::solidDib(side, side, 0xFF0000)));
  // Width and Height are the control's box, not the picture's size; the picture is side x side, so
  // a smaller side leaves part of the box unpainted and shows where the painter placed it.
  TOleContainer ole;
  ole.DrawAspect = aspect;
  ole.Storage = storage.write();
  ole.Width = width;
  ole.Height = height;
  return ole;
}

// The image is exactly the control's size and starts white, so any pixel that is not white or red
// shows what the painter drew at that spot.
QImage paint(const richdoc::TControl& control) {
  QImage image(control.Width, control.Height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The target rectangle starts at 0,0, so pixel coordinates in the tests equal positions inside
  // the control's box.
  reader::paintEmbeddedControl(painter, QRectF(0, 0, control.Width, control.Height), control);
  return image;
}

class EmbeddedControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void contentPictureStartsAtTheTopLeftInClipMode() {
    // In the default size mode the 20 x 20 picture is not stretched: (10,10) lies inside it from
    // the top-left corner, while (50,40), the box centre, stays uncovered.
    const QImage image = paint(redPictureObject(TOleContainer::kContentAspect, 100, 80, 20));
    QCOMPARE(image.pixel(10, 10), qRgb(255, 0, 0));
    QVERIFY(image.pixel(50, 40) != qRgb(255, 0, 0));
  }

  void iconAspectIsCentred() {
    // The same 20 x 20 picture in the icon aspect is centred in 100 x 80, covering about x 40..60
    // and y 30..50, so the centre is red and the top-left corner is not.
    const QImage image = paint(redPictureObject(TOleContainer::kIconAspect, 100, 80, 20));
    QCOMPARE(image.pixel(50, 40), qRgb(255, 0, 0));
    QVERIFY(image.pixel(10, 10) != qRgb(255, 0, 0));
  }

  void scaleModeFitsThePicture() {
    // A 10 x 10 picture unscaled would cover neither (50,10) nor (50,70); both being red shows the
    // scale mode enlarged it over most of the box height.
    TOleContainer ole = redPictureObject(TOleContainer::kContentAspect, 100, 80, 10);
    ole.SizeMode = richdoc::TSizeMode::smScale;
    const QImage image = paint(ole);
    QCOMPARE(image.pixel(50, 10), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(50, 70), qRgb(255, 0, 0));
  }

  void withoutPictureTheClassNameAndSizeAreShown() {
    rvfwriter::CompoundFileWriter storage;
    // Only the class stream is written, with no presentation stream, so there is no picture to
    // draw and the caption text must stand in.
    storage.addStream(u"\u0001CompObj",
                      rvfwriter::compObjStream("Microsoft Word Document", "Word.Document.8"));
    TOleContainer ole;
    ole.Storage = storage.write();
    const auto look = reader::OleLook::read(ole);
    QVERIFY(look->picture.isNull());
    // With Width and Height left unset the caption still carries a size, 121 x 121, after the
    // program identifier taken from the class stream.
    QCOMPARE(reader::embeddedControlCaption(ole, look.get()), QString("Word.Document.8\n121 x 121"));
    const QImage image = paint(ole);  // drawn without a crash, not blank
    // Passes if the centre differs from the corner or the corner is not white, so either a drawn
    // frame or drawn text is enough proof that the placeholder was painted.
    QVERIFY(image.pixel(60, 60) != image.pixel(1, 1) || image.pixel(0, 0) != qRgb(255, 255, 255));
  }

  void damagedStorageIsAPlaceholder() {
    TOleContainer ole;
    // Four bytes can never form a complete storage, so reading must fail without throwing and mark
    // the object as not valid.
    ole.Storage = {0xD0, 0xCF, 1, 2};
    const auto look = reader::OleLook::read(ole);
    QVERIFY(!look->object.valid);
    // With nothing read from the storage the caption falls back to a generic name followed by the
    // same default size.
    QCOMPARE(reader::embeddedControlCaption(ole, look.get()), QString("OLE object\n121 x 121"));
    // The result is ignored; the call only has to paint the invalid object without crashing.
    paint(ole);
  }

  void flashIsAPlaceholderWithItsSize() {
    richdoc::TMyShockwaveFlash flash;
    flash.Width = 240;
    flash.Height = 120;
    flash.FStream = {'F', 'W', 'S', 6};
    // A Flash control has no OLE look, so nullptr is passed and the caption comes from the control
    // type and its own 240 x 120 size.
    QCOMPARE(reader::embeddedControlCaption(flash, nullptr), QString("Flash movie\n240 x 120"));
    const QImage image = paint(flash);
    // (120,48) lies near the middle of the 240 x 120 box and (5,5) near its corner, so the two
    // differ only if something was drawn in the centre.
    QVERIFY(image.pixel(120, 48) != image.pixel(5, 5));  // the play mark
  }

  void saveAsWritesNativeDataStorageOrMovie() {
    rvfwriter::CompoundFileWriter withNative;
    // An Ole10Native stream holds the embedded file itself, so saving must give back its two bytes
    // "hi" rather than the whole storage.
    withNative.addStream(u"\u0001Ole10Native", rvfwriter::ole10NativeStream(std::vector<uint8_t>{'h', 'i'}));
    TOleContainer package;
    package.Name = "../../OleContainer1";  // a name from the document never becomes a path
    package.Storage = withNative.write();
    // The document's name carries "../../", yet the suggested name keeps only its last part plus
    // ".bin", so a saved file lands where the user chooses.
    const reader::ControlSaveData native = reader::embeddedControlSaveData(package);
    QCOMPARE(native.bytes, QByteArray("hi"));
    QCOMPARE(native.suggestedName, QString("OleContainer1.bin"));
    QCOMPARE(native.commandCaption, QString("Save object as..."));

    rvfwriter::CompoundFileWriter word;
    word.addStream(u"\u0001CompObj", rvfwriter::compObjStream("Microsoft Word Document", "Word.Document.8"));
    TOleContainer document;
    document.Storage = word.write();
    // Without a native stream the whole storage is saved; the byte count must equal the storage
    // written, and the name ending comes from the Word class in its class stream.
    const reader::ControlSaveData whole = reader::embeddedControlSaveData(document);
    QCOMPARE(whole.bytes.size(), qsizetype(document.Storage.size()));
    QCOMPARE(whole.suggestedName, QString("object.doc"));

    richdoc::TMyShockwaveFlash flash;
    flash.Name = "MyShockwaveFlash1";
    flash.FStream = {'F', 'W', 'S', 6};
    // For a movie, FStream is what gets saved, and the control's Name becomes the file name with
    // ".swf".
    const reader::ControlSaveData movie = reader::embeddedControlSaveData(flash);
    QCOMPARE(movie.suggestedName, QString("MyShockwaveFlash1.swf"));
    QCOMPARE(movie.commandCaption, QString("Save movie as..."));

    QTemporaryDir dir;
    QString error;
    // The file written holds exactly FStream, the four bytes "FWS" and 6.
    QVERIFY(reader::writeControlData(movie, dir.filePath("m.swf"), &error));
    QFile written(dir.filePath("m.swf"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("FWS\x06"));
    // Writing into a folder that does not exist must fail and leave a message in error instead of
    // failing silently.
    QVERIFY(!reader::writeControlData(movie, dir.filePath("no/such/folder/m.swf"), &error));
    QVERIFY(!error.isEmpty());
  }

  void marginLabelDrawsAnEtchedLineUnderItsCaption() {
    reader::TMarginLabel label("Search for");
    // The caption look is what turns the font bold and adds the line, as the checks below expect.
    label.useSectionCaptionLook();
    label.resize(200, 24);
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The image starts transparent, so only pixels the label paints differ from the empty top row
    // at y 2.
    label.render(&image);
    // y 22 is two pixels above the bottom of the 24-high label, where the etched line is expected
    // to run.
    QVERIFY(image.pixel(100, 22) != image.pixel(100, 2));  // the line, against the empty top margin
    QCOMPARE(image.pixel(1, 22), image.pixel(1, 2));       // not inside the left margin
    QVERIFY(label.font().bold());
  }
};

READER_TEST(EmbeddedControlsTest);

}  // namespace

#include "EmbeddedControlsTest.moc"
