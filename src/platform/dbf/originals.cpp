#include "platform/dbf/originals.h"

#include <algorithm>
#include <cstring>

namespace th::dbf {

void Originals::keep(std::uint32_t recno, const char* rec, std::uint16_t offset,
                     std::uint16_t length) {
  if (!spans_.empty() && recno < spans_.back().recno) sorted_ = false;
  spans_.push_back({recno, static_cast<std::uint32_t>(bytes_.size()), offset, length});
  bytes_.append(rec + offset, length);
}

std::pair<Originals::Spans::const_iterator, Originals::Spans::const_iterator> Originals::range(
    std::uint32_t first, std::uint32_t last) const {
  if (!sorted_) {
    std::stable_sort(spans_.begin(), spans_.end(),
                     [](const Span& a, const Span& b) { return a.recno < b.recno; });
    sorted_ = true;
  }
  const auto begin = std::partition_point(spans_.cbegin(), spans_.cend(),
                                          [&](const Span& s) { return s.recno < first; });
  const auto end =
      std::partition_point(begin, spans_.cend(), [&](const Span& s) { return s.recno <= last; });
  return {begin, end};
}

bool Originals::contains(std::uint32_t recno) const {
  const auto [begin, end] = range(recno, recno);
  return begin != end;
}

std::vector<std::uint32_t> Originals::records(std::uint32_t first, std::uint32_t last) const {
  std::vector<std::uint32_t> out;
  for (auto [it, end] = range(first, last); it != end; ++it)
    if (out.empty() || out.back() != it->recno) out.push_back(it->recno);
  return out;
}

void Originals::restore(std::uint32_t recno, char* rec) const {
  const auto [begin, end] = range(recno, recno);
  // The latest kept first, so that where spans overlap the first kept is left.
  for (auto it = end; it != begin;) {
    --it;
    std::memcpy(rec + it->offset, bytes_.data() + it->at, it->length);
  }
}

void Originals::forget(std::uint32_t first, std::uint32_t last) {
  const auto [begin, end] = range(first, last);
  spans_.erase(begin, end);
  if (spans_.empty()) bytes_.clear();
}

void Originals::clear() {
  spans_.clear();
  bytes_.clear();
  sorted_ = true;
}

}  // namespace th::dbf
