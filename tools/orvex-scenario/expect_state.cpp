// Expectations on the running till's sale state: a member by its documented
// name, as text.
#include <optional>
#include <string>

#include "platform/forms/element.h"
#include "tools/orvex-scenario/command_args.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/expectations.h"
#include "tools/orvex-scenario/sale_state_fields.h"

namespace scenario {

void ExpectState(ScenarioRun& run, const Command& command) {
  const ScenarioProgram* program = run.harness().program();
  if (program == nullptr) throw CommandError("the program has not started (start)");
  const SaleState* state = program->sale_state();
  if (state == nullptr) throw CommandError("this program keeps no sale state");
  const Word& name = command.words[2];
  const std::optional<SaleStateValue> got = SaleStateValueOf(*state, name.text);
  if (!got) throw CommandError("the sale state has no member " + Quoted(name.text));
  // A flag is wanted as true or false, in any of the words `expect visible` takes.
  const std::string wanted = got->is_flag ? forms::BoolText(BoolArg(command.words[3])) : command.words[3].text;
  ExpectEqual(run, command, 3, wanted, got->text);
}

}  // namespace scenario
