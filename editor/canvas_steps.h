// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands outside the editor (Save As, load, Play) do to the canvas, so that they need
// not know its model.
#pragma once

#include <functional>

#include "model/art_buffer.h"

namespace vantile {

class CanvasSteps {
 public:
  virtual ~CanvasSteps() = default;

  // The picture the canvas shows.
  virtual const TArtPicture& Picture() const = 0;
  virtual void HideCursor() = 0;
  // Runs a change made outside the canvas (a load) as one step of undo; an exception leaves it
  // after the step is closed.
  virtual void AsOneStep(const std::function<void()>& change) = 0;
  // Every cell of the picture that is not blank is now in a file the user named: the recovery
  // copy of the changes not saved goes.
  virtual void WholePictureSaved() = 0;
};

}  // namespace vantile
