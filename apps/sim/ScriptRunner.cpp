/*
 * Plays a text script against a headless game, one command per line. Run reads a line into line_,
 * splits it into words, finds the handler by the first word in the table the constructor fills,
 * and calls it with the remaining words. A handler answers with an empty text or with a message
 * that ends the script as an error. Failed expectations and quitting go through member flags
 * instead, which Run looks at after each command. The background flag, set by pause and cleared by
 * resume, decides which commands may run and how wait passes time.
 */
#include "apps/sim/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/backends/common/JsonLinesAnalyticsFile.h"
#include "platform/backends/common/StateDump.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/content/JsonText.h"
#include "platform/core/ComponentType.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Utf8.h"
#include "platform/input/InputDriver.h"
#include "platform/services/BeaconAnalytics.h"
#include "platform/services/BeaconApp.h"
#include "platform/services/DemoAdNetwork.h"
#include "platform/services/RemoteConfigServer.h"

namespace {
// Words split at spaces; a word in double quotes may hold spaces ("@\"Main Camera\"").
struct Word {
  // The text has its quotes taken off, so its length need not match the span in the line; that is
  // why the end is kept separately for Rest.
  std::string text;
  std::size_t end;  // index just past it in the line
};
// Quotes only switch the meaning of blanks and may open in the middle of a word: tap @"Main
// Camera" gives the two words tap and @Main Camera.
std::vector<Word> SplitWords(const std::string& line) {
  std::vector<Word> words;
  std::string word;
  // any tells a word that is empty but written, as "", from a mere gap between blanks; without it
  // an empty quoted argument would vanish.
  bool quoted = false, any = false;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    // One blank is imagined past the end of the line, so that the last word is closed by the same
    // branch as the others.
    const char c = i < line.size() ? line[i] : ' ';
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) words.push_back({word, i});
      word.clear();
      any = false;
    } else {
      word.push_back(c);
      any = true;
    }
  }
  return words;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  for (auto& w : SplitWords(line)) out.push_back(w.text);
  return out;
}

// Everything after the first `skip` words, as written (a text value may hold spaces).
std::string Rest(const std::string& line, std::size_t skip) {
  // Splits the line again only to learn where the skipped words end, then cuts from the raw line,
  // so quotes and inner blanks survive. For "set A.b  hello world" and skip 2, the second word
  // ends at 7, the text starts at 9, and the result is "hello world".
  const auto words = SplitWords(line);
  if (words.size() <= skip) return "";
  const std::size_t from = skip == 0 ? 0 : words[skip - 1].end;
  const std::size_t start = line.find_first_not_of(" \t", from);
  const std::size_t stop = line.find_last_not_of(" \t\r");
  return start == std::string::npos ? "" : line.substr(start, stop - start + 1);
}

// Commands that Run refuses while the game is paused. wait is left out because it has its own way
// of passing time in the background.
const std::set<std::string> kFrameCommands = {"load", "frames", "tap", "drag", "back"};

// A lone '@' names no object and is left to fail as a number or as wrong usage.
bool IsObjectWord(const std::string& word) { return word.size() > 1 && word[0] == '@'; }

bool ParsePoint(const std::string& x, const std::string& y, Vec2& out);

// The whole text must be used up, so "3px" fails. strtod also reads "inf" and "nan" and turns
// "1e999" into infinity; the last test refuses all three.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

