#pragma once

namespace vez3 {

// The arithmetic of the sequencer's drawn scroll slider: two 18-pixel arrows
// at the ends of a track of length L - 36 with a 60-pixel thumb, positions 0
// to Max. The pixels per step are held in single precision as the slider
// always kept them. A Max below 1 has no steps: the thumb stays at the track's
// start and nothing moves the slider.
namespace ScrollMath {

inline constexpr int kArrow = 18;
inline constexpr int kThumb = 60;

// Pixels per step, (L - 96) / Max in single precision; 0 when Max < 1.
float Units(int length, int max);
// The thumb's start in control coordinates: trunc(value * u + 18).
int ThumbTop(int value, int length, int max);

enum class Zone { Decrement, Increment, PageBack, PageForward, Thumb };
// What a press at c (along the slider) hits.
Zone ZoneAt(int c, int length, int thumbTop);

// The position a thumb drag with the pointer at c stands for (the pointer
// holds the thumb's centre): trunc((c - 48) / u) in single precision; not
// clamped. Without steps, 0.
int DragPosition(int c, int length, int max);

// value + step held to 0..max (0 when max < 1).
int Increased(int value, int step, int max);

} // namespace ScrollMath
} // namespace vez3
