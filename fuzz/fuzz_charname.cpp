// The name in a file name: no crash, and a found name is the text right after the
// first "log_", holding no "_" (nor "." when it ends at one).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "batch/charname_from_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view base(reinterpret_cast<const char*>(data), size);
  const auto name = vorlen::charname_from_file_name(base);
  const std::size_t prefix = base.find("log_");
  if ((prefix == std::string_view::npos) != !name.has_value()) std::abort();
  if (!name) return 0;
  if (base.substr(prefix + 4, name->size()) != *name) std::abort();
  if (name->find('_') != std::string::npos) std::abort();
  const std::size_t end = prefix + 4 + name->size();
  if (end < base.size() && base[end] != '_' && base[end] != '.') std::abort();
  return 0;
}
