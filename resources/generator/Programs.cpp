/*
 * Builds the initial program and the factory store as byte arrays. Both start from Neutral, which
 * sets a plain sound on an Image. For the factory store, one of the kVoices functions then changes
 * the values that make its sound; Name adds the name and category, and Append copies the finished
 * bytes to the output. The sound values go through Image::Set, which throws on a value the
 * catalogue refuses, so a bad number here ends the generator with an error message.
 */
#include "Programs.h"

#include "core/model/Bytes.h"
#include "core/model/P3_program.h"
#include "core/params/Catalogue.h"
#include "core/params/ValueRanges.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace resgen {
namespace {

using vez3::Bytes;
namespace Zaz = vez3::Zaz_2_Module;

using vez3::ValueRanges::HighByteOf;

// A program image whose every byte is checked against the catalogue as it is set.
class Image {
public:
  // Zero is below the minimum of some parameters, so those that fit one byte start at their
  // minimum. Two-byte parameters are left at zero until Set gives them a value. The catalogue has
  // to be loaded before the first Par call.
  Image() : bytes_(vez3::P3_program::kSize, 0) {
    if (Zaz::ParV.empty()) Zaz::Load_P12_Parameters();
    for (int o = 0; o < vez3::P3_program::kSize; ++o) {
      const auto *def = Zaz::Par(o);
      if (def && def->Min > 0 && HighByteOf(o) < 0) bytes_[o] = static_cast<uint8_t>(def->Min);
    }
  }

  void Set(int offset, int value) {
    const auto *def = Zaz::Par(offset);
    if (!def || value < def->Min || value > def->Max)
      throw std::runtime_error("program value out of range at offset " + std::to_string(offset));
    // A two-byte value is split between two offsets: 700 at offset 3 becomes 2 in its high byte
    // and 188 at offset 3, since 2 * 256 + 188 = 700.
    const int high = HighByteOf(offset);
    if (high >= 0) {
      bytes_[high] = static_cast<uint8_t>(value / 256);
      bytes_[offset] = static_cast<uint8_t>(value % 256);
    } else {
      // Without a high byte the cast would wrap, turning 300 into 44.
      if (value > 255) throw std::runtime_error("8-bit value above 255 at offset " + std::to_string(offset));
      bytes_[offset] = static_cast<uint8_t>(value);
    }
  }
  void SetAll(std::initializer_list<int> offsets, int value) {
    for (int o : offsets) Set(o, value);
  }

  void Name(const std::string &name, int category) {
    vez3::P3_program p;
    p.SetData(bytes_);
    p.SetNameA(name);
    p.SetCat(category);
    bytes_ = p.GetData();
  }

