/*
 * Turns script text into a list of checked commands, so a badly written line is found before
 * anything runs. load reads the file and hands its text to parse, which cuts each line at '#',
 * splits it into words and picks a branch by the first word. The branch checks the words and fills
 * the fields its command needs; the words of the Game commands stay text in args. The first bad
 * line ends the parse with no script at all, and blank or comment lines still count in the line
 * numbers.
 */
#include "app/Script.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/platform/Clock.hpp"

namespace bk {

namespace {

// The one tokenizer of a script line: words are separated by any white space the C locale knows
// (space, tab, CR, form feed, vertical tab), and each word remembers where it starts, so the
// rest of a line after its first words (a set or expect value) is cut at the same place the words
// were.
struct Word {
  std::string text;
  size_t start;
};

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\n'; }

std::vector<Word> tokenize(const std::string& line) {
  std::vector<Word> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && space(line[i])) ++i;
    // Trailing white space brings i to the end here; without this check an empty last word would
    // be added.
    if (i >= line.size()) break;
    size_t start = i;
    while (i < line.size() && !space(line[i])) ++i;
    out.push_back({line.substr(start, i - start), start});
  }
  return out;
}

bool toFloat(const std::string& s, float& out) {
  try {
    // stof stops at the first character it can't use, so used has to reach the end: "12abc" stops
    // at 2 and is refused. It throws on text without a number and on overflow, and accepts "inf"
    // and "nan", which isfinite turns down.
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

bool toInt(const std::string& s, int& out) {
  // from_chars takes no leading plus or space and reports overflow through ec. The ptr test
  // refuses leftovers, so "5" passes while "+5" and "5x" fail.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "X Y", "@NAME" or "@NAME DX DY", starting at words[i].
bool toPoint(const std::vector<std::string>& w, size_t i, ScriptPoint& p, std::string& why) {
  if (i < w.size() && !w[i].empty() && w[i][0] == '@') {
    p.objectName = w[i].substr(1);
    if (p.objectName.empty()) return why = "an object name must follow @", false;
    if (w.size() == i + 1) return true;
    // The word count must match exactly, so a lone DX is an error.
    if (w.size() == i + 3 && toFloat(w[i + 1], p.x) && toFloat(w[i + 2], p.y)) return true;
    return why = "expected @NAME or @NAME DX DY", false;
  }
  if (w.size() == i + 2 && toFloat(w[i], p.x) && toFloat(w[i + 1], p.y)) return true;
  return why = "expected X Y (numbers) or @NAME [DX DY]", false;
}

// The rest of the line from word n on, as written (inner white space kept, the ends trimmed).
std::string restFrom(const std::string& line, const std::vector<Word>& words, size_t n) {
  // A set line of type string with no value ends here and gets an empty text.
  if (n >= words.size()) return {};
  // Cuts from the start of word n to the end of the last word. In "set K string a  b " word 3
  // starts at 13 and the last word at 16 with length 1, so 16 + 1 - 13 = 4 characters, "a  b", are
  // kept.
  const Word& last = words.back();
  return line.substr(words[n].start, last.start + last.text.size() - words[n].start);
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, std::string* error) {
  Script s;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw;
    size_t hash = line.find('#');
    // A '#' inside a set/expect value would be cut; values with '#' are not supported.
    if (hash != std::string::npos) line = line.substr(0, hash);
    const std::vector<Word> tokens = tokenize(line);
    if (tokens.empty()) continue;
    std::vector<std::string> w;
    for (const Word& t : tokens) w.push_back(t.text);
    ScriptCommand c{};
    c.line = lineNo;
    std::string why;
    const std::string& cmd = w[0];
    // Each use returns from parse at once, so the half-filled command and those before it are
    // dropped. error may be null.
    auto fail = [&](const std::string& reason) {
      if (error) *error = "line " + std::to_string(lineNo) + ": " + reason + " (" + cmd + ")";
      return std::nullopt;
    };
    float f = 0;
    if (cmd == "wait") {
      if (w.size() != 2 || !toFloat(w[1], f) || f < 0) return fail("expected: wait SECONDS");
      c.kind = ScriptCommand::Kind::Wait;
      c.seconds = f;
    } else if (cmd == "frames") {
      if (w.size() != 2 || !toInt(w[1], c.count) || c.count < 0) return fail("expected: frames N");
      c.kind = ScriptCommand::Kind::Frames;
    } else if (cmd == "down" || cmd == "move" || cmd == "tap") {
      if (!toPoint(w, 1, c.point, why)) return fail(why);
      c.kind = cmd == "down" ? ScriptCommand::Kind::Down
                             : (cmd == "move" ? ScriptCommand::Kind::Move : ScriptCommand::Kind::Tap);
    } else if (cmd == "up") {
      if (w.size() != 1) return fail("expected: up");
      c.kind = ScriptCommand::Kind::Up;
    } else if (cmd == "press") {
      if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2] != "optional"))
        return fail("expected: press NAME [optional]");
      c.kind = ScriptCommand::Kind::Press;
      c.name = w[1];
      c.optional = w.size() == 3;
    } else if (cmd == "select") {
      if (w.size() != 3 || !toInt(w[1], c.count) || !toInt(w[2], c.value) || c.count < 1 || c.count > 8 || c.value < 0)
        return fail("expected: select CATEGORY(1-8) VALUE(>=0)");
      c.kind = ScriptCommand::Kind::Select;
    } else if (cmd == "damage") {
      // Set before the check, so a line without TIMES means one hit.
      c.value = 1;
      if (w.size() < 2 || w.size() > 3 || !toFloat(w[1], f) ||
          (w.size() == 3 && (!toInt(w[2], c.value) || c.value < 1 || c.value > ScriptCommand::MaxDamageTimes)))
        return fail("expected: damage AMOUNT [TIMES] (TIMES a whole number 1.." +
                    std::to_string(ScriptCommand::MaxDamageTimes) + ")");
      c.kind = ScriptCommand::Kind::Damage;
      c.seconds = f;
    } else if (cmd == "spawn") {
      if (w.size() < 3) return fail("expected: spawn TEMPLATE X Y");
      c.name = w[1];
      // rest starts at the template name, so the place begins at its index 1.
      std::vector<std::string> rest(w.begin() + 1, w.end());
      if (!toPoint(rest, 1, c.point, why)) return fail(why);
      c.kind = ScriptCommand::Kind::Spawn;
    } else if (cmd == "set") {
      if (w.size() < 3) return fail("expected: set KEY int|float|string VALUE");
      c.kind = ScriptCommand::Kind::Set;
      c.name = w[1];
      c.type = w[2];
      c.text = restFrom(line, tokens, 3);
      // An int travels in count and a float in seconds, where the runner's applySet reads them;
      // only a string is taken from text.
      if (c.type == "int") {
        if (w.size() != 4 || !toInt(w[3], c.count)) return fail("an int value is needed");
      } else if (c.type == "float") {
        if (w.size() != 4 || !toFloat(w[3], f)) return fail("a float value is needed");
        c.seconds = f;
      } else if (c.type != "string") {
        return fail("type must be int, float or string");
      }
    } else if (cmd == "dump" || cmd == "screenshot") {
      if (w.size() != 2) return fail("expected: " + cmd + " FILE");
      c.kind = cmd == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
      c.name = w[1];
    } else if (cmd == "expect") {
      if (w.size() < 4) return fail("expected: expect PATH OP VALUE");
      static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
      bool ok = false;
      for (const char* o : ops) ok |= (w[2] == o);
      if (!ok) return fail("OP must be one of == != < <= > >=");
      c.kind = ScriptCommand::Kind::Expect;
      c.name = w[1];
      c.op = w[2];
      // Kept as raw text; whether it is a number, a string or something else is decided when the
      // line runs.
      c.text = restFrom(line, tokens, 3);
    } else if (cmd == "ads") {
      // ads fill F [latency S] [fail R] [close S] [reward S]: the house network's behaviour
      static const char* keys[] = {"fill", "latency", "fail", "close", "reward"};
      // The command word plus pairs of key and number gives an odd count: "ads fill 0.5 latency 2"
      // is 5 words. The loop below can then read w[i + 1] without a bounds check.
      if (w.size() < 3 || w.size() % 2 == 0)
        return fail("expected: ads fill F [latency S] [fail R] [close S] [reward S]");
      for (size_t i = 1; i < w.size(); i += 2) {
        bool known = false;
        for (const char* k : keys) known |= w[i] == k;
        if (!known || !toFloat(w[i + 1], f) || f < 0) return fail("unknown setting or bad number: " + w[i]);
        if ((w[i] == "fill" || w[i] == "fail") && f > 1) return fail(w[i] + " is a share from 0 to 1");
      }
      c.kind = ScriptCommand::Kind::Game;
      c.name = cmd;
      // The checked numbers are passed on as text, in the order written.
      c.args.assign(w.begin() + 1, w.end());
    } else if (cmd == "ad" || cmd == "open") {
      // ad interstitial|rewarded: ask for an ad as the game would; open NAME: switch a panel on
      if (w.size() != 2 || (cmd == "ad" && w[1] != "interstitial" && w[1] != "rewarded"))
        return fail(cmd == "ad" ? "expected: ad interstitial|rewarded" : "expected: open NAME");
      c.kind = ScriptCommand::Kind::Game;
      c.name = cmd;
      c.args = {w[1]};
    } else if (cmd == "clock") {
      // clock set YYYY-MM-DD HH:MM:SS | clock add N[s|m|h|d] | clock real: the local date and time
      // the game reads; a set clock stands still until the next clock line.
      c.kind = ScriptCommand::Kind::Game;
      c.name = cmd;
      if (w.size() == 4 && w[1] == "set") {
        DateTime t;
        if (!Clock::parseLenient(w[2] + " " + w[3], &t)) return fail("not a date and time: " + w[2] + " " + w[3]);
        // The parsed time is written out again, so the command gets toText's form however the line
        // spelled it.
        c.args = {"set", Clock::toText(t)};
      } else if (w.size() == 3 && w[1] == "add") {
        std::string n = w[2];
        long long unit = 1;
        const char last = n.empty() ? 0 : n.back();
        if (last == 's' || last == 'm' || last == 'h' || last == 'd') {
          // Without a suffix the number counts seconds.
          unit = last == 'm' ? 60 : last == 'h' ? 3600 : last == 'd' ? 86400 : 1;
          n.pop_back();
        }
        long long v = 0;
        auto r = std::from_chars(n.data(), n.data() + n.size(), v);
        // The limit of 36500 days is divided by the unit and compared before the multiplication,
        // so v * unit can't overflow. For "2h" the unit is 3600, the limit 876000 and the result
        // 7200 seconds. A bare "h" leaves n empty and is refused. The LL is needed because 36500 *
        // 86400 is more than a 32-bit int holds.
        if (n.empty() || r.ec != std::errc() || r.ptr != n.data() + n.size() || v > 36500LL * 86400 / unit ||
            v < -36500LL * 86400 / unit)
          return fail("expected: clock add N[s|m|h|d] (a whole number, a minus goes back)");
        c.args = {"add", std::to_string(v * unit)};
      } else if (w.size() == 2 && w[1] == "real") {
        c.args = {"real"};
      } else {
        return fail("expected: clock set YYYY-MM-DD HH:MM:SS, clock add N[s|m|h|d] or clock real");
      }
    } else if (cmd == "network") {
      if (w.size() != 2 || (w[1] != "offline" && w[1] != "online")) return fail("expected: network offline|online");
      c.kind = ScriptCommand::Kind::Game;
      c.name = cmd;
      c.args = {w[1]};
    } else if (cmd == "back") {
      if (w.size() != 1) return fail("expected: back");
      c.kind = ScriptCommand::Kind::Game;
      c.name = cmd;
    } else if (cmd == "focus") {
      if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return fail("expected: focus lost|gained");
      c.kind = ScriptCommand::Kind::Game;
      c.name = cmd;
      c.args = {w[1]};
    } else if (cmd == "quit") {
      if (w.size() != 1) return fail("expected: quit");
      c.kind = ScriptCommand::Kind::Quit;
    } else {
      return fail("unknown command");
    }
    s.commands_.push_back(std::move(c));
  }
  return s;
}

std::optional<Script> Script::load(const std::string& path, std::string* error) {
  // Binary mode passes the bytes on unchanged; the CR of a CRLF line end is white space to
  // tokenize.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read script " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string e;
  auto s = parse(ss.str(), &e);
  if (!s && error) *error = path + ": " + e;
  return s;
}

}  // namespace bk
