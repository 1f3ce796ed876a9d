// An embedded window control as read from its component stream. The control readers may derive
// class-specific data from it; the model itself only needs to know that a control exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace richdoc {

class TControl {
 public:
  virtual ~TControl() = default;

  std::string ClassName;  // registered class, e.g. "TOleContainer"
  std::string Name;       // component name, made unique in its document
  bool Visible = true;
  int32_t Left = 0;  // position and size as stored, in pixels
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> ComponentStream;  // the stream it was read from ("TPF0" ...)
};

}  // namespace richdoc