  const Bytes &bytes() const { return bytes_; }

private:
  Bytes bytes_;
};

// Envelope k (0 filter, 1 amp, 2 aux 1, 3 aux 2).
void Envelope(Image &im, int k, int delay, int attack, int decay, int sustain, int release) {
  // The four envelopes are interleaved, one block of four offsets per stage: k = 1 writes 135,
  // 139, 143, 147 and 151.
  im.Set(134 + k, delay);
  im.Set(138 + k, attack);
  im.Set(142 + k, decay);
  im.Set(146 + k, sustain);
  im.Set(150 + k, release);
}

Image Neutral() {
  Image im;
  im.SetAll({0, 1, 2}, 2);          // octave: centre
  im.SetAll({3, 4, 5}, 700);        // pitch: no detune
  im.SetAll({9, 10, 11}, 0);        // shapes
  im.SetAll({12, 13, 14}, 0);       // shape modulation
  im.Set(43, 110);                  // oscillator 1 only
  im.SetAll({44, 45, 46, 47}, 0);
  im.Set(63, 100);                  // voice volume
  im.Set(296, 64);                  // pan: centre
  im.Set(52, 1023);                 // filter open
  im.SetAll({54, 55, 56}, 0);
  im.Set(66, 127);                  // feedback amount: zero
  im.Set(67, 24);                   // feedback tuning: centre
  im.SetAll({126, 128, 129}, 127);  // bipolar envelope amounts: zero
  im.Set(127, 127);                 // amplifier envelope: full
  for (int k = 0; k < 4; ++k) Envelope(im, k, 0, 0, 0, 127, 8);
  im.SetAll({93, 94, 95}, 127);     // LFO amounts: zero
  for (int o = 200; o <= 231; ++o) im.Set(o, 127); // modulation amounts: zero
  im.SetAll({70, 80}, 0);           // effects off
  im.Set(298, 120);                 // tempo
  im.Set(302, 0);
  im.Set(347, 0);                   // arpeggiator off
  im.Set(357, 0);                   // sequencer off
  im.Set(390, 16);                  // sequence length
  im.Set(431, 1);                   // scene A is the active scene
  im.Set(41, 2);                    // pitch bend range up
  im.Set(42, 2);                    // and down
  return im;
}

// A few simple, honest starting points of our own for the factory banks.
struct Voice {
  const char *kind;
  int category;
  // Runs after Neutral, so it names only what differs from it.
  void (*shape)(Image &);
};

const Voice kVoices[] = {
    {"Bass", 9, [](Image &im) {
       // Offset 126 is bipolar with zero at 127, so 200 is an amount of +73.
       im.Set(0, 1); im.Set(52, 380); im.Set(54, 60); im.Set(126, 200);
       Envelope(im, 0, 0, 0, 40, 20, 10); Envelope(im, 1, 0, 0, 50, 90, 8); }},
    {"Lead", 5, [](Image &im) {
       im.Set(44, 90); im.Set(4, 707); im.Set(52, 700); im.Set(54, 40);
       Envelope(im, 1, 0, 2, 30, 110, 20); }},
    {"Pad", 24, [](Image &im) {
       im.Set(44, 100); im.Set(4, 694); im.Set(52, 560); im.Set(126, 150);
       Envelope(im, 0, 0, 70, 60, 80, 70); Envelope(im, 1, 0, 60, 40, 110, 80); }},
    {"Pluck", 13, [](Image &im) {
       // Both envelopes decay to a sustain of 0, so the note dies away even while held.
       im.Set(52, 300); im.Set(126, 220); Envelope(im, 0, 0, 0, 35, 0, 30);
       Envelope(im, 1, 0, 0, 45, 0, 40); }},
    {"Brass", 12, [](Image &im) {
       im.Set(44, 80); im.Set(52, 420); im.Set(126, 190);
       Envelope(im, 0, 0, 18, 50, 60, 20); Envelope(im, 1, 0, 10, 30, 110, 18); }},
    {"Keys", 1, [](Image &im) {
       im.Set(1, 3); im.Set(44, 60); im.Set(52, 640);
       Envelope(im, 1, 0, 0, 70, 40, 35); }},
    {"Strings", 3, [](Image &im) {
       // The two pitches lie 4 below and 4 above the centre of 700, which detunes the oscillators
       // slightly.
       im.Set(44, 105); im.Set(3, 696); im.Set(4, 704); im.Set(52, 760);
       Envelope(im, 1, 0, 45, 30, 115, 60); }},
    {"Sweep", 15, [](Image &im) {
       im.Set(46, 40); im.Set(52, 250); im.Set(54, 120); im.Set(126, 240);
       Envelope(im, 0, 0, 90, 90, 40, 90); Envelope(im, 1, 0, 30, 40, 120, 90); }},
};

void Append(QByteArray &out, const Bytes &b) {
  out.append(reinterpret_cast<const char *>(b.data()), static_cast<qsizetype>(b.size()));
}

} // namespace

QByteArray BasicProgramImage() {
  Image im = Neutral();
  im.Name("Basic Program", 0);
  QByteArray out;
  Append(out, im.bytes());
  return out;
}

QByteArray FactoryStore() {
  QByteArray out("Vez 3   Data>");
  for (int bank = 5; bank <= 8; ++bank) {
    for (int slot = 0; slot < 128; ++slot) {
      // The eight voices repeat through the bank, so each appears 16 times; the 8 must match the
      // length of kVoices.
      const Voice &v = kVoices[slot % 8];
      Image im = Neutral();
      v.shape(im);
      char name[32];
      std::snprintf(name, sizeof name, "Init %s F%d-%03d", v.kind, bank, slot + 1);
      im.Name(name, v.category);
      // Images follow one another with nothing between them, so loop order is file order: F5-128
      // comes right before F6-001.
      Append(out, im.bytes());
    }
  }
  out.append("<Vez 3   Data");
  return out;
}

} // namespace resgen
