// Runs scenario texts through the runner with the tiny program, in a fresh
// temporary folder per test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/scenario_runner/tiny_program.h"
#include "tools/orvex-scenario/run_scenario.h"

namespace scenario_test {

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  struct Outcome {
    int exit_code = -1;
    std::string report;
  };

  ScenarioRunnerTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-runner-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    folder_ = pattern;
  }
  ~ScenarioRunnerTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes `text` as test.scn (or `name`) in the folder and runs it.
  Outcome Run(std::string_view text, const scenario::RunOptions& options = {}, std::string_view name = "test.scn") {
    Write(name, text);
    std::ostringstream report;
    const int code = scenario::RunScenarioFile(folder_ / name, MakeTinyProgram, options, report);
    return {code, report.str()};
  }

  void Write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path path = folder_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  std::string Read(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A report line as the runner writes it for test.scn.
  std::string Line(int number, std::string_view rest) const {
    return (folder_ / "test.scn").string() + ":" + std::to_string(number) + ": " + std::string(rest) + "\n";
  }

  std::filesystem::path folder_;
};

}  // namespace scenario_test
