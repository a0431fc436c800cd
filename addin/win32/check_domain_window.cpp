/*
 * Builds the validation dialog's window from the fixed CheckDomainForm layout and fills it from a
 * TCheckDomain each time it is shown. The constructor adds each control once with its form bounds,
 * caption, modal result and tab order. ShowModal only sets Button1's visibility, Button2's caption
 * and the memo's text before running the modal loop, so the same window can be shown again with
 * new contents.
 */
#include "addin/win32/check_domain_window.h"

#include <string>

namespace brevado {
namespace {

namespace control = check_domain_control;

constexpr const CheckDomainFormLayout& Form = CheckDomainForm;

// The memo's text: one line an address, as collected.
std::string Lines(const TExplodeArray& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // CRLF between lines and none after the last; an empty array gives empty text, and one address
    // gives just that address.
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

LinkText Link(const HtmlLabelLayout& label) {
  // Brace order must follow LinkText's fields: the text before the link, the link text, its
  // target, then the text after.
  return {label.text_before, label.link_text, label.link_target, label.text_after};
}

}  // namespace

Win32CheckDomainWindow::Win32CheckDomainWindow()
    : window_({Form.caption, Form.client_width, Form.client_height, Form.font.face,
               -Form.font.height}) {
  // Controls are added in the form's order; the tab order is passed separately, so it does not
  // depend on this order.
  window_.AddButton(control::Button2, Form.Button2.bounds, Form.Button2.caption,
                    Form.Button2.modal_result, Form.Button2.tab_order);
  window_.AddMemo(control::Memo1, Form.Memo1.bounds, Form.Memo1.tab_order);
  window_.AddLabel(control::Label1, Form.Label1.bounds, Form.Label1.caption);
  window_.AddButton(control::Button1, Form.Button1.bounds, Form.Button1.caption,
                    Form.Button1.modal_result, Form.Button1.tab_order);
  window_.AddLinkLabel(control::HTMLabel1, Form.HTMLabel1.bounds, Link(Form.HTMLabel1));
  window_.AddLinkLabel(control::HTMLabel2, Form.HTMLabel2.bounds, Link(Form.HTMLabel2));
  window_.AddLabel(control::Label2, Form.Label2.bounds, Form.Label2.caption);
  window_.AddLabel(control::Label3, Form.Label3.bounds, Form.Label3.caption);
}

ModalResult Win32CheckDomainWindow::ShowModal(const TCheckDomain& dialog) {
  window_.SetVisible(control::Button1, dialog.Button1Visible);
  window_.SetText(control::Button2, dialog.Button2Caption);
  window_.SetText(control::Memo1, Lines(dialog.Memo1));
  return window_.ShowModal();
}

}  // namespace brevado
