// Writing JSON as it is made: text gathered in one buffer and handed on in
// blocks of about 64 KB, so that a document of a million items goes out
// without a copy of the whole text or an allocation per item. The views write
// their JSON through it; the command line hands the blocks to a file or to
// standard output.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorv {

class JsonWriter {
public:
    // `flush` takes each block and says whether it was written.
    explicit JsonWriter(std::function<bool(std::string_view)> flush);
    JsonWriter& operator<<(std::string_view text);
    JsonWriter& operator<<(long long number);
    // A string literal (quotes included); invalid UTF-8 becomes U+FFFD.
    void String(std::string_view utf8);
    // Hands on the rest; false when any block could not be written.
    bool Finish();

private:
    void Reserve(std::size_t bytes);

    std::function<bool(std::string_view)> flush_;
    std::string buffer_;
    bool ok_ = true;
};

// A JSON string literal (quotes included); invalid UTF-8 becomes U+FFFD.
std::string JsonString(const std::string& utf8);

// A JSON number that reads back as the value; 0 for one that is not finite.
std::string JsonNumber(double value);

// What `write` writes, as one string.
std::string JsonText(const std::function<void(JsonWriter&)>& write);

}  // namespace quorv
