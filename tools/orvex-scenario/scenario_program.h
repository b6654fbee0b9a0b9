// What the `start` command starts: the till's own start-up, or a stand-in
// in the runner's own tests.
#pragma once

#include <functional>
#include <memory>

namespace scenario {

class Harness;

class ScenarioProgram {
 public:
  virtual ~ScenarioProgram() = default;
  // Runs the program's start-up in the harness, up to the point where the
  // user takes over. The forms it makes live as long as this object.
  virtual void Start(Harness& harness) = 0;
};

using ProgramFactory = std::function<std::unique_ptr<ScenarioProgram>()>;

}  // namespace scenario
