// The least any import of a JSON document can take: Boost.JSON's basic_parser
// run over the file, read 64 KiB at a time, with a handler that keeps nothing.
// Prints how many values it saw, so that the work cannot be left out.
// Usage: dbmaint_bench_json_floor DOCUMENT
#include <boost/json/basic_parser_impl.hpp>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace {

namespace json = boost::json;

// The names are those Boost.JSON's parser calls.
// NOLINTBEGIN(readability-identifier-naming)
struct NullHandler {
    static constexpr std::size_t max_object_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_array_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_key_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_string_size = std::numeric_limits<std::size_t>::max();

    std::uint64_t values = 0;

    bool on_document_begin(json::error_code& /*ec*/) { return true; }
    bool on_document_end(json::error_code& /*ec*/) { return true; }
    bool on_object_begin(json::error_code& /*ec*/) { return true; }
    bool on_object_end(std::size_t /*n*/, json::error_code& /*ec*/) {
        ++values;
        return true;
    }
    bool on_array_begin(json::error_code& /*ec*/) { return true; }
    bool on_array_end(std::size_t /*n*/, json::error_code& /*ec*/) {
        ++values;
        return true;
    }
    bool on_key_part(std::string_view /*s*/, std::size_t /*n*/, json::error_code& /*ec*/) {
        return true;
    }
    bool on_key(std::string_view /*s*/, std::size_t /*n*/, json::error_code& /*ec*/) {
        return true;
    }
    bool on_string_part(std::string_view /*s*/, std::size_t /*n*/, json::error_code& /*ec*/) {
        return true;
    }
    bool on_string(std::string_view /*s*/, std::size_t /*n*/, json::error_code& /*ec*/) {
        ++values;
        return true;
    }
    bool on_number_part(std::string_view /*s*/, json::error_code& /*ec*/) { return true; }
    bool on_int64(std::int64_t /*i*/, std::string_view /*s*/, json::error_code& /*ec*/) {
        ++values;
        return true;
    }
    bool on_uint64(std::uint64_t /*u*/, std::string_view /*s*/, json::error_code& /*ec*/) {
        ++values;
        return true;
    }
    bool on_double(double /*d*/, std::string_view /*s*/, json::error_code& /*ec*/) {
        ++values;
        return true;
    }
    bool on_bool(bool /*b*/, json::error_code& /*ec*/) {
        ++values;
        return true;
    }
    bool on_null(json::error_code& /*ec*/) {
        ++values;
        return true;
    }
    bool on_comment_part(std::string_view /*s*/, json::error_code& /*ec*/) { return true; }
    bool on_comment(std::string_view /*s*/, json::error_code& /*ec*/) { return true; }
};
// NOLINTEND(readability-identifier-naming)

constexpr std::size_t kChunk = std::size_t{64} << 10;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DOCUMENT\n", argv[0]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    json::basic_parser<NullHandler> parser{json::parse_options{}};
    std::vector<char> chunk(kChunk);
    json::error_code ec;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        const bool more = got == chunk.size();
        parser.write_some(more, chunk.data(), got, ec);
        if (ec || !more) break;
    }
    std::fclose(file);
    if (ec) {
        std::fprintf(stderr, "not JSON: %s\n", ec.message().c_str());
        return 1;
    }
    std::printf("%llu values\n", static_cast<unsigned long long>(parser.handler().values));
    return 0;
}
