/*
 * Parses without exceptions and, only when that fails, runs the text through a second pass to
 * learn why. The first pass yields no reason, so valid text is read once and invalid text twice.
 */
#include "platform/content/JsonText.h"

namespace {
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
  // The library hands the error over here instead of throwing it; returning false ends the parse.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    error = ex.what();
    return false;
  }
  std::string error;
};
}  // namespace

std::optional<nlohmann::json> JsonText::Parse(const std::string& text, std::string& error) {
  // The false turns exceptions off: bad text gives a discarded value, which differs from the valid
  // document null.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_discarded()) return doc;
  ErrorFinder finder;
  nlohmann::json::sax_parse(text, &finder);
  // "[json.exception.parse_error.101] parse error at line 3, column 1: ..." -> "at line 3, column 1: ..."
  const std::size_t at = finder.error.find("at line");
  // If the marker is not found, the message is just "invalid JSON".
  error = "invalid JSON" + (at == std::string::npos ? std::string() : " " + finder.error.substr(at));
  return std::nullopt;
}