// Goes through a double, so "1e3" is a valid 1000 while "2.5" and "-1" are not. The upper bound is
// tested before the cast and keeps the value well inside an int.
bool ParseCount(const std::string& text, int& out) {
  double v = 0;
  if (!ParseNumber(text, v) || v < 0 || v != std::floor(v) || v > 1e7) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParsePoint(const std::string& x, const std::string& y, Vec2& out) {
  double px = 0, py = 0;
  if (!ParseNumber(x, px) || !ParseNumber(y, py)) return false;
  out = {static_cast<float>(px), static_cast<float>(py)};
  return true;
}

// An optional last argument giving a gesture's duration.
bool ParseDuration(const ScriptRunner::Arguments& a, std::size_t index, double& seconds) {
  // A missing duration leaves the caller's default in seconds. The size test below also refuses
  // anything written after the duration, so the gestures need no check of their own for extra
  // words.
  if (a.size() <= index) return true;
  return a.size() == index + 1 && ParseNumber(a[index], seconds) && seconds >= 0 && seconds <= 600;
}

// A value as written in a script: JSON where it parses, else a bare text.
// Nothing, with `error` set, for JSON nested too deep to compare and print
// (a value 200,000 levels deep overflowed the stack).
std::optional<nlohmann::json> ScriptValue(const std::string& text, std::string& error) {
  if (JsonText::TooDeepAt(text)) {
    error = "the value is nested deeper than " + std::to_string(JsonText::kMaxDepth) + " levels";
    return std::nullopt;
  }
  // Parsing without exceptions gives a discarded value on bad JSON, which then becomes plain text.
  // So 42 is a number, "42" in quotes is a text, and a bare Splash is a text as well.
  auto j = nlohmann::json::parse(text, nullptr, false);
  return j.is_discarded() ? nlohmann::json(text) : j;
}

// "key=value" (the value may be empty); false without an '=' or a key.
bool SplitSetting(const std::string& word, std::string& key, std::string& value) {
  // Splits at the first '=', so later ones belong to the value: "a=b=c" gives the key a and the
  // value "b=c".
  const std::size_t equals = word.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  key = word.substr(0, equals);
  value = word.substr(equals + 1);
  return true;
}

// Compares two values; returns false when the operator does not apply.
bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected, bool& result) {
  // Two numbers are compared as doubles, however each is stored, so 3 equals 3.0. Booleans are not
  // numbers here: true == 1 does not hold, and true < 1 has no answer.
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
  // The comma stores the outcome in result and then returns true, meaning that the operator
  // applied, not that the comparison held.
  if (op == "==") return result = actual == expected, true;
  if (op == "!=") return result = actual != expected, true;
  return false;
}
}  // namespace

