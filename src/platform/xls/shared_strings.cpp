#include "platform/xls/shared_strings.h"

#include <algorithm>

#include "platform/xls/utf16.h"

namespace th::xls {

namespace {

constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kExtSst = 0x00FF;
// Option byte of a string: bit 0 set means two bytes per character.
constexpr std::uint8_t kHighByte = 0x01;
// EXTSST holds at most this many buckets.
constexpr std::size_t kMaxBuckets = 128;

// Where a bucket's first string lies: its stream position and its offset
// within the record that holds it.
struct BucketStart {
  std::uint32_t stream_pos;
  std::uint16_t record_offset;
};

}  // namespace

std::uint32_t SharedStrings::add(std::u16string text) {
  ++references_;
  const auto [it, inserted] = index_.try_emplace(std::move(text), order_.size());
  if (inserted) order_.push_back(&it->first);
  return it->second;
}

void SharedStrings::write(BiffStream& out) const {
  const std::size_t per_bucket =
      std::max<std::size_t>(8, (order_.size() + kMaxBuckets - 1) / kMaxBuckets);
  std::vector<BucketStart> buckets;

  out.begin(kSst);
  out.u32(references_);
  out.u32(static_cast<std::uint32_t>(order_.size()));
  for (std::size_t n = 0; n < order_.size(); ++n) {
    const std::u16string& s = *order_[n];
    const bool wide = !compressible(s);
    const std::size_t char_size = wide ? 2 : 1;
    // The length and option byte never part from the first character.
    const std::size_t head = 3 + (s.empty() ? 0 : char_size);
    if (out.body_size() + head > kMaxRecordBody) {
      out.end();
      out.begin(kContinue);
    }
    if (n % per_bucket == 0) {
      buckets.push_back({static_cast<std::uint32_t>(out.size()),
                         static_cast<std::uint16_t>(out.size() - out.record_start())});
    }
    out.u16(static_cast<std::uint16_t>(s.size()));
    out.u8(wide ? kHighByte : 0);
    std::size_t done = 0;
    while (done < s.size()) {
      std::size_t room = (kMaxRecordBody - out.body_size()) / char_size;
      if (room == 0) {
        // Characters go on in a CONTINUE record that opens with the option byte again.
        out.end();
        out.begin(kContinue);
        out.u8(wide ? kHighByte : 0);
        continue;
      }
      const std::size_t take = std::min(room, s.size() - done);
      for (std::size_t k = done; k < done + take; ++k) {
        if (wide) {
          out.u16(s[k]);
        } else {
          out.u8(static_cast<std::uint8_t>(s[k]));
        }
      }
      done += take;
    }
  }
  out.end();

  out.begin(kExtSst);
  out.u16(static_cast<std::uint16_t>(per_bucket));
  for (const BucketStart& b : buckets) {
    out.u32(b.stream_pos);
    out.u16(b.record_offset);
    out.u16(0);
  }
  out.end();
}

}  // namespace th::xls
