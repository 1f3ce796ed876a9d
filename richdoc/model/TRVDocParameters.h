// Page setup and document information stored with a document.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "richdoc/model/EnumInfo.h"

namespace richdoc {

// The names are listed in enumerator order, so an enumerator's position in the array is its
// underlying value.
enum class TRVUnits { rvuInches, rvuCentimeters, rvuMillimeters, rvuPicas, rvuPixels, rvuPoints };
template <>
struct EnumInfo<TRVUnits> {
  static constexpr std::array<std::string_view, 6> names{"rvuInches", "rvuCentimeters", "rvuMillimeters",
                                                         "rvuPicas",  "rvuPixels",      "rvuPoints"};
};

enum class TPrinterOrientation { poPortrait, poLandscape };
template <>
struct EnumInfo<TPrinterOrientation> {
  static constexpr std::array<std::string_view, 2> names{"poPortrait", "poLandscape"};
};

class TRVDocParameters {
 public:
  // Lengths are in `Units`; the defaults describe a US Letter page with one-inch margins.
  double PageWidth = 8.5;
  // With PageHeight 11 above PageWidth 8.5, the defaults match poPortrait.
  double PageHeight = 11;
  double LeftMargin = 1;
  double RightMargin = 1;
  double TopMargin = 1;
  double BottomMargin = 1;
  double HeaderY = 0.5;
  double FooterY = 0.5;
  // Changing Units converts no length. A PageWidth of 8.5 with rvuCentimeters simply means 8.5 cm.
  TRVUnits Units = TRVUnits::rvuInches;
  TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
  int32_t ZoomPercent = 100;
  int32_t ZoomMode = 2;
  bool MirrorMargins = false;
  bool FacingPages = false;
  bool TitlePage = false;
  std::string Author;  // UTF-8
  std::string Title;
  std::string Comments;

  // Assigning a freshly built object returns every field to its initializer, the strings included.
  // A new field given an initializer is covered without touching reset().
  void reset() { *this = TRVDocParameters(); }
};

}  // namespace richdoc
