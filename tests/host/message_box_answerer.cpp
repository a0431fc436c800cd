/*
 * The answerer's thread looks every 20 ms, for up to ten seconds, for a dialog-class window with
 * the caption. It records the box's text and owner into box_ and posts a click of the button. Wait
 * joins that thread, so box_ is read only after the thread has finished writing it.
 */
#include "tests/host/message_box_answerer.h"

#include <chrono>

namespace brevado::testing {

namespace {

constexpr int MessageTextId = 0xFFFF;  // the static control that holds a message box's text

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(std::wstring caption, int button)
    : thread_([this, caption = std::move(caption), button] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        HWND box = nullptr;
        while (box == nullptr && std::chrono::steady_clock::now() < deadline) {
          box = FindWindowW(L"#32770", caption.c_str());
          if (box == nullptr) Sleep(20);
        }
        // With no box in time, shown stays false and nothing is pressed.
        if (box == nullptr) return;
        box_.shown = true;
        box_.owner = GetWindow(box, GW_OWNER);
        const HWND text = GetDlgItem(box, MessageTextId);
        // Sized with room for the terminating zero that GetWindowTextW writes, then cut to the
        // number of characters it copied.
        box_.text.resize(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1);
        box_.text.resize(static_cast<std::size_t>(
            GetWindowTextW(text, box_.text.data(), static_cast<int>(box_.text.size()))));
        // Posted rather than sent, so this thread never waits for the box to handle the click.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      }) {}

const AnsweredBox& MessageBoxAnswerer::Wait() {
  if (thread_.joinable()) thread_.join();
  return box_;
}

}  // namespace brevado::testing
