#pragma once
#include <QByteArray>

namespace resgen {
// The initial program: a neutral sound, 4096 bytes, every value inside the
// catalogue's range, arpeggiator and sequencer off.
QByteArray BasicProgramImage();
// The factory store shipped with the editor: the four factory banks of our own
// simple programs in the data section container.
QByteArray FactoryStore();
} // namespace resgen
