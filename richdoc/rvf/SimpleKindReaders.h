// Readers of the simple item kinds: breaks, bullets, hotspots, tabs, list markers, and the
// label family (labels, sequences, notes, note references, page fields).
//
//   KIND              HEADER TAIL                         DATA LINES
//   -1 break          [colour style width]                extra properties
//   -6 bullet         list-tag index                      name, extra properties
//   -4 hotspot        list-tag index [hot-index]          name, extra properties
//   -12 tab           [text style]                        none
//   -11 marker        list level start reset              extra properties
//   -200 label        [valign]                            text, LABEL, name, extra properties
//   -202 sequence     [valign]                            seqname, type, reset, start, LABEL, name, format,
//   extra -203/4/6/7 notes  [valign]                            LABEL, reset, start, name, extra, document
//   -205 note ref     [valign]                            LABEL, name, extra properties
//   -208/9 page field [valign]                            as label
// where LABEL is four lines: text style, min width, alignment, "protect" / "no-protect".
#pragma once

#include "richdoc/rvf/RVFKindReader.h"

namespace richdoc::rvf {

const RVFKindReader& breakKindReader();
const RVFKindReader& bulletKindReader();  // bullets and hotspots
const RVFKindReader& tabKindReader();
const RVFKindReader& markerKindReader();
const RVFKindReader& labelKindReader();  // labels, page numbers, page counts
const RVFKindReader& sequenceKindReader();
const RVFKindReader& noteKindReader();
const RVFKindReader& noteReferenceKindReader();

}  // namespace richdoc::rvf
