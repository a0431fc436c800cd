/*
 * Tests the header, marking and attachment helpers on items from a fake Outlook whose script
 * records calls and can be told to fail them. HeaderTest is parameterised over "Mail" and
 * "Meeting" and binds set, get and drop_accessor to the matching helpers, so every header case
 * runs on both kinds of item. What was stored is checked directly in the raw property map of the
 * item's accessor. Separate tests cover null items, MarkAsSecuredSent and HasAttachments.
 */
#include "addin/item_properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/fakes/fake_outlook.h"

namespace brevado::testing {
namespace {

// This is the full property name under which the header helpers store their text; the tests look
// it up in the accessor's map.
constexpr std::string_view HeaderProperty =
    "http://schemas.microsoft.com/mapi/string/{00020386-0000-0000-C000-000000000046}/"
    "x-morvane-secbypass";
// This is the property that MarkAsSecuredSent writes.
constexpr std::string_view IconIndexProperty =
    "http://schemas.microsoft.com/mapi/proptag/0x10800003";

// The header routines are the same on a mail and on a meeting item; each case runs on both.
class HeaderTest : public ::testing::TestWithParam<const char*> {
 protected:
  // name must equal the prefix that the item's calls carry in the script, because failures are
  // addressed as, for example, name + ".PropertyAccessor.GetProperty".
  HeaderTest() : name(GetParam()) {
    if (name == "Mail") {
      auto mail = outlook.Mail();
      accessor = mail->property_accessor;
      // Each lambda captures the shared_ptr, which keeps the item alive for as long as the fixture
      // lives.
      set = [mail](std::string_view value) { SetMailHeader(mail.get(), SecBypassHeader, value); };
      get = [mail] { return GetMailSecBypass(mail.get()); };
      // Nulling the accessor tests reading and writing an item that has none.
      drop_accessor = [mail] { mail->property_accessor = nullptr; };
    } else {
      auto meeting = outlook.Meeting();
      accessor = meeting->property_accessor;
      set = [meeting](std::string_view value) {
        SetMeetingHeader(meeting.get(), SecBypassHeader, value);
      };
      get = [meeting] { return GetMeetingSecBypass(meeting.get()); };
      drop_accessor = [meeting] { meeting->property_accessor = nullptr; };
    }
  }

