// A module wired to in-memory fakes: registry, list platform, message boxes, a validation
// dialog that must not appear and a scripted configuration dialog. Tests reach the module's
// private state through AddInModuleTestAccess.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/addin_module.h"
#include "tests/fakes/fake_check_domain_view.h"
#include "tests/fakes/fake_configuration_view.h"
#include "tests/fakes/fake_list_platform.h"
#include "tests/fakes/fake_message_boxes.h"
#include "tests/fakes/fake_outlook.h"
#include "tests/fakes/fake_registry.h"

namespace brevado {

// Hands tests references to the module's private fields, so a test can set a setting before a call
// or read a result after it.
class AddInModuleTestAccess {
 public:
  // Keeps a reference only, so the module must outlive it. In ModuleTest, access is declared after
  // module and is therefore destroyed first.
  explicit AddInModuleTestAccess(TAddInModule& module) : module_(module) {}

  void LoadSettings() { module_.LoadSettings(); }

  bool& SetSecureHeaderMeeting() { return module_.SetSecureHeaderMeeting; }
  bool& CheckDomainOnSend() { return module_.CheckDomainOnSend; }
  bool& CheckPrivacyKeywords() { return module_.CheckPrivacyKeywords; }
  std::string& PrivacyKeyWords() { return module_.PrivacyKeyWords; }
  bool& SendSecure() { return module_.SendSecure; }
  std::int32_t& CheckAttachments() { return module_.CheckAttachments; }
  bool& MarkSecuredSendEmails() { return module_.MarkSecuredSendEmails; }
  TExplodeArray& AllRecipients() { return module_.AllRecipients; }
  TExplodeArray& UnsafeRecipients() { return module_.UnsafeRecipients; }
  std::string& UnresolvedRecipients() { return module_.UnresolvedRecipients; }

 private:
  TAddInModule& module_;
};

namespace testing {

// Records each invalidated control id in call order, keeping duplicates, so tests can count
// invalidations per control.
class RecordingRibbonUi final : public RibbonUi {
 public:
  void InvalidateControl(const std::string& id) override { invalidated.push_back(id); }
  std::vector<std::string> invalidated;
};

// Members are constructed in declaration order, and each one takes references to those declared
// above it. Reordering them would hand an object a reference to something not yet constructed.
class ModuleTest : public ::testing::Test {
 protected:
  FakeRegistry registry;
  SettingsStore settings{registry};
  FakeListPlatform list_platform;
  ListSource lists{settings, list_platform};
  FakeMessageBoxes message_boxes;
  FakeCheckDomainView check_domain_view;
  FakeConfigurationView configuration_view;
  TAddInModule module{{settings, lists, message_boxes, check_domain_view, configuration_view}};
  AddInModuleTestAccess access{module};
  // Declared after module. Tests point module.OutlookApp at applications built from it.
  FakeOutlook outlook;
};

}  // namespace testing
}  // namespace brevado
