/*
 * Turns a byte stream, cut at arbitrary points, into whole MIDI messages. Feed sorts each byte by
 * its value and carries an unfinished message over to the next call in one of two buffers, one for
 * system exclusive and one for the rest; at most one of them is in progress at a time. What cannot
 * be completed goes through drop or dropPartial, which keep the counts.
 */
#include "platform/midi/MidiStream.h"

namespace vez3 {

int MidiMessageLength(uint8_t status) {
  if (status < 0x80) return 0;
  if (status < 0xF0) {
    const uint8_t kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
  }
  switch (status) {
  case 0xF1: case 0xF3: return 2;
  case 0xF2: return 3;
  case 0xF0: case 0xF7: return 0;
  default: return 1; // F4, F5, F6 and the real-time bytes
  }
}

void MidiStreamAssembler::drop(size_t bytes) {
  if (bytes == 0) return;
  discarded_ += bytes;
}

void MidiStreamAssembler::dropPartial() {
  if (inSysex_) {
    drop(sysex_.size());
    ++incomplete_;
    sysex_.clear();
    inSysex_ = false;
    sysexTooLong_ = false;
  }
  if (need_ > 0) {
    drop(msg_.size());
    ++incomplete_;
    msg_.clear();
    need_ = 0;
  }
}

void MidiStreamAssembler::Abort() { dropPartial(); }

void MidiStreamAssembler::Reset() {
  sysex_.clear();
  msg_.clear();
  inSysex_ = sysexTooLong_ = false;
  need_ = 0;
  running_ = 0;
  orphan_ = false;
  discarded_ = incomplete_ = 0;
}

void MidiStreamAssembler::Feed(const uint8_t *data, size_t n, std::vector<MidiBytes> &out) {
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = data[i];
    if (b >= 0xF8) { // real time: never part of another message
      out.push_back(MidiBytes{b});
      continue;
    }
    // Real-time bytes never get this far, so one inside a run of stray data does not split the run
    // into two counts.
    orphan_ = orphan_ && b < 0x80;
    if (b == 0xF0) {
      dropPartial();
      running_ = 0;
      inSysex_ = true;
      sysex_.assign(1, b);
      continue;
    }
    if (b == 0xF7) {
      if (inSysex_ && !sysexTooLong_) {
        sysex_.push_back(b);
        out.push_back(std::move(sysex_));
        sysex_.clear();
        inSysex_ = false;
      } else if (inSysex_) { // too long: the whole message is lost
        drop(1);
        inSysex_ = sysexTooLong_ = false;
      } else {
        dropPartial();
        drop(1);
        ++incomplete_;
      }
      continue;
    }
    if (b >= 0x80) { // channel or system-common status
      dropPartial();
      running_ = b < 0xF0 ? b : 0;
      msg_.assign(1, b);
      need_ = MidiMessageLength(b) - 1;
      if (need_ == 0) {
        out.push_back(std::move(msg_));
        msg_.clear();
      }
      continue;
    }
    // data byte
    if (inSysex_) {
      if (sysexTooLong_) {
        drop(1);
      } else if (sysex_.size() + 1 >= maxSysex_) {
        drop(sysex_.size() + 1);
        ++incomplete_;
        sysex_.clear();
        sysexTooLong_ = true;
      } else {
        sysex_.push_back(b);
      }
    } else if (need_ > 0) {
      msg_.push_back(b);
      if (--need_ == 0) {
        out.push_back(std::move(msg_));
        msg_.clear();
      }
    } else if (running_ != 0) {
      // Running status: after 90 3C 40, the bytes 3C 00 give 90 3C 00. Status and first data byte
      // are both in place, hence minus 2; a two-byte message such as C0 is complete at once.
      msg_.assign({running_, b});
      need_ = MidiMessageLength(running_) - 2;
      if (need_ == 0) {
        out.push_back(std::move(msg_));
        msg_.clear();
      }
    } else {
      if (!orphan_) ++incomplete_; // one count per run of stray data bytes
      orphan_ = true;
      drop(1);
    }
  }
}

} // namespace vez3
