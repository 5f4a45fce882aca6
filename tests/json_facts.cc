/*
 * Lets tests look into JSON by having a Python script parse it and print one path=value line per
 * fact. The text goes through a scratch file to the script, and the printed lines become a map
 * searched by dotted path. The script's exit status decides between success and failure.
 */
#include "tests/json_facts.h"

#include <cstdio>
#include <set>
#include <vector>

#include "tests/run_binary.h"

std::string JsonFacts::operator[](const std::string& path) const {
  const auto it = values.find(path);
  return it == values.end() ? "<missing>" : it->second;
}

int JsonFacts::count(const std::string& path) const {
  // A set, because one element can own several paths: a.0.x, a.0.y and a.1 count as 2 below a. The
  // dot in the prefix keeps out a sibling such as ab.
  std::set<std::string> indexes;
  const std::string prefix = path + ".";
  for (auto it = values.lower_bound(prefix);
       it != values.end() && it->first.compare(0, prefix.size(), prefix) == 0;
       ++it) {
    indexes.insert(it->first.substr(
        prefix.size(), it->first.find('.', prefix.size()) - prefix.size()));
  }
  return static_cast<int>(indexes.size());
}

namespace {

// Runs the parser script with the arguments (each quoted); its standard
// output goes to *out. True when it exits with status 0.
bool runFactsScript(const std::vector<std::string>& args, std::string* out) {
  // Single quotes keep spaces from splitting a path in the shell; an argument must not contain one
  // itself.
  std::string command =
      std::string(QUORVEX_PYTHON) + " '" + QUORVEX_JSON_FACTS + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    *out = "cannot run python";
    return false;
  }
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out->append(chunk, n);
  // Reading to the end comes first, so the script cannot block on a full pipe while pclose waits
  // for it.
  return pclose(pipe) == 0;
}

}  // namespace

JsonFacts parseJson(const std::string& text) {
  Scratch dir;
  dir.write("doc.json", bytesOf(text));
  JsonFacts facts;
  std::string out;
  if (!runFactsScript({dir.path("doc.json")}, &out)) {
    facts.error = out;
    return facts;
  }
  facts.parsed = true;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    // Splits at the first equals sign, so a value may contain more: p=a=b gives p the value a=b.
    const size_t equals = line.find('=');
    facts.values[line.substr(0, equals)] = line.substr(equals + 1);
    start = end + 1;
  }
  return facts;
}

std::string invalidJsonFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> args = {"--check"};
  args.insert(args.end(), paths.begin(), paths.end());
  std::string out;
  // An empty result means that the files are valid, so a silent failure needs a text.
  if (!runFactsScript(args, &out) && out.empty()) out = "the parser failed";
  return out;
}

std::string quoted(const std::string& text) {
  std::string s = "\"";
  // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and escaped as control characters.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        s += "\\\"";
        break;
      case '\\':
        s += "\\\\";
        break;
      case '\n':
        s += "\\n";
        break;
      case '\t':
        s += "\\t";
        break;
      case '\r':
        s += "\\r";
        break;
      case '\b':
        s += "\\b";
        break;
      case '\f':
        s += "\\f";
        break;
      default:
        if (c < 0x20) {
          char code[8];
          std::snprintf(code, sizeof code, "\\u%04x", c);
          s += code;
        } else {
          s.push_back(static_cast<char>(c));
        }
    }
  }
  return s + "\"";
}
