// The organiser's record and its journal, read from any bytes: no crash; a record that
// is read back is written out as text that reads as the same record, with the checksum
// its journal names; a journal either adds its notes or, when it is not trusted, leaves
// the record as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cleaning/log_files.h"
#include "organise/manifest_text.h"
#include "organise/organise_journal.h"
#include "organise/organise_manifest.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

class TextSource : public vorlen::ByteSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min(capacity, text_.size());
    text_.copy(buffer, count);
    text_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view text_;
};

bool same_input(const vorlen::InputRecord& a, const vorlen::InputRecord& b) {
  return a.identity == b.identity && a.bytes == b.bytes && a.checksum == b.checksum &&
         a.last_date == b.last_date && a.name == b.name;
}

bool same_file(const vorlen::CreatedRecord& a, const vorlen::CreatedRecord& b) {
  return a.wanted == b.wanted && a.identity == b.identity && a.size == b.size;
}

bool same_manifest(const vorlen::Manifest& a, const vorlen::Manifest& b) {
  const auto same_inputs = [](const auto& x, const auto& y) {
    return x.first == y.first && same_input(x.second, y.second);
  };
  const auto same_files = [](const auto& x, const auto& y) {
    return x.first == y.first && same_file(x.second, y.second);
  };
  return std::equal(a.inputs.begin(), a.inputs.end(), b.inputs.begin(), b.inputs.end(),
                    same_inputs) &&
         std::equal(a.files.begin(), a.files.end(), b.files.begin(), b.files.end(), same_files);
}

// The text a manifest is written as, and its checksum.
std::string text_of(const vorlen::Manifest& manifest, std::uint64_t& checksum) {
  std::string text;
  vorlen::manifest_text(manifest, [&text](std::string_view piece) { text += piece; });
  vorlen::TextChecksum sum;
  sum.add(text);
  checksum = sum.value();
  return text;
}

vorlen::ManifestReading read(std::string_view text) {
  TextSource source(text);
  return vorlen::read_manifest_text(source, "record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string record = provider.ConsumeRandomLengthString();
  const bool follows_the_record = provider.ConsumeBool();
  std::string journal = provider.ConsumeRemainingBytesAsString();

  vorlen::ManifestReading reading = read(record);
  if (reading.problem) {
    check(reading.manifest.inputs.empty() && reading.manifest.files.empty());
    check(reading.problem->path() == "record");
    return 0;
  }
  std::uint64_t checksum = 0;
  const std::string written = text_of(reading.manifest, checksum);
  const vorlen::ManifestReading again = read(written);
  check(!again.problem);
  check(same_manifest(again.manifest, reading.manifest));
  check(again.checksum == checksum);

  if (follows_the_record) {
    journal = std::string(vorlen::journal_version_line) + "\t" + vorlen::hex(reading.checksum) +
              "\n" + journal;
  }
  vorlen::Manifest noted = reading.manifest;
  TextSource journal_source(journal);
  const auto problem =
      vorlen::read_journal_text(journal_source, "journal", reading.checksum, noted);
  if (problem) {
    check(problem->path() == "journal");
    check(same_manifest(noted, reading.manifest));
  } else {
    // Notes only add or drop files; the logs read stay as they were recorded.
    check(noted.inputs.size() == reading.manifest.inputs.size());
    check(std::equal(noted.inputs.begin(), noted.inputs.end(), reading.manifest.inputs.begin(),
                     [](const auto& x, const auto& y) {
                       return x.first == y.first && same_input(x.second, y.second);
                     }));
  }
  return 0;
}
