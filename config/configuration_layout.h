// The configuration dialog's stored form: what the window is built from. Pixels belong to a
// layout at 96 pixels per inch; what changes at run time (captions, texts, the height and the
// tops of Button1 and HTMLabel2) is TConfiguration's.
#pragma once

#include <array>
#include <string_view>

#include "core/constants.h"
#include "ui/form_layout.h"

namespace brevado::configuration_layout {

// The form: a fixed single border that cannot be resized, whose only border icon is the
// system menu with its close box (no minimise or maximise box), in the colour of a button
// face.
inline constexpr std::string_view Caption = "Configuratie";
inline constexpr int ClientWidth = 430;
inline constexpr int ClientHeight = 350;
inline constexpr std::string_view FontName = "Tahoma";
inline constexpr int FontHeight = 11;  // character height in pixels

enum class ControlKind { Label, Edit, Button, CheckBox, HtmlLabel, Bevel, ComboBox };

inline constexpr int NoTabStop = -1;

struct Control {
  std::string_view name;
  ControlKind kind = ControlKind::Label;
  ControlBounds bounds;
  std::string_view text{};  // the caption, or an edit's design-time text
  int tab_order = NoTabStop;
  bool bold = false;
  bool visible = true;
};

// The edits' design-time texts never show: the dialog replaces both before it appears.
inline constexpr Control Edit1{.name = "Edit1",
                               .kind = ControlKind::Edit,
                               .bounds = {8, 27, 414, 21},
                               .text = DefaultDomainListUrl,
                               .tab_order = 0};
inline constexpr Control Label1{.name = "Label1",
                                .kind = ControlKind::Label,
                                .bounds = {8, 8, 139, 13},
                                .text = "Locatie lijst veilige domeinen:"};
// Modal result 1. Neither the default nor the cancel button: Enter presses it only while it
// has the focus, Esc never.
inline constexpr Control Button1{.name = "Button1",
                                 .kind = ControlKind::Button,
                                 .bounds = {347, 318, 75, 25},
                                 .text = "OK",
                                 .tab_order = 1};
inline constexpr Control CheckBox1{.name = "CheckBox1",
                                   .kind = ControlKind::CheckBox,
                                   .bounds = {8, 61, 377, 17},
                                   .text = "Controleer domein(en) ontvanger(s) bij verzenden",
                                   .tab_order = 2};
// Transparent; its text is HTMLabel2Link.
inline constexpr Control HTMLabel2{
    .name = "HTMLabel2", .kind = ControlKind::HtmlLabel, .bounds = {8, 323, 249, 17}};
inline constexpr Control Label2{.name = "Label2",
                                .kind = ControlKind::Label,
                                .bounds = {8, 104, 189, 13},
                                .text = "Locatie lijst privacy gevoelige woorden:"};
inline constexpr Control Edit2{.name = "Edit2",
                               .kind = ControlKind::Edit,
                               .bounds = {8, 123, 414, 21},
                               .text = BREVADO_LIST_SERVER "/privacykeywords.txt",
                               .tab_order = 3};
inline constexpr Control CheckBox2{
    .name = "CheckBox2",
    .kind = ControlKind::CheckBox,
    .bounds = {8, 161, 377, 17},
    .text = "Controleer inhoud email op privacy gevoelige woorden bij verzenden",
    .tab_order = 4};
// Raised lines.
inline constexpr Control Bevel1{
    .name = "Bevel1", .kind = ControlKind::Bevel, .bounds = {11, 94, 411, 2}};
inline constexpr Control Bevel2{
    .name = "Bevel2", .kind = ControlKind::Bevel, .bounds = {11, 192, 411, 2}};
inline constexpr Control CheckBox4{.name = "CheckBox4",
                                   .kind = ControlKind::CheckBox,
                                   .bounds = {9, 263, 377, 17},
                                   .text = "Makeer veilig verstuurde email",
                                   .tab_order = 5};
// A drop-down list without free text; its items are ComboBox1Items, item 0 selected.
inline constexpr Control ComboBox1{.name = "ComboBox1",
                                   .kind = ControlKind::ComboBox,
                                   .bounds = {8, 227, 414, 21},
                                   .tab_order = 6};
// The caption of ComboBox1.
inline constexpr Control Label3{.name = "Label3",
                                .kind = ControlKind::Label,
                                .bounds = {8, 208, 141, 13},
                                .text = "Controleer email op bijlage(n)"};
// The notice; it keeps this top in both layouts.
inline constexpr Control Label4{
    .name = "Label4",
    .kind = ControlKind::Label,
    .bounds = {8, 294, 413, 13},
    .text = "Instellingen gemarkeerd met een * worden beheerd door uw organisatie.",
    .bold = true,
    .visible = false};
// At the right end of Label2's row.
inline constexpr Control Label5{.name = "Label5",
                                .kind = ControlKind::Label,
                                .bounds = {394, 104, 28, 13},
                                .text = "BETA",
                                .bold = true};

// In the order the form declares them.
inline constexpr std::array<const Control*, 15> Controls = {
    &Edit1,  &Label1, &Button1,   &CheckBox1, &HTMLabel2, &Label2, &Edit2, &CheckBox2,
    &Bevel1, &Bevel2, &CheckBox4, &ComboBox1, &Label3,    &Label4, &Label5};

// ComboBox1's item index is the attachment mode.
inline constexpr std::array<std::string_view, 3> ComboBox1Items = {
    "Nooit", "Alleen veilig verstuurde email", "Zowel veilig als niet veilig verstuurde email"};

// HTMLabel2: plain text followed by a link. A left click on the link opens its target with the
// shell's "open" action.
struct Link {
  std::string_view text_before;
  std::string_view link_text;
  std::string_view target;
};
inline constexpr Link HTMLabel2Link{"Meer informatie? Kijk op de website van ", "Morvane",
                                    InfoSiteUrl};

}  // namespace brevado::configuration_layout
