// JSON output parsed by Python's json module, as a map from the path of
// each leaf ("records.0.text") to its value as compact JSON ("\"Call\"").
#ifndef QUORVEX_TESTS_JSON_FACTS_H_
#define QUORVEX_TESTS_JSON_FACTS_H_

#include <map>
#include <string>
#include <vector>

struct JsonFacts {
  bool parsed = false;
  std::string error;  // what the parser said when it refused the text
  std::map<std::string, std::string> values;

  // The value at path, or "<missing>".
  std::string operator[](const std::string& path) const;
  // How many elements the array at path has (leaves named path.N...).
  int count(const std::string& path) const;
};

JsonFacts parseJson(const std::string& text);

// Parses each file as one or more JSON documents; returns a line
// "error: PATH: WHY" for each that is no valid JSON in UTF-8, or nothing.
std::string invalidJsonFiles(const std::vector<std::string>& paths);

// A JSON string literal for a UTF-8 text, as the parser prints it.
std::string quoted(const std::string& text);

#endif  // QUORVEX_TESTS_JSON_FACTS_H_