  FakeOutlook outlook;
  std::string name;  // the item's name in the script
  std::shared_ptr<FakePropertyAccessor> accessor;
  std::function<void(std::string_view value)> set;
  std::function<std::optional<std::string>()> get;
  std::function<void()> drop_accessor;
};

// The parameter doubles as the test-name suffix, giving .../Mail and .../Meeting.
INSTANTIATE_TEST_SUITE_P(ItemKinds, HeaderTest, ::testing::Values("Mail", "Meeting"),
                         [](const auto& test) { return std::string(test.param); });

// An absent header reads as the empty string, not nullopt.
TEST_P(HeaderTest, AnItemWithoutTheHeaderReadsEmpty) { EXPECT_EQ(get(), ""); }

TEST_P(HeaderTest, WritesTheHeaderAsAStringNamedInternetHeaderAndTheLastWriteWins) {
  set("false");
  EXPECT_EQ(std::get<std::string>(accessor->properties.at(std::string(HeaderProperty))), "false");
  EXPECT_EQ(get(), "false");

  set("true");
  EXPECT_EQ(get(), "true");
  // The second write replaces the same entry instead of adding another.
  EXPECT_EQ(accessor->properties.size(), 1u);
}

TEST_P(HeaderTest, ReadsTheStoredTextUnchanged) {
  accessor->properties[std::string(HeaderProperty)] = std::string("False");
  // The getter does no case folding, so "False" comes back as stored.
  EXPECT_EQ(get(), "False");
}

// Only Outlook's answer that the property is not there reads as no header; any other failure
// leaves the header unknown.
TEST_P(HeaderTest, OnlyPropertyNotFoundReadsAsNoHeader) {
  accessor->properties[std::string(HeaderProperty)] = std::string("false");
  // A generic failure reads as unknown (nullopt); failing the same call again with
  // PropertyNotFound makes it read as no header ("").
  outlook.script->Fail(name + ".PropertyAccessor.GetProperty");
  EXPECT_EQ(get(), std::nullopt);
  outlook.script->Fail(name + ".PropertyAccessor.GetProperty", outlook::PropertyNotFound);
  EXPECT_EQ(get(), "");

  // A missing accessor, or a failing fetch of the accessor, also reads as unknown.
  drop_accessor();
  EXPECT_EQ(get(), std::nullopt);
  outlook.script->Fail(name + ".PropertyAccessor");
  EXPECT_EQ(get(), std::nullopt);
}

TEST_P(HeaderTest, AFailingWriteIsReportedAndLeavesTheHeaderAsItWas) {
  accessor->properties[std::string(HeaderProperty)] = std::string("false");
  outlook.script->Fail(name + ".PropertyAccessor.SetProperty");
  EXPECT_THROW(set("true"), outlook::OutlookError);
  // After the failed write the old "false" is still stored.
  EXPECT_EQ(std::get<std::string>(accessor->properties.at(std::string(HeaderProperty))), "false");

  // Unlike a read, which gives nullopt, a write without a usable accessor throws.
  drop_accessor();
  EXPECT_THROW(set("true"), outlook::OutlookError);
  outlook.script->Fail(name + ".PropertyAccessor");
  EXPECT_THROW(set("true"), outlook::OutlookError);
}

TEST(ItemProperties, ANullItemIsNeverTouched) {
  // With a null item the setters and the marker do nothing, the getters give "" rather than
  // nullopt, and HasAttachments is false.
  EXPECT_NO_THROW(SetMailHeader(nullptr, SecBypassHeader, "false"));
  EXPECT_NO_THROW(SetMeetingHeader(nullptr, SecBypassHeader, "false"));
  EXPECT_EQ(GetMailSecBypass(nullptr), "");
  EXPECT_EQ(GetMeetingSecBypass(nullptr), "");
  EXPECT_NO_THROW(MarkAsSecuredSent(nullptr));
  EXPECT_FALSE(HasAttachments(nullptr));
}

TEST(MarkAsSecuredSent, SetsTheIconIndexTo272) {
  FakeOutlook outlook;
  const auto mail = outlook.Mail();
  MarkAsSecuredSent(mail.get());
  // std::get throws if the stored value is not an int32, which fails the test.
  EXPECT_EQ(std::get<std::int32_t>(
                mail->property_accessor->properties.at(std::string(IconIndexProperty))),
            272);
}

TEST(MarkAsSecuredSent, AFailingWriteIsSkipped) {
  FakeOutlook outlook;
  const auto mail = outlook.Mail();
  outlook.script->Fail("Mail.PropertyAccessor.SetProperty");
  // The marker swallows the failed write, and nothing is stored.
  EXPECT_NO_THROW(MarkAsSecuredSent(mail.get()));
  EXPECT_TRUE(mail->property_accessor->properties.empty());
}

TEST(HasAttachments, CountsTheAttachmentsAndTakesAFailureForNone) {
  FakeOutlook outlook;
  const auto mail = outlook.Mail();
  EXPECT_FALSE(HasAttachments(mail.get()));
  mail->attachments->count = 1;
  EXPECT_TRUE(HasAttachments(mail.get()));

  outlook.script->Fail("Mail.Attachments.Count");
  // The count is 1, but a failing Count read is taken as no attachments.
  EXPECT_FALSE(HasAttachments(mail.get()));

  // A second item named "Other" keeps the failure of its Attachments fetch apart from the Count
  // failure still set on "Mail".
  const auto other = outlook.Mail("Other");
  other->attachments->count = 3;
  outlook.script->Fail("Other.Attachments");
  EXPECT_FALSE(HasAttachments(other.get()));

  // A null attachments collection also counts as none.
  mail->attachments = nullptr;
  EXPECT_FALSE(HasAttachments(mail.get()));
}

}  // namespace
}  // namespace brevado::testing
