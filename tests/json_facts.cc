#include "tests/json_facts.h"

#include <cstdio>
#include <set>

#include "tests/run_binary.h"

std::string JsonFacts::operator[](const std::string& path) const {
  const auto it = values.find(path);
  return it == values.end() ? "<missing>" : it->second;
}

int JsonFacts::count(const std::string& path) const {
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

JsonFacts parseJson(const std::string& text) {
  Scratch dir;
  dir.write("doc.json", bytesOf(text));
  const std::string command = std::string(QUORVEX_PYTHON) + " '" +
                              QUORVEX_JSON_FACTS + "' '" +
                              dir.path("doc.json") + "'";
  JsonFacts facts;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    facts.error = "cannot run python";
    return facts;
  }
  std::string out;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  const int status = pclose(pipe);
  if (status != 0) {
    facts.error = out;
    return facts;
  }
  facts.parsed = true;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    const size_t equals = line.find('=');
    facts.values[line.substr(0, equals)] = line.substr(equals + 1);
    start = end + 1;
  }
  return facts;
}

std::string quoted(const std::string& text) {
  std::string s = "\"";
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
