/*
 * Keeps three growing lists of programs, each with its own count. The public adders share one
 * helper, which writes at the count and then raises it.
 */
#include "core/files/Seq_Module.h"

namespace vez3::Seq_Module {

std::vector<P3_program> SEQ_COL(1);
std::vector<P3_program> FLT_COL(1);
std::vector<P3_program> ARP_COL(1);
std::int64_t SEQ_COL_count = 0;
std::int64_t FLT_COL_count = 0;
std::int64_t ARP_COL_count = 0;

namespace {
void Add(std::vector<P3_program> &col, std::int64_t &count, const Bytes &record) {
  // Grows only when the slot is lacking: at count 0 the initial slot is filled, at count 1 the
  // size becomes 2.
  if (col.size() < static_cast<std::size_t>(count) + 1) col.resize(static_cast<std::size_t>(count) + 1);
  col[static_cast<std::size_t>(count)] = P3_program();
  col[static_cast<std::size_t>(count)].SetData(record);
  ++count;
}
} // namespace

void SeqTemp_Add(const Bytes &record) { Add(SEQ_COL, SEQ_COL_count, record); }
void FltTemp_Add(const Bytes &record) { Add(FLT_COL, FLT_COL_count, record); }
void ArpTemp_Add(const Bytes &record) { Add(ARP_COL, ARP_COL_count, record); }

void Reset() {
  SEQ_COL.assign(1, P3_program());
  FLT_COL.assign(1, P3_program());
  ARP_COL.assign(1, P3_program());
  // The counts must fall with the lists, or the next add would leave empty slots before its
  // record.
  SEQ_COL_count = FLT_COL_count = ARP_COL_count = 0;
}

} // namespace vez3::Seq_Module
