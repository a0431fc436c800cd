// The validation dialog's stored form as data, from which its window is built. Sizes and places
// are pixels at 96 dots per inch; the controls stand top down.
#pragma once

#include <string_view>

#include "core/constants.h"
#include "ui/form_layout.h"

namespace brevado {

struct LabelLayout {
  std::string_view name;
  ControlBounds bounds;
  std::string_view caption;
};

// Starts empty. Lines that are wider than the memo wrap, so it has no horizontal scroll bar.
struct MemoLayout {
  std::string_view name;
  ControlBounds bounds;
  int tab_order;
  bool read_only;
  bool vertical_scroll_bar;
  bool word_wrap;
};

// One line of simple HTML: text_before, link_text as a link to link_target, text_after. A left
// click on the link opens its target with the shell ("open", shown normally); the dialog stays.
struct HtmlLabelLayout {
  std::string_view name;
  ControlBounds bounds;
  std::string_view text_before;
  std::string_view link_text;
  std::string_view link_target;
  std::string_view text_after;
  bool transparent;
};

// Neither button is the form's default or cancel button.
struct ButtonLayout {
  std::string_view name;
  ControlBounds bounds;
  std::string_view caption;
  ModalResult modal_result;
  int tab_order;
};

struct FontLayout {
  std::string_view face;
  int height;  // negative: the character height, as a LOGFONT's lfHeight
};

// Fixed in size, with a system menu and a close box and no minimise or maximise box; the close
// box ends the showing with Cancel. Placed by CentredOnDisplay. No control is active at first.
struct CheckDomainFormLayout {
  std::string_view name;
  std::string_view caption;
  int client_width;
  int client_height;
  FontLayout font;
  bool button_face_background;  // the system's button-face colour
  LabelLayout Label1;
  MemoLayout Memo1;
  LabelLayout Label2;  // Label2 and Label3 are one sentence over two lines
  LabelLayout Label3;
  HtmlLabelLayout HTMLabel1;
  HtmlLabelLayout HTMLabel2;
  ButtonLayout Button1;
  ButtonLayout Button2;
};

inline constexpr CheckDomainFormLayout CheckDomainForm{
    .name = "CheckDomain",
    .caption = "Validatie geadresseerde(n)",
    .client_width = 433,
    .client_height = 274,
    .font = {.face = "Tahoma", .height = -11},
    .button_face_background = true,
    .Label1 = {.name = "Label1",
               .bounds = {8, 8, 418, 13},
               .caption = "De volgende geadresseerde(n) ontvangen dit e-mail bericht in de Orvik "
                          "Welna Messenger."},
    .Memo1 = {.name = "Memo1",
              .bounds = {8, 27, 417, 142},
              .tab_order = 1,
              .read_only = true,
              .vertical_scroll_bar = true,
              .word_wrap = true},
    .Label2 = {.name = "Label2",
               .bounds = {8, 175, 378, 13},
               .caption = "De overige geadresseerde(n) zijn veilig via het gesloten netwerk "
                          "bereikbaar en"},
    .Label3 = {.name = "Label3",
               .bounds = {8, 189, 260, 13},
               .caption = "ontvangen het e-mail bericht direct in de e-mail cliënt. "},
    .HTMLabel1 = {.name = "HTMLabel1",
                  .bounds = {8, 219, 281, 17},
                  .text_before = "",
                  .link_text = "Orvik Welna Messenger",
                  .link_target = MessengerSiteUrl,
                  .text_after = " maakt veilige communicatie mogelijk.",
                  .transparent = true},
    .HTMLabel2 = {.name = "HTMLabel2",
                  .bounds = {8, 246, 255, 17},
                  .text_before = "Meer informatie? Kijk op de website van ",
                  .link_text = "Morvane",
                  .link_target = InfoSiteUrl,
                  .text_after = "",
                  .transparent = true},
    .Button1 = {.name = "Button1",
                .bounds = {269, 242, 75, 25},
                .caption = "Annuleren",
                .modal_result = ModalResult::Cancel,
                .tab_order = 2},
    .Button2 = {.name = "Button2",
                .bounds = {350, 242, 75, 25},
                .caption = "Verzenden",
                .modal_result = ModalResult::Ok,
                .tab_order = 0},
};

}  // namespace brevado