// Handlers return an empty text on success and a message otherwise; Run adds the line number and
// the line. Many of them capture this, so they are tied to this very runner and would point to the
// wrong one in a copy.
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
    // In the background no frame runs; only the date moves on.
    if (inBackground_)
      runtime_.device().SetNow(runtime_.device().Now().PlusSeconds(static_cast<long long>(std::llround(seconds))));
    else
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
    // The value is taken from the raw line, not from the arguments, so that its quotes and blanks
    // reach Write as they were typed. The 2 skips the command word and the field name, since Rest
    // counts the command too.
    if (auto error = Statics::Write(a[0], Rest(line_, 2))) return *error;
    return "";
  });
  AddCommand("call", [](const Arguments& a) -> std::string {
    if (a.size() != 1) return "call takes one Class.Operation";
    if (!Statics::Call(a[0])) return "unknown operation '" + a[0] + "'";
    return "";
  });
  AddCommand("expect", [this](const Arguments& a) { return Expect(a); });
  AddCommand("pause", [this](const Arguments& a) { return Pause(a); });
  AddCommand("resume", [this](const Arguments& a) { return Resume(a); });
  AddCommand("quit", [this](const Arguments& a) { return Quit(a); });
  AddCommand("tap", [this](const Arguments& a) -> std::string {
    Vec2 p;
    if (a.size() == 1 && IsObjectWord(a[0])) {
      if (!runtime_.input().Tap(a[0].substr(1))) return "no active object '" + a[0].substr(1) + "'";
    } else if (a.size() == 2 && ParsePoint(a[0], a[1], p)) {
      runtime_.input().Tap(p);
    } else {
      return "tap takes X Y or @PATH";
    }
    return "";
  });
  AddCommand("drag", [this](const Arguments& a) -> std::string {
    double seconds = InputDriver::kDefaultDragSeconds;
    Vec2 from, to;
    const char* usage = "drag takes X1 Y1 X2 Y2, @PATH @PATH or @PATH X Y, then optional SECONDS";
    // The forms are told apart by their '@' words, and ParsePoint turns those down as numbers, so
    // no line fits two forms. The duration's place follows from the form: index 2 for two objects,
    // 3 for an object and a point, 4 for two points. "drag @Box 400 300 0.5" therefore reads 0.5
    // at index 3.
    if (a.size() >= 2 && IsObjectWord(a[0]) && IsObjectWord(a[1])) {
      if (!ParseDuration(a, 2, seconds)) return usage;
      if (!runtime_.input().Drag(a[0].substr(1), a[1].substr(1), seconds)) return "no such active objects";
    } else if (a.size() >= 3 && IsObjectWord(a[0]) && ParsePoint(a[1], a[2], to)) {
      if (!ParseDuration(a, 3, seconds)) return usage;
      if (!runtime_.input().Drag(a[0].substr(1), to, seconds)) return "no active object '" + a[0].substr(1) + "'";
    } else if (a.size() >= 4 && ParsePoint(a[0], a[1], from) && ParsePoint(a[2], a[3], to)) {
      if (!ParseDuration(a, 4, seconds)) return usage;
      runtime_.input().Drag(from, to, seconds);
    } else {
      return usage;
    }
    return "";
  });
  AddCommand("back", [this](const Arguments& a) -> std::string {
    if (!a.empty()) return "back takes nothing";
    runtime_.input().Back();
    return "";
  });
  AddCommand("dump", [this](const Arguments& a) { return Dump(a); });
  AddCommand("ads", [](const Arguments& a) -> std::string {
    const char* usage = "ads takes kestrel=ready|loading|none, osprey=ready|none, outcome=finish|skip|fail";
    if (a.empty()) return usage;
    for (const std::string& word : a) {
      std::string key, value;
      if (!SplitSetting(word, key, value)) return usage;
      // The value is looked up both as a fill and as an outcome, and the key then decides which of
      // the two must exist. Words before a refused one have already taken effect.
      auto fill = DemoAdNetwork::FillNamed(value);
      auto outcome = DemoAdNetwork::OutcomeNamed(value);
      // Loading is a valid fill name, but it is accepted for kestrel alone, as the usage text
      // says.
      if (key == "kestrel" && fill) DemoAdNetwork::SetKestrelFill(*fill);
      else if (key == "osprey" && fill && *fill != DemoAdNetwork::Fill::Loading) DemoAdNetwork::SetOspreyFill(*fill);
      else if (key == "outcome" && outcome) DemoAdNetwork::SetOutcome(*outcome);
      else return usage;
    }
    return "";
  });
  AddCommand("analytics", [](const Arguments& a) -> std::string {
    const char* usage = "analytics takes check=ok|fail|STATUS and file=PATH";
    if (a.empty()) return usage;
    for (const std::string& word : a) {
      std::string key, value;
      if (!SplitSetting(word, key, value)) return usage;
      if (key == "file" && !value.empty()) {
        BeaconAnalytics::SetSink(std::make_shared<JsonLinesAnalyticsFile>(value));
      } else if (key == "check") {
        // ok and fail are short forms for two statuses; any other value must be a name that
        // StatusNamed knows.
        std::optional<BeaconDependencyStatus> status = value == "ok"     ? BeaconDependencyStatus::Available
                                                       : value == "fail" ? BeaconDependencyStatus::UnavailableMissing
                                                                         : BeaconApp::StatusNamed(value);
        if (!status) return usage;
        BeaconApp::dependencyCheck = *status;
      } else {
        return usage;
      }
    }
    return "";
  });
  AddCommand("remote", [](const Arguments& a) -> std::string {
    const char* usage = "remote takes KEY=VALUE pairs or fetch=ok|fail|throttled|cancel";
    if (a.empty()) return usage;
    for (const std::string& word : a) {
      std::string key, value;
      if (!SplitSetting(word, key, value)) return usage;
      // fetch is reserved for the kind of answer, so a remote value with that key cannot be set
      // from a script. An empty value, as in "KEY=", is passed on as an empty text.
      if (key != "fetch") {
        RemoteConfigServer::SetValue(key, value);
      } else if (auto answer = RemoteConfigServer::AnswerNamed(value)) {
        RemoteConfigServer::answer = *answer;
      } else {
        return usage;
      }
    }
    return "";
  });
}

