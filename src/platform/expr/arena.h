#pragma once
// Storage for the texts an evaluation makes (UPPER, +, STR, ...). It is
// emptied, not freed, at every evaluation, so that after the first records
// a rule runs without asking the heap for memory.
#include <cstddef>
#include <memory>
#include <vector>

namespace th::expr {

/// Blocks of bytes reused from one evaluation to the next.
class Arena {
 public:
  /// Longest text one operation may make.
  static constexpr std::size_t kMaxText = 65535;
  /// Most bytes one evaluation may use.
  static constexpr std::size_t kMaxTotal = 16u << 20;

  /// Room for n bytes, valid until reset(); nullptr past kMaxTotal.
  char* alloc(std::size_t n) {
    if (used_ + n > kMaxTotal) return nullptr;
    used_ += n;
    while (current_ < blocks_.size()) {
      Block& b = blocks_[current_];
      if (b.size - b.used >= n) {
        char* p = b.data.get() + b.used;
        b.used += n;
        return p;
      }
      ++current_;
    }
    std::size_t size = n > kBlock ? n : kBlock;
    blocks_.push_back({std::make_unique<char[]>(size), size, n});
    current_ = blocks_.size() - 1;
    return blocks_.back().data.get();
  }
  /// Forgets every text, keeping the blocks.
  void reset() {
    for (std::size_t i = 0; i <= current_ && i < blocks_.size(); ++i) blocks_[i].used = 0;
    current_ = 0;
    used_ = 0;
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  struct Block {
    std::unique_ptr<char[]> data;
    std::size_t size;
    std::size_t used;
  };
  std::vector<Block> blocks_;
  std::size_t current_ = 0;
  std::size_t used_ = 0;
};

}  // namespace th::expr
