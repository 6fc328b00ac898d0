/*
 * Turns JSON text into a document, or into one error line, without throwing. Parse scans the
 * brackets first, so text nested past the limit is refused before a document is built from it. The
 * rest goes through nlohmann with exceptions off, and only text that fails there is read a second
 * time, by ErrorFinder, to learn what was wrong and where.
 */
#include "platform/content/JsonText.h"

#include <algorithm>

namespace {
// "at line 3, column 12" for a byte offset, counted as nlohmann counts them.
std::string Where(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const auto begin = text.begin(), at = begin + static_cast<std::ptrdiff_t>(offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(begin, at, '\n'));
  const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  const std::size_t column = lineStart == std::string::npos || offset == 0 ? offset : offset - lineStart - 1;
  return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Accepts every event and keeps the first syntax error.
class ErrorFinder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Returning false ends the parse, so the first error is the one kept.
  bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& ex) override {
    error = ex.what();
    position = at;
    return false;
  }
  std::string error;
  std::size_t position = 0;
};

// "[json.exception.out_of_range.406] number overflow ..." -> "number overflow ..."
std::string WithoutPrefix(const std::string& message) {
  // The search runs backwards from the first space, so only the bracket closing the prefix can
  // match, not a later "] " inside the message itself.
  const std::size_t close = message.rfind("] ", message.find(' '));
  return close == std::string::npos ? message : message.substr(close + 2);
}
}  // namespace

// Brackets inside strings do not count, and a backslash skips the next character so that \" does
// not end the string. With the limit at 256, the 257th open bracket is the one reported.
// Mismatched brackets are left to the parser.
std::optional<std::size_t> JsonText::TooDeepAt(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

std::optional<nlohmann::json> JsonText::Parse(const std::string& text, std::string& error) {
  if (const auto deep = TooDeepAt(text)) {
    error = "invalid JSON " + Where(text, *deep) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  // With exceptions off a failure comes back as a discarded value, which carries no message.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_discarded()) return doc;
  ErrorFinder finder;
  nlohmann::json::sax_parse(text, &finder);
  // "[json.exception.parse_error.101] parse error at line 3, column 1: ..." -> "at line 3, column 1: ..".
  // Some faults (a number too large for a double, 1e400) come without a place: it is worked out from the offset.
  const std::size_t at = finder.error.find("at line");
  const std::string where = at != std::string::npos
                                ? finder.error.substr(at)
                                : Where(text, finder.position) + ": " + WithoutPrefix(finder.error);
  error = "invalid JSON " + where;
  return std::nullopt;
}
