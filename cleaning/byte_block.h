#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace vorlen {

// Bytes in memory of their own that grows as needed and, unlike a string's, is not
// cleared before a read fills it.
class ByteBlock {
 public:
  std::string_view view() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  void assign(std::string_view bytes) {
    size_ = 0;
    if (!bytes.empty()) std::memcpy(extend(bytes.size()), bytes.data(), bytes.size());
  }
  // Makes room for count bytes more and returns where they go; they count as held
  // until shrink() says how many were filled.
  char* extend(std::size_t count) {
    if (size_ + count > capacity_) {
      const std::size_t capacity = std::max(size_ + count, capacity_ * 2);
      // NOLINTNEXTLINE(modernize-avoid-c-arrays): bytes a read fills, not cleared first
      auto grown = std::make_unique_for_overwrite<char[]>(capacity);
      std::copy_n(data_.get(), size_, grown.get());
      data_ = std::move(grown);
      capacity_ = capacity;
    }
    char* const room = data_.get() + size_;
    size_ += count;
    return room;
  }
  void shrink(std::size_t size) { size_ = std::min(size, size_); }

 private:
  std::unique_ptr<char[]> data_;  // NOLINT(modernize-avoid-c-arrays): see extend()
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace vorlen
