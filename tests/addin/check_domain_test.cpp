/*
 * Tests ShowCheckDomain against a fake view that records each showing and counts how often the
 * dialog is created and freed. The fake can be set to answer with a given result or to throw on
 * showing. The last test checks the fixed CheckDomainForm layout for controls that stray outside
 * the client area or overlap.
 */
#include "addin/check_domain.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "addin/check_domain_layout.h"
#include "tests/fakes/fake_check_domain_view.h"

namespace brevado {
namespace {

using testing::FakeCheckDomainView;

// memo1 must equal this list exactly, so the addresses reach the dialog in the given order and
// with their case untouched.
const TExplodeArray Unsafe = {"b@Elders.example", "a@elders.example", "c@x.example"};

TEST(ShowCheckDomain, SendModeOffersBothButtonsAndListsTheRecipientsInOrder) {
  // Both answers are tried, so the test shows the returned result comes from the view and is not a
  // fixed value.
  for (const ModalResult answer : {ModalResult::Ok, ModalResult::Cancel}) {
    FakeCheckDomainView view;
    view.answer = answer;
    EXPECT_EQ(ShowCheckDomain(view, CheckDomainMode::Send, Unsafe), answer);
    ASSERT_EQ(view.showings.size(), 1u);
    EXPECT_TRUE(view.showings[0].button1_visible);
    EXPECT_EQ(view.showings[0].button2_caption, "Verzenden");
    EXPECT_EQ(view.showings[0].memo1, Unsafe);
    // One dialog is created per call and freed after the modal showing.
    EXPECT_EQ(view.created, 1);
    EXPECT_EQ(view.freed, 1);
  }
}

TEST(ShowCheckDomain, ValidateModeOffersOnlyClose) {
  FakeCheckDomainView view;
  view.answer = ModalResult::Cancel;  // the close box
  EXPECT_EQ(ShowCheckDomain(view, CheckDomainMode::Validate, Unsafe), ModalResult::Cancel);
  ASSERT_EQ(view.showings.size(), 1u);
  // Validate mode hides Button1, which leaves Button2 ("Sluiten") or the close box as the only
  // ways out.
  EXPECT_FALSE(view.showings[0].button1_visible);
  EXPECT_EQ(view.showings[0].button2_caption, "Sluiten");
  EXPECT_EQ(view.showings[0].memo1, Unsafe);
  EXPECT_EQ(view.freed, 1);
}

TEST(ShowCheckDomain, FreesTheDialogWhenTheShowingFails) {
  FakeCheckDomainView view;
  view.fail_showing = true;
  // The fake throws from the showing, yet freed is still 1, so the dialog is released on the
  // exception path before the error propagates.
  EXPECT_THROW(ShowCheckDomain(view, CheckDomainMode::Send, Unsafe), std::runtime_error);
  EXPECT_EQ(view.created, 1);
  EXPECT_EQ(view.freed, 1);
}

TEST(CheckDomainForm, ControlsLieInsideTheClientAreaWithoutOverlapping) {
  const auto& form = CheckDomainForm;
  const ControlBounds controls[] = {
      form.Label1.bounds,    form.Memo1.bounds,     form.Label2.bounds,  form.Label3.bounds,
      form.HTMLabel1.bounds, form.HTMLabel2.bounds, form.Button1.bounds, form.Button2.bounds};
  for (const ControlBounds& a : controls) {
    EXPECT_GE(a.left, 0);
    EXPECT_GE(a.top, 0);
    EXPECT_LE(a.left + a.width, form.client_width);
    EXPECT_LE(a.top + a.height, form.client_height);
    for (const ControlBounds& b : controls) {
      // Only the control itself is skipped, by address, so two distinct controls with identical
      // bounds would still be reported.
      if (&a == &b) continue;
      // Two rectangles are apart when one ends at or before the other begins on either axis, so
      // touching edges count as apart; for example, left 0 and width 10 against left 10 gives 0+10
      // <= 10.
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << a.left << "," << a.top << " and " << b.left << "," << b.top;
    }
  }
}

}  // namespace
}  // namespace brevado
