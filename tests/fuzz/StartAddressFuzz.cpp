// Feeds arbitrary text to the reading of file addresses and arbitrary arguments to the command line: neither
// may crash, a local path read from an address is absolute and NUL-free, and escaping every byte of it again
// gives an address that reads back to the very same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

#include "app/StartFiles.h"
#include "platform/core/StartPaths.h"

namespace corvane {
namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::string escapedAddress(const std::string& path) {
    static const char digits[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (const char ch : path) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '/') {
            address += ch;
        } else {
            address += '%';
            address += digits[byte >> 4];
            address += digits[byte & 15];
        }
    }
    return address;
}

} // namespace
} // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(4096);
    const StartAddress address = ReadStartAddress(text);
    if (address.kind == StartAddress::Kind::LocalFile) {
        check(!address.path.empty() && address.path.front() == '/', "a local path is absolute");
        check(address.path.find('\0') == std::string::npos, "a local path holds no NUL");
        const StartAddress again = ReadStartAddress(escapedAddress(address.path));
        check(again.kind == StartAddress::Kind::LocalFile && again.path == address.path,
              "an escaped path reads back to its bytes");
    } else {
        check(address.path.empty(), "only a local file has a path");
    }

    std::vector<CString> arguments;
    while (input.remaining_bytes() > 0 && arguments.size() < 64) {
        arguments.emplace_back(input.ConsumeRandomLengthString(64));
    }
    const CommandLine line = ParseCommandLine(arguments);
    check(line.paths.size() <= arguments.size(), "no more paths than arguments");
    if (line.action != CommandLine::Action::Open) {
        check(line.paths.empty(), "an option that ends the program takes no paths");
    }
    return 0;
}
