// The expectations on text anywhere in a file, on text in no file of the
// run, and on stored passwords that must be hashes of a given text.
#include "tests/scenario_runner/runner_test_support.h"

namespace scenario_test {
namespace {

using RunnerSecretsTest = ScenarioRunnerTest;

TEST_F(RunnerSecretsTest, TextAnywhereInAFile) {
  const Outcome outcome = Run(R"(file NEW\POS2\CLERK.TXT
1,ANNA,$argon2id$v=19
2,BEN,x
end
expect file new\pos2\clerk.txt contains "2,BEN,"
expect file NEW\POS2\CLERK.TXT lacks 6285
expect file NEW\POS2\CLERK.TXT contains "3,CARL"
expect file NEW\POS2\CLERK.TXT lacks ANNA
expect file NEW\POS3\CLERK.TXT contains ANNA
)");
  EXPECT_EQ(outcome.report, Line(7, "expect file NEW\\POS2\\CLERK.TXT: the file does not hold \"3,CARL\"") +
                                Line(8, "expect file NEW\\POS2\\CLERK.TXT: the file holds \"ANNA\"") +
                                Line(9, "expect file NEW\\POS3\\CLERK.TXT: there is no such file") +
                                (folder_ / "test.scn").string() + ": 3 failures\n");
}

TEST_F(RunnerSecretsTest, TextInNoFileOfTheRunNamesEachFileHoldingIt) {
  const Outcome outcome = Run(R"(file IN\CLERK.TXT
2,BEN,8642
end
file JNL\1.TXT
nothing here
end
db set media.mdb clerk 3 clerk_name 8642
expect files lack 9753
expect files lack 8642
)");
  EXPECT_EQ(outcome.report, Line(9, "expect files: VELDO/IN/CLERK.TXT holds \"8642\"") +
                                Line(9, "expect files: VELDO/media.mdb holds \"8642\"") +
                                (folder_ / "test.scn").string() + ": 2 failures\n");
}

// A database's run marks are random numbers: a secret of digits inside one
// is chance, not the secret; the secret as a number of its own is found.
TEST_F(RunnerSecretsTest, TextInsideARandomRunMarkIsNoSecretFound) {
  const Outcome outcome = Run(R"(file BACK\MONDAY\media.mdb-mark
3124687710
2468 closed
end
file BACK\MONDAY\veldo.mdb-mark
1824689
end
expect files lack 2468
expect files lack 246
)");
  EXPECT_EQ(outcome.report, Line(8, "expect files: VELDO/BACK/MONDAY/media.mdb-mark holds \"2468\"") +
                                (folder_ / "test.scn").string() + ": 1 failure\n");
}

TEST_F(RunnerSecretsTest, AStoredPasswordMustBeAHashOfTheText) {
  // A new clerk table's clerk 1 (row 2) has the first password, hashed; a
  // fixture's value is stored as written, in the clear.
  const Outcome outcome = Run(R"(db set media.mdb clerk 3 clerk_pass 4321
expect db media.mdb clerk 2 clerk_pass hashes 6285
expect db media.mdb clerk 2 clerk_pass hashes 1111
expect db media.mdb clerk 3 clerk_pass hashes 4321
expect db media.mdb clerk 4 pass_auth hashes 4321
)");
  EXPECT_EQ(outcome.report,
            Line(3, "expect db media.mdb clerk 2 clerk_pass: the stored hash is not one of \"1111\"") +
                Line(4, "expect db media.mdb clerk 3 clerk_pass: no password hash is stored: got \"4321\"") +
                Line(5, "expect db media.mdb clerk 4 pass_auth: no password hash is stored: got \"\"") +
                (folder_ / "test.scn").string() + ": 3 failures\n");
}

}  // namespace
}  // namespace scenario_test