// Adding a word a second time replaces its earlier handler.
void ScriptRunner::AddCommand(const std::string& word, Command command) { commands_[word] = std::move(command); }

std::string ScriptRunner::Pause(const Arguments& a) {
  if (!a.empty()) return "pause takes nothing";
  // Pausing twice is an error, as is resuming a game that is not paused, so the engine gets the
  // two calls strictly in turn.
  if (inBackground_) return "the game is in the background already";
  inBackground_ = true;
  runtime_.engine().ApplicationPause(true);
  return "";
}

std::string ScriptRunner::Resume(const Arguments& a) {
  if (!a.empty()) return "resume takes nothing";
  if (!inBackground_) return "the game is not in the background";
  inBackground_ = false;
  runtime_.engine().ApplicationPause(false);
  return "";
}

std::string ScriptRunner::Quit(const Arguments& a) {
  if (!a.empty()) return "quit takes nothing";
  runtime_.engine().ApplicationQuit();
  // Only leaves a mark: Run finishes this line and then ends the script as passed, without reading
  // the lines after it.
  quit_ = true;
  return "";
}

// Tells two kinds of failure apart. A line that cannot be evaluated returns a message and becomes
// a script error; a comparison that is false prints both values, sets expectationFailed_ and
// returns an empty text, so that Run can report it as its own outcome.
std::string ScriptRunner::Expect(const Arguments& a) {
  if (a.size() < 3) return "expect takes Class.field, an operator and a value";
  const std::string& op = a[1];
  if (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=")
    return "unknown operator '" + op + "'";
  std::optional<nlohmann::json> actual;
  if (IsObjectWord(a[0])) {
    std::string error;
    actual = ObjectValue(a[0].substr(1), error);
    if (!actual) return error;
  } else {
    actual = Statics::Read(a[0]);
    if (!actual) return "unknown static '" + a[0] + "'";
  }
  std::string valueError;
  // Skips expect, the field and the operator; the rest of the line is one value, so a text with
  // blanks needs no quotes.
  const std::optional<nlohmann::json> parsed = ScriptValue(Rest(line_, 3), valueError);
  if (!parsed) return valueError;
  const nlohmann::json& expected = *parsed;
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

// "@PATH:key": a key of the object's dump ("active", "text", "color", ...),
// "exists", or "Type.field" for a field of one of its components; "key[i]"
// takes element i of a list value ("position[0]").
std::optional<nlohmann::json> ScriptRunner::ObjectValue(const std::string& word, std::string& error) {
  // An index is peeled off the end and the rest is resolved by a second call, so "Box:position[0]"
  // first fetches position and then its element 0. Since the last bracket goes first, a further
  // index such as "[1][0]" reaches into nested lists. Brackets that hold no whole number are left
  // as part of the word.
  if (word.size() > 3 && word.back() == ']') {
    const std::size_t open = word.rfind('[');
    int index = -1;
    if (open != std::string::npos && ParseCount(word.substr(open + 1, word.size() - open - 2), index)) {
      auto list = ObjectValue(word.substr(0, open), error);
      if (!list) return std::nullopt;
      if (!list->is_array() || index >= static_cast<int>(list->size())) {
        error = "'" + word + "' is not an element of a list";
        return std::nullopt;
      }
      return (*list)[static_cast<std::size_t>(index)];
    }
  }
  // The last colon divides path from key, so a path may hold colons itself, but a key may not.
  const std::size_t colon = word.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == word.size()) {
    error = "expected @PATH:key";
    return std::nullopt;
  }
  const std::string path = word.substr(0, colon), key = word.substr(colon + 1);
  SceneObject* object = StateDump::FindByPath(path);
  // Answered before the check for a missing object, because here absence is a value, false, and
  // not an error.
  if (key == "exists") return object != nullptr;
  if (!object) {
    error = "no object '" + path + "'";
    return std::nullopt;
  }
  // A key with a dot is looked up in the components alone, never in the object's dump. The first
  // component with that type name whose type has the field supplies the value.
  if (const std::size_t dot = key.find('.'); dot != std::string::npos) {
    const std::string typeName = key.substr(0, dot), field = key.substr(dot + 1);
    for (const auto& c : object->components())
      if (c->TypeName() == typeName && c->type())
        if (const FieldInfo* info = c->type()->FindField(field)) return info->read(*c);
    error = "'" + path + "' has no " + key;
    return std::nullopt;
  }
  nlohmann::json description = StateDump::DescribeObject(*object);
  // Checked first so that a mistyped key stops the script with a message instead of being compared
  // as null.
  if (!description.contains(key)) {
    error = "objects have no '" + key + "'";
    return std::nullopt;
  }
  return description[key];
}

std::string ScriptRunner::Dump(const Arguments& a) {
  if (a.size() > 1) return "dump takes at most one object path";
  // dump() without an indent writes the JSON on a single line, so each dump command adds one line
  // to the output.
  out_ << dump_.Take(a.empty() ? "" : a[0]).dump() << "\n";
  return "";
}

namespace {
// Far above any line a person or a test writes; a stream with no line ends
// (standard input from /dev/zero) is stopped here instead of filling memory.
constexpr std::size_t kMaxLineBytes = 1 << 20;

enum class LineRead { Line, End, TooLong };

// Reads byte by byte so that the limit applies while the line is still growing. The line end is
// tested before the length, so a line of exactly 1,048,576 bytes is accepted and one byte more is
// too long.
LineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') return LineRead::Line;
    if (line.size() == kMaxLineBytes) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
  // A last line without a line end still counts as a line; End is reported only when nothing is
  // left to read. Blank lines in between come back as an empty Line.
  return line.empty() ? LineRead::End : LineRead::Line;
}
}  // namespace

