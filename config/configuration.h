// The configuration dialog: shows the user's settings, shows the organisation's locked and
// marked with " *", and at every close checks each list location the user may edit before it
// stores everything the user may edit. The window belongs to the view; this is what it shows
// and what it calls back.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/lists.h"
#include "core/settings_store.h"
#include "ui/form_layout.h"
#include "ui/message_boxes.h"

namespace brevado {

class TConfiguration;

// Shows the dialog modally and returns once it has closed; throws when it cannot show it.
// The window, built from config/configuration_layout.h:
// - calls dialog.HandleShow() before it becomes visible, then shows the dialog's state;
// - at every close attempt (Button1, the close box, the system menu's Close, Alt+F4) copies
//   what the user entered into the dialog (Edit1 and Edit2 Text, CheckBox1, CheckBox2 and
//   CheckBox4 Checked, ComboBox1 ItemIndex), calls dialog.HandleCloseAttempt() with the
//   attempt's modal result (Ok for Button1, Cancel for the others) and closes only when that
//   returns true.
// While the dialog is open the message-box port shows its boxes owned by the dialog's window
// (the active window), and every other window of the thread is disabled.
class ConfigurationView {
 public:
  virtual ~ConfigurationView() = default;
  virtual void ShowModal(TConfiguration& dialog) = 0;
};

enum class TCloseAction { caNone, caHide };

struct ConfigurationServices {
  SettingsStore& settings;
  ListSource& lists;
  MessageBoxes& message_boxes;
  ConfigurationView& view;
};

class TConfiguration {
 public:
  struct Label {
    std::string Caption;
    bool Visible = true;
  };
  struct Edit {
    std::string Text;
    bool Enabled = true;
  };
  struct CheckBox {
    std::string Caption;
    bool Checked = false;
    bool Enabled = true;
  };
  struct ComboBox {
    std::int32_t ItemIndex = 0;
    bool Enabled = true;
  };
  // A control of which only the top changes.
  struct Movable {
    int Top = 0;
  };

  // The controls as the stored form has them.
  explicit TConfiguration(ConfigurationServices services);

  // What the window shows. The controls not listed here (Bevel1, Bevel2, Label5) never change.
  int Height;  // outer height, frame and caption included
  Edit Edit1;
  Label Label1;
  Movable Button1;
  CheckBox CheckBox1;
  Movable HTMLabel2;
  Label Label2;
  Edit Edit2;
  CheckBox CheckBox2;
  CheckBox CheckBox4;
  ComboBox ComboBox1;
  Label Label3;
  Label Label4;  // the notice

  void ShowModal() { services_.view.ShowModal(*this); }

  // The window's two calls. An exception in the handler is reported in an error box; the
  // dialog is then shown all the same, or stays open. Once a close has failed to store the
  // settings, a close by any other way than "OK" ends the dialog without storing: a user key
  // that refuses every write would otherwise hold the user in a dialog that disables every
  // other window of Outlook.
  void HandleShow();
  bool HandleCloseAttempt(ModalResult attempt);  // true: the dialog closes

  // Fills the controls; a managed setting shows the organisation's value, locked and marked.
  void FormShow();
  // Checks the list locations and stores the settings; caNone keeps the dialog open.
  void FormClose(TCloseAction& Action);
  void ShowNotice();
  void HideNotice();

 private:
  using FetchList = std::string (ListSource::*)(std::string_view location, bool use_cache);

  void FillSwitch(std::string_view name, std::string_view caption, CheckBox& check_box);
  void FillAttachmentCheck();
  void FillLocation(std::string_view name, std::string_view default_location,
                    std::string_view caption, Label& label, Edit& edit);
  void StoreSettings();
  // Whether the user keeps the dialog open rather than store a location that gives no list.
  bool RefusesLocation(const Edit& edit, FetchList fetch, std::string_view question);
  void ReportError(const std::exception& error);

  ConfigurationServices services_;
  bool store_failed_ = false;  // a close has failed at a registry write
};

}  // namespace brevado
