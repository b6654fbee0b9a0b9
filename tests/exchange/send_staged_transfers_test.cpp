// The EXIT send of the clerk and food-preparation editors: the frame shown
// with a line per till, the message to read them by, then the frame hidden
// and the change flag cleared.
#include "backoffice/send_staged_transfers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../common/temp_data_dir.h"
#include "common/media_tables.h"
#include "platform/basic/clock.h"
#include "platform/devices/ping.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"

#include "tests/common/fresh_database_copies.h"

namespace {

class Editor : public forms::Form {
 public:
  explicit Editor(forms::Application& app) : Form(app, "Editor") { Frame4.SetVisible(false); }
  forms::Frame Frame4{*this, "Frame4"};
  forms::ControlArray<forms::Label> Label38{*this, "Label38", {{0, 7}}};
};

class SendStagedTransfersTest : public ::testing::Test {
 protected:
  SendStagedTransfersTest() {
    common_test::CopyOfFreshDatabases(dir_.data());
    till_.OpenDatabases();
    till_.site = files::SiteSettings::FromText("TILLS_ROOT=" + dir_.path("tills").string());
  }

  void SetTill(int k, bool active, const std::string& ip) {
    db::Recordset irc = till_.media().OpenRecordset(kIrcTable);
    irc.SetAbsolutePosition(k - 1);
    irc.Edit();
    irc.SetField("active", active);
    irc.SetField("ip", ip);
    irc.Update();
    // A till that answers has its data directory there: its IN and media.mdb.
    if (pinger_.Reachable(ip)) {
      std::filesystem::create_directories(dir_.path("tills/" + ip + "/IN"));
      dir_.Write("tills/" + ip + "/media.mdb", "");
    }
  }

  // Runs the send as EXIT does; the captions of lines 0..7 afterwards.
  std::vector<std::string> Send() {
    Editor editor(app_);
    bool clerk_change = true;
    dialogs_.QueueAnswer(forms::vbOK);
    SendStagedTransfers(editor, till_, editor.Frame4, editor.Label38, "CLERK.TXT", clerk_change);
    EXPECT_FALSE(clerk_change);
    EXPECT_FALSE(editor.Frame4.Visible());
    EXPECT_EQ(dialogs_.Messages().back(), "PRESS OK TO CONTINUE...");
    std::vector<std::string> lines;
    for (int i = 0; i <= 7; ++i) lines.push_back(editor.Label38(i).Caption());
    return lines;
  }

  common_test::TempDataDir dir_;
  basic::TestClock clock_;
  forms::ScriptedDialogHost dialogs_;
  forms::Application app_{clock_, dialogs_, "orvex"};
  print::TestPrinterBackend printers_;
  print::RecordingSpooler spooler_;
  devices::FakePinger pinger_{{"10.0.0.2", "10.0.0.3", "10.0.0.4"}};
  Till till_{dir_.data(), clock_, TillServices{printers_, spooler_, &pinger_}};
};

TEST_F(SendStagedTransfersTest, NoActiveTillShowsNotActiveOnEveryLineButTheMasters) {
  const std::vector<std::string> lines = Send();
  EXPECT_EQ(lines[0], "");
  for (int k = 2; k <= 8; ++k) EXPECT_EQ(lines[k - 1], "POS NOT ACTIVE") << k;
}

TEST_F(SendStagedTransfersTest, EachTillsCaseHasItsLine) {
  SetTill(2, true, "10.0.0.2");  // staged, free: copied
  SetTill(3, true, "10.0.0.3");  // nothing staged, its previous file waits
  SetTill(4, true, "10.0.0.4");  // nothing staged, free
  SetTill(5, true, "10.0.0.5");  // does not answer
  dir_.Write("NEW/POS2/CLERK.TXT", "1,ANN\r\n");
  dir_.Write("NEW/POS5/CLERK.TXT", "1,ANN\r\n");
  dir_.Write("tills/10.0.0.3/IN/CLERK.TXT", "1,BEN\r\n");
  const std::vector<std::string> lines = Send();
  EXPECT_EQ(lines[1], "FILES COPIED SUCCESSFULLY");
  EXPECT_EQ(lines[2], "FILES NOT COPIED....PREVIOUS UPDATE NOT PROCESSED ON POS");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "POS IS ACTIVE BUT OFFLINE");
  EXPECT_EQ(lines[5], "POS NOT ACTIVE");
  EXPECT_EQ(dir_.Read("tills/10.0.0.2/IN/CLERK.TXT"), "1,ANN\r\n");
  EXPECT_FALSE(dir_.Exists("NEW/POS2/CLERK.TXT"));
  EXPECT_TRUE(dir_.Exists("NEW/POS5/CLERK.TXT"));
  EXPECT_EQ(dir_.Read("tills/10.0.0.3/IN/CLERK.TXT"), "1,BEN\r\n");
}

}  // namespace
