#include "apps/sim/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/backends/common/StateDump.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Statics.h"

namespace {
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Everything after the first `skip` words, as written (a text value may hold spaces).
std::string Rest(const std::string& line, std::size_t skip) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
  }
  std::size_t start = line.find_first_not_of(" \t", pos);
  if (start == std::string::npos) return "";
  std::size_t end = line.find_last_not_of(" \t\r");
  return line.substr(start, end - start + 1);
}

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

bool ParseCount(const std::string& text, int& out) {
  double v = 0;
  if (!ParseNumber(text, v) || v < 0 || v != std::floor(v) || v > 1e7) return false;
  out = static_cast<int>(v);
  return true;
}

// A value as written in a script: JSON where it parses, else a bare text.
nlohmann::json ScriptValue(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  return j.is_discarded() ? nlohmann::json(text) : j;
}

// Compares two values; returns false when the operator does not apply.
bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected, bool& result) {
  if (actual.is_number() && expected.is_number()) {
    const double a = actual.get<double>(), e = expected.get<double>();
    if (op == "==") result = a == e;
    else if (op == "!=") result = a != e;
    else if (op == "<") result = a < e;
    else if (op == "<=") result = a <= e;
    else if (op == ">") result = a > e;
    else if (op == ">=") result = a >= e;
    else return false;
    return true;
  }
  if (op == "==") return result = actual == expected, true;
  if (op == "!=") return result = actual != expected, true;
  return false;
}
}  // namespace

ScriptRunner::ScriptRunner(HeadlessRuntime& runtime, std::ostream& out, std::ostream& err)
    : runtime_(runtime), out_(out), err_(err) {
  AddCommand("load", [this](const Arguments& a) -> std::string {
    if (a.size() != 1) return "load takes one scene name";
    if (!runtime_.LoadScene(a[0])) return "scene '" + a[0] + "' could not be loaded";
    return "";
  });
  AddCommand("wait", [this](const Arguments& a) -> std::string {
    double seconds = 0;
    if (a.size() != 1 || !ParseNumber(a[0], seconds) || seconds < 0 || seconds > 1e6)
      return "wait takes a number of seconds";
    runtime_.Seconds(seconds);
    return "";
  });
  AddCommand("frames", [this](const Arguments& a) -> std::string {
    int n = 0;
    if (a.size() != 1 || !ParseCount(a[0], n)) return "frames takes a whole number";
    runtime_.Frames(n);
    return "";
  });
  AddCommand("set", [this](const Arguments& a) -> std::string {
    if (a.size() < 2) return "set takes Class.field and a value";
    if (auto error = Statics::Write(a[0], Rest(line_, 2))) return *error;
    return "";
  });
  AddCommand("call", [](const Arguments& a) -> std::string {
    if (a.size() != 1) return "call takes one Class.Operation";
    if (!Statics::Call(a[0])) return "unknown operation '" + a[0] + "'";
    return "";
  });
  AddCommand("expect", [this](const Arguments& a) { return Expect(a); });
  AddCommand("dump", [this](const Arguments& a) { return Dump(a); });
}

void ScriptRunner::AddCommand(const std::string& word, Command command) { commands_[word] = std::move(command); }

std::string ScriptRunner::Expect(const Arguments& a) {
  if (a.size() < 3) return "expect takes Class.field, an operator and a value";
  const std::string& op = a[1];
  if (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=")
    return "unknown operator '" + op + "'";
  auto actual = Statics::Read(a[0]);
  if (!actual) return "unknown static '" + a[0] + "'";
  const nlohmann::json expected = ScriptValue(Rest(line_, 3));
  bool holds = false;
  if (!Compare(*actual, op, expected, holds)) return "operator " + op + " does not apply to " + actual->dump();
  if (!holds) {
    err_ << "line " << lineNumber_ << ": expectation failed: " << line_ << "\n"
         << "  expected: " << a[0] << " " << op << " " << expected.dump() << "\n"
         << "  actual:   " << actual->dump() << "\n";
    expectationFailed_ = true;
  }
  return "";
}

std::string ScriptRunner::Dump(const Arguments& a) {
  if (a.size() > 1) return "dump takes at most one object path";
  out_ << dump_.Take(a.empty() ? "" : a[0]).dump() << "\n";
  return "";
}

ScriptRunner::Outcome ScriptRunner::Run(std::istream& script) {
  lineNumber_ = 0;
  while (std::getline(script, line_)) {
    ++lineNumber_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    auto words = Words(line_);
    if (words.empty() || words[0][0] == '#') continue;
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) {
      err_ << "line " << lineNumber_ << ": unknown command '" << words[0] << "'\n";
      return ScriptError;
    }
    Arguments args(words.begin() + 1, words.end());
    if (std::string error = it->second(args); !error.empty()) {
      err_ << "line " << lineNumber_ << ": " << error << ": " << line_ << "\n";
      return ScriptError;
    }
    if (expectationFailed_) return ExpectationFailed;
  }
  return Passed;
}
