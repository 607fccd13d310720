// Reading and writing log text gives back the bytes that went in: every byte that
// is not UTF-8 survives, and only CR and CR LF become LF; a block's one-pass check
// agrees with the checks byte by byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cleaning/log_files.h"
#include "cleaning/log_text.h"

namespace {

class BytesSource : public vorlen::ByteSource {
 public:
  BytesSource(std::string_view data, std::size_t chunk) : data_(data), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    std::size_t count = std::min({capacity, chunk_, data_.size()});
    data_.copy(buffer, count);
    data_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view data_;
  std::size_t chunk_;
};

std::string with_lf_line_ends(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') {
      out.push_back(bytes[i]);
    } else {
      out.push_back('\n');
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
  }
  return out;
}

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string working;
  vorlen::append_working_form(bytes, working);
  std::string back;
  vorlen::append_raw_bytes(working, back);
  check(back == bytes);
  check(vorlen::is_valid_utf8(bytes) == (working == bytes));

  BytesSource source(bytes, chunk);
  vorlen::LineReader reader(source, chunk + 1);
  vorlen::LogLine line;
  std::string lines;
  while (reader.next(line)) {
    check(line.text.find_first_of("\r\n") == std::string_view::npos);
    lines.append(line.text);
    if (line.has_line_end) lines.push_back('\n');
  }
  check(lines == with_lf_line_ends(bytes));
  return 0;
}
