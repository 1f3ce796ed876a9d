// Creates the registered embedded controls and reads a control's component stream into it:
// the stored bounds and visibility, the class's own properties and its data property
// ("Data" of TOleContainer, "FlashMovie" of TMyShockwaveFlash), whose bytes the control keeps.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "richdoc/model/TControl.h"
#include "richdoc/rvf/ClassRegistry.h"

namespace richdoc::rvf {

// A new control of `controlClass` with its defaults.
std::unique_ptr<TControl> createControl(ControlClass controlClass);

// Reads `stream` ("TPF0" ...) into `control`. When `control` is empty, the control is created
// from the stream's own class name, and an unregistered name fails. Returns false with the reason
// in `error` when the stream cannot be read; `control` is then to be discarded. Properties of
// the platform control that the model does not hold (tab order, anchors, the player's own
// settings ...) are read and dropped, counted in `skipped` when given; the stream itself is kept
// in the control.
bool readControlStream(std::span<const uint8_t> stream, std::shared_ptr<TControl>& control,
                       std::string* error = nullptr, int* skipped = nullptr);

}  // namespace richdoc::rvf