// Stops at the first line that fails, whatever the reason, and passes when the script runs out or
// quits.
ScriptRunner::Outcome ScriptRunner::Run(std::istream& script) {
  lineNumber_ = 0;
  for (LineRead read; (read = ReadLine(script, line_)) != LineRead::End;) {
    // Blank lines and comments are counted too, so the numbers in messages match those of an
    // editor.
    ++lineNumber_;
    // The rest of the long line is still unread, and going on would take it for new commands.
    if (read == LineRead::TooLong) {
      err_ << "line " << lineNumber_ << ": longer than " << (kMaxLineBytes >> 20) << " MB\n";
      return ScriptError;
    }
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    // Its words could end up in statics and in JSON, which holds only UTF-8.
    if (!Utf8::IsValid(line_)) {
      err_ << "line " << lineNumber_ << ": not UTF-8 text\n";
      return ScriptError;
    }
    auto words = Words(line_);
    // An empty quoted first word has no '#', so it goes on to the lookup and is reported as
    // unknown.
    if (words.empty() || words[0][0] == '#') continue;
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) {
      err_ << "line " << lineNumber_ << ": unknown command '" << words[0] << "'\n";
      return ScriptError;
    }
    // A game in the background runs no frame, so nothing that needs one.
    if (inBackground_ && kFrameCommands.contains(words[0])) {
      err_ << "line " << lineNumber_ << ": the game is in the background (resume first): " << line_ << "\n";
      return ScriptError;
    }
    Arguments args(words.begin() + 1, words.end());
    if (std::string error = it->second(args); !error.empty()) {
      err_ << "line " << lineNumber_ << ": " << error << ": " << line_ << "\n";
      return ScriptError;
    }
    // Looked at after each command, so nothing runs past a failed expectation and the game stays
    // as it was when the comparison failed.
    if (expectationFailed_) return ExpectationFailed;
    if (quit_) return Passed;  // the application has ended; what follows would run in no game
  }
  return Passed;
}
