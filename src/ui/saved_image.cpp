// Screen rectangles saved as strips of 60 rows, so that no single image buffer grows
// large. Every image is paid for from the memory budget; the record keeps what it took
// so that freeing gives back exactly that.
#include <algorithm>
#include <memory>

#include "platform/graphics_state_saver.h"
#include "ui/window_stack.h"

namespace zolk {
namespace {

constexpr int kStripRows = 60;

int StripHeight(const SavedImage& image, int strip, int lastRows) {
  return strip < image.fullStrips ? kStripRows : lastRows;
}

}  // namespace

// Both ends of the rectangle count, so it has h + 1 rows: h = 150 gives two full strips and a last
// one of 31 rows, 151 in all; h = 60 gives one full strip and a single row. DragWindow weighs this
// figure against free memory, so it must stay the amount SaveRectangle takes.
long BackgroundSize(const Ui& ui, int w, int h) {
  const long fullStrips = h / kStripRows;
  const long fullStrip = static_cast<long>(ui.graphics.ImageSize(0, 0, w, kStripRows - 1));
  const long lastStrip = static_cast<long>(ui.graphics.ImageSize(0, 0, w, h % kStripRows));
  return fullStrips * (fullStrip + 4) + lastStrip + 10;
}

std::unique_ptr<SavedImage> SaveRectangle(Ui& ui, int x, int y, int w, int h) {
  const long size = BackgroundSize(ui, w, h);
  if (size < 0 || !ui.memory.Take(static_cast<std::size_t>(size))) return nullptr;
  auto image = std::make_unique<SavedImage>();
  image->fullStrips = h / kStripRows;
  image->fullStripSize = ui.graphics.ImageSize(0, 0, w, kStripRows - 1);
  image->lastStripSize = ui.graphics.ImageSize(0, 0, w, h % kStripRows);
  image->budgetBytes = static_cast<std::size_t>(size);
  image->strips.resize(static_cast<std::size_t>(image->fullStrips) + 1);
  // Strips are captured and put in screen coordinates, whatever the caller's viewport.
  GraphicsStateSaver saved(ui.graphics);
  WholeScreen(ui.graphics);
  const int lastRows = h % kStripRows + 1;
  for (int i = 0; i <= image->fullStrips; ++i) {
    const int top = y + i * kStripRows;
    image->strips[static_cast<std::size_t>(i)] =
        ui.graphics.GetImage(x, top, x + w, top + StripHeight(*image, i, lastRows) - 1);
  }
  return image;
}

void RecaptureRectangle(Ui& ui, SavedImage& image, int x, int y) {
  // Strips are captured and put in screen coordinates, whatever the caller's viewport.
  GraphicsStateSaver saved(ui.graphics);
  WholeScreen(ui.graphics);
  for (int i = 0; i <= image.fullStrips && i < static_cast<int>(image.strips.size()); ++i) {
    Image& strip = image.strips[static_cast<std::size_t>(i)];
    const int top = y + i * kStripRows;
    strip = ui.graphics.GetImage(x, top, x + strip.width - 1, top + strip.height - 1);
  }
}

void PutSavedImage(Ui& ui, const SavedImage& image, int x, int y) {
  // Strips are captured and put in screen coordinates, whatever the caller's viewport.
  GraphicsStateSaver saved(ui.graphics);
  WholeScreen(ui.graphics);
  for (std::size_t i = 0; i < image.strips.size(); ++i)
    ui.graphics.PutImage(x, y + static_cast<int>(i) * kStripRows, image.strips[i], WriteMode::Copy);
}

// Destroying a SavedImage any other way would leave its bytes charged; the reset to null makes a
// second call do nothing.
void FreeSavedImage(Ui& ui, std::unique_ptr<SavedImage>& image) {
  if (!image) return;
  ui.memory.Give(image->budgetBytes);
  image.reset();
}

void Beep(Ui& ui) { ui.input.Beep(1000, 10); }

}  // namespace zolk
