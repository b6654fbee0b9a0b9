// A close cut short whose lines name no tender or account this till can
// book, and no record of a booking: the start keeps it aside whole, and
// where SALE.NEW cannot be moved aside the clerk is told what stands in the
// way; nothing is booked and the file stays as it is.
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/refused_call.h"
#include "tests/common/temp_data_dir.h"

namespace close_it_cannot_book {

constexpr const char* kCloseOfAnotherKind =
    "\"101\",\"COKE\",1,12.5,4,1,0\r\n\"0\",\"NEW BALANCE\",0,12.5,4,0,0\r\n"
    "\"-1\",\"                                   00042\",0,0,4,0,0\r\n";

TEST(CloseItCannotBook, ASaleFileThatCannotBeSetAsideNamesWhatStandsInTheWay) {
  common_test::TempDataDir dir;
  close_test::PrepareOwingAccount(dir, close_test::AddCoke);
  dir.Write("SALE.NEW", kCloseOfAnotherKind);
  // The rename refused, as a folder the till's user may not write refuses it.
  EXPECT_TRUE(common_test::RunWithCallRefused(SYS_renameat2, EACCES, [&] {
    basic::TestClock clock = close_test::SaleClock();
    close_test::TillProgram program(dir.data(), clock);
    program.dialogs.QueueAnswer(forms::vbOK);
    program.form.Show();
    const std::vector<std::string>& said = program.dialogs.Messages();
    EXPECT_NE(std::find(said.begin(), said.end(),
                        "Receipt 42 could not be booked: its lines name no tender or account....SALE.NEW could not "
                        "be set aside (SALE.NEW: permission denied)"),
              said.end())
        << (said.empty() ? "" : said.front());
    EXPECT_EQ(program.till.media().OpenRecordset("media").Field("receipt_number").ToString(), "41");
  }));
  EXPECT_EQ(dir.Read("SALE.NEW"), kCloseOfAnotherKind);
}

}  // namespace close_it_cannot_book
