/*
 * Builds the configuration window from the stored form's controls, in the order Controls lists
 * them, then runs it modally. Before the window shows, the dialog fills its own state and Show
 * copies that state into the window. At each close attempt, CopyInput copies the user's entries
 * back and the dialog decides whether the window closes. Each control's identifier comes from its
 * position in Controls.
 */
#include "config/win32/configuration_window.h"

#include <algorithm>

#include "ui/win32/dialog_window.h"

namespace brevado {
namespace {

namespace layout = configuration_layout;

// Identifiers are 100 plus the control's index in Controls: Edit1 gets 100, and Label5, the
// fifteenth, gets 114.
constexpr int FirstControlId = 100;

int Id(const layout::Control& control) { return ConfigurationControlId(control); }

// The form has one control of each of these kinds: the button is "OK", the HTML label the
// link to the maker's site and the combo box the attachment question.
void AddControl(DialogWindow& window, const layout::Control& control) {
  const int id = Id(control);
  const ControlBounds& bounds = control.bounds;
  switch (control.kind) {
    case layout::ControlKind::Label:
      window.AddLabel(id, bounds, control.text, control.bold);
      break;
    case layout::ControlKind::Edit:
      window.AddEdit(id, bounds, control.text, control.tab_order);
      break;
    case layout::ControlKind::Button:
      // Every button closes with modal result Ok, and Button1 is the form's only button.
      window.AddButton(id, bounds, control.text, ModalResult::Ok, control.tab_order);
      break;
    case layout::ControlKind::CheckBox:
      window.AddCheckBox(id, bounds, control.text, control.tab_order);
      break;
    case layout::ControlKind::HtmlLabel:
      // The link's parts always come from HTMLabel2Link, whatever control is passed.
      window.AddLinkLabel(id, bounds,
                          {layout::HTMLabel2Link.text_before, layout::HTMLabel2Link.link_text,
                           layout::HTMLabel2Link.target, ""});
      break;
    case layout::ControlKind::Bevel:
      window.AddBevel(id, bounds);
      break;
    case layout::ControlKind::ComboBox:
      window.AddComboBox(id, bounds, layout::ComboBox1Items, control.tab_order);
      break;
  }
  // Label4 starts hidden this way; Show later sets its visibility from the dialog's Label4.
  if (!control.visible) window.SetVisible(id, false);
}

void ShowLabel(DialogWindow& window, const layout::Control& control,
               const TConfiguration::Label& label) {
  window.SetText(Id(control), label.Caption);
  window.SetVisible(Id(control), label.Visible);
}

void ShowEdit(DialogWindow& window, const layout::Control& control,
              const TConfiguration::Edit& edit) {
  window.SetText(Id(control), edit.Text);
  window.SetEnabled(Id(control), edit.Enabled);
}

void ShowCheckBox(DialogWindow& window, const layout::Control& control,
                  const TConfiguration::CheckBox& check_box) {
  window.SetText(Id(control), check_box.Caption);
  window.SetChecked(Id(control), check_box.Checked);
  window.SetEnabled(Id(control), check_box.Enabled);
}

// Pushes only what TConfiguration may change: the outer height, the tops of Button1 and HTMLabel2,
// texts, check states, enabled flags and label visibility. Bevel1, Bevel2 and Label5 keep their
// built state.
void Show(const TConfiguration& dialog, DialogWindow& window) {
  window.SetOuterHeight(dialog.Height);
  ShowEdit(window, layout::Edit1, dialog.Edit1);
  ShowLabel(window, layout::Label1, dialog.Label1);
  window.MoveTop(Id(layout::Button1), dialog.Button1.Top);
  ShowCheckBox(window, layout::CheckBox1, dialog.CheckBox1);
  window.MoveTop(Id(layout::HTMLabel2), dialog.HTMLabel2.Top);
  ShowLabel(window, layout::Label2, dialog.Label2);
  ShowEdit(window, layout::Edit2, dialog.Edit2);
  ShowCheckBox(window, layout::CheckBox2, dialog.CheckBox2);
  ShowCheckBox(window, layout::CheckBox4, dialog.CheckBox4);
  window.SetItemIndex(Id(layout::ComboBox1), dialog.ComboBox1.ItemIndex);
  window.SetEnabled(Id(layout::ComboBox1), dialog.ComboBox1.Enabled);
  ShowLabel(window, layout::Label3, dialog.Label3);
  ShowLabel(window, layout::Label4, dialog.Label4);
}

// Reads back only what the user can change; captions and enabled flags stay as the dialog set
// them.
void CopyInput(const DialogWindow& window, TConfiguration& dialog) {
  dialog.Edit1.Text = window.Text(Id(layout::Edit1));
  dialog.Edit2.Text = window.Text(Id(layout::Edit2));
  dialog.CheckBox1.Checked = window.Checked(Id(layout::CheckBox1));
  dialog.CheckBox2.Checked = window.Checked(Id(layout::CheckBox2));
  dialog.CheckBox4.Checked = window.Checked(Id(layout::CheckBox4));
  dialog.ComboBox1.ItemIndex = window.ItemIndex(Id(layout::ComboBox1));
}

}  // namespace

// The control is found by address, so it must be one of the objects that Controls points to; a
// copy is not found and yields 115.
int ConfigurationControlId(const layout::Control& control) {
  const auto* found = std::ranges::find(layout::Controls, &control);
  return FirstControlId + static_cast<int>(found - layout::Controls.begin());
}

// A new window is built for every showing. The lambdas capture the dialog and window by reference,
// which holds because ShowModal returns only after the window has closed.
void Win32ConfigurationView::ShowModal(TConfiguration& dialog) {
  DialogWindow window({layout::Caption, layout::ClientWidth, layout::ClientHeight, layout::FontName,
                       layout::FontHeight});
  for (const layout::Control* control : layout::Controls) AddControl(window, *control);
  window.ShowModal({.before_show =
                        [&] {
                          // HandleShow runs first, so Show puts the state it filled into the
                          // window.
                          dialog.HandleShow();
                          Show(dialog, window);
                        },
                    .may_close =
                        [&](ModalResult attempt) {
                          // Input is copied before the call, so the close check sees the user's
                          // current entries.
                          CopyInput(window, dialog);
                          return dialog.HandleCloseAttempt(attempt);
                        }});
}

}  // namespace brevado
