#pragma once
#include <cstdint>

#include "core/generators/engine/GeneratParClass.h"
#include "platform/toolkit/Graphics.h"

namespace vez3 {

// The morph graph's picture for one engine: the engine keeps the columns,
// colours and spacing; this composes them over "morphpic.png" in an
// off-screen picture of the graph's size and copies that onto a surface.
class MorphGraph {
public:
  explicit MorphGraph(GeneratParClass &engine) : gen_(engine) {}

  // The engine's off-screen picture; none before mh_InitializeMe.
  Picture mh_PPP_image;

  // Rectangle, colours and a new picture of width x height.
  void mh_InitializeMe(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
  // Draws the columns over the background and copies the picture into g.
  // With fewer than two columns (or no picture) neither changes.
  void mh_PaintGraph(QPainter &g);
  // The columns of a step, then mh_PaintGraph; nothing when the step's
  // program is not there.
  void mh_SetGraph(QPainter &g, std::int64_t step);

  GeneratParClass &engine() { return gen_; }

private:
  GeneratParClass &gen_;
};

} // namespace vez3
