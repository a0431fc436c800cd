#include "com/addin_session.h"

#include "addin/win32/outlook_dispatch.h"
#include "core/win32/late_bound.h"

namespace brevado::com {

namespace {

// Outlook's version text, such as "16.0.0.17928"; empty when it cannot be read.
std::string VersionOf(IDispatch* application) {
  try {
    return AsText(LateBound(application, "Application").Get(L"Version"));
  } catch (const DispatchError&) {
    return {};
  }
}

}  // namespace

AddInSession::AddInSession(IDispatch* application) : application_(application) {}

void AddInSession::StartupComplete() {
  if (started_) return;
  started_ = true;
  host_.ConnectOutlook(outlook::WrapApplication(application_.Get()), VersionOf(application_.Get()));
  // Without Outlook's events the add-in still works from the ribbon.
  events_ = ApplicationEvents::Subscribe(application_.Get(), host_);
  host_.AddInInitialize();
}

}  // namespace brevado::com
