// Any bytes as a records file: reading must not crash, and whatever it reads must be stored
// and read back unchanged.
#include "score/RecordTable.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace merk {

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// A name the file can hold exactly: no line end, no Ctrl-Z and no byte 254.
bool IsStorableName(const std::string& name) {
    return name.find_first_of("\r\n\x1A\xFE") == std::string::npos;
}

} // namespace

} // namespace merk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merk;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    score::RecordTable table = score::DefaultRecords();
    score::ParseRecordsFile(bytes, table);
    for (const std::string& name : table.names)
        Require(IsStorableName(name));

    score::RecordTable again = score::DefaultRecords();
    score::ParseRecordsFile(score::FormatRecordsFile(table), again);
    Require(again == table);
    return 0;
}
