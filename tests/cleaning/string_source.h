#pragma once

#include <algorithm>
#include <string>

#include "cleaning/log_files.h"

namespace vorlen::test {

// Hands out a string at most `chunk` bytes per read.
class StringSource : public ByteSource {
 public:
  StringSource(std::string data, std::size_t chunk) : data_(std::move(data)), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min({capacity, chunk_, data_.size() - offset_});
    std::copy_n(data_.data() + offset_, count, buffer);
    offset_ += count;
    return count;
  }

 private:
  std::string data_;
  std::size_t chunk_;
  std::size_t offset_ = 0;
};

// A log that can be read twice, as a file can: at most `chunk` bytes per read, and
// from its start again once restarted.
class TwiceReadSource final : public ByteSource {
 public:
  explicit TwiceReadSource(const std::string& text, std::size_t chunk = 100000)
      : text_(text), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t count = text_.copy(buffer, std::min(capacity, chunk_), at_);
    at_ += count;
    return count;
  }
  bool restart() override {
    at_ = 0;
    return true;
  }

 private:
  const std::string& text_;
  std::size_t chunk_;
  std::size_t at_ = 0;
};

}  // namespace vorlen::test
