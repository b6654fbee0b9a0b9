// The administrator code is the setting's text exactly: no blank trimmed,
// no number read, Cancel refused; the box is masked and starts with "0".
// Yes/No asks with No as the default key.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/password_hash.h"
#include "platform/forms/form.h"
#include "tests/utilities/utilities_fixture.h"
#include "utilities/admin_prompts.h"

namespace {

class AdminPromptsTest : public UtilitiesTest {
 protected:
  // The code as typed (nothing: Cancel), with SITE.INI holding `site`.
  bool CodeTaken(const std::string& site, const std::optional<std::string>& typed) {
    till.site = files::SiteSettings::FromText(site);
    forms::Form form(app, "Util");
    if (typed) {
      dialogs.QueueInput(*typed);
    } else {
      dialogs.QueueInputCancel();
    }
    return AskAdministratorCode(form, till);
  }
};

TEST_F(AdminPromptsTest, CodeIsTheSettingsTextExactly) {
  struct Case {
    std::string site;
    std::optional<std::string> typed;
    bool taken;
  };
  const Case cases[] = {
      {"", "5027", true},
      {"", "05027", false},  // typed after the "0" instead of over it
      {"", " 5027", false},
      {"", "5027 ", false},
      {"", "5027.0", false},
      {"", "0", false},
      {"", "", false},
      {"", std::nullopt, false},
      {"UTILITIES_CODE=4711", "4711", true},
      {"UTILITIES_CODE=4711", "5027", false},
      {"UTILITIES_CODE=" + HashPassword("Big Boss"), "Big Boss", true},
      {"UTILITIES_CODE=" + HashPassword("Big Boss"), "big boss", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodeTaken(c.site, c.typed), c.taken) << c.site << " / " << c.typed.value_or("(cancel)");
  }
}

TEST_F(AdminPromptsTest, CodeBoxIsMaskedAndStartsWithZero) {
  ASSERT_TRUE(CodeTaken("", "5027"));
  const forms::ScriptedDialogHost::Record& box = dialogs.Dialogs().back();
  EXPECT_EQ(box.prompt, "Enter Password");
  EXPECT_EQ(box.title, "Password Required");
  EXPECT_EQ(box.default_text, "0");
  EXPECT_TRUE(box.masked);
}

TEST_F(AdminPromptsTest, ConfirmationDefaultsToNo) {
  forms::Form form(app, "Util");
  dialogs.QueueAnswer(forms::vbNo);
  EXPECT_FALSE(AskConfirmation(form, "Sure?"));
  dialogs.QueueAnswer(forms::vbYes);
  EXPECT_TRUE(AskConfirmation(form, "Sure?"));
  const forms::ScriptedDialogHost::Record& box = dialogs.Dialogs().back();
  EXPECT_EQ(box.title, "Confirm");
  EXPECT_EQ(forms::ButtonSet(box.buttons), forms::vbYesNo);
  EXPECT_EQ(forms::IconOf(box.buttons), forms::vbQuestion);
  EXPECT_EQ(forms::DefaultAnswer(box.buttons), forms::vbNo);
}

}  // namespace
