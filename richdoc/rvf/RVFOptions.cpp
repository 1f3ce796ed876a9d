// The two option sets of the reader's views.
#include "richdoc/rvf/RVFOptions.h"

namespace richdoc {

// The visible view reads and writes bodies, backgrounds, styles and document properties, and
// ignores unknown pictures and controls.
TRVFOptions readerViewRVFOptions() {
  using enum TRVFOption;
  return {rvfoSavePicturesBody,
          rvfoSaveControlsBody,
          rvfoIgnoreUnknownPicFmt,
          rvfoIgnoreUnknownCtrls,
          rvfoConvUnknownStylesToZero,
          rvfoConvLargeImageIdxToZero,
          rvfoSaveBinary,
          rvfoSaveBack,
          rvfoLoadBack,
          rvfoSaveTextStyles,
          rvfoSaveParaStyles,
          rvfoSaveDocProperties,
          rvfoLoadDocProperties};
}

TRVFOptions printEditorRVFOptions() {
  using enum TRVFOption;
  // The print editor's set is the view's set plus layout and document objects in both directions,
  // so any change to readerViewRVFOptions also reaches it.
  TRVFOptions options = readerViewRVFOptions();
  for (TRVFOption extra : {rvfoSaveLayout, rvfoLoadLayout, rvfoSaveDocObjects, rvfoLoadDocObjects})
    options.add(extra);
  return options;
}

}  // namespace richdoc
