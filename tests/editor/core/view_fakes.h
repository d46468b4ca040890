// A view and a clipboard for the main view's behaviour without a window.
#pragma once

#include "editor/core/view_port.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace k7::test {

// Records what the view was told; dialogs answer from queued values.
struct FakePort : editor::ViewPort {
    // Each row, cell and editor-open notification is logged as a short string, so tests can
    // compare the whole sequence.
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, int>> resets;  // text and caret
    bool setting_enabled = true;
    // Busy(true) adds one and Busy(false) subtracts one, so balanced calls leave zero.
    int busy = 0;
    // ChangeFormatDialog returns this value unchanged, including an empty optional.
    std::optional<editor::PageFormat> format_answer;
    // These record the format and page range the dialog was opened with.
    std::optional<editor::PageFormat> format_initial;
    std::optional<editor::PageRange> format_range;
    std::optional<bool> default_answer;
    std::optional<editor::NumberingChoice> numbering_answer;
    // The digits argument of the last NumberingDialog call, returned as numbering_answer.
    int numbering_digits = 0;
    std::optional<editor::SendChoices> send_answer;

    void RowsChanged(int first_row) override { calls.push_back("rows " + std::to_string(first_row)); }
    void CellChanged(int row, int col) override {
        calls.push_back("cell " + std::to_string(row) + "," + std::to_string(col));
    }
    void CursorMoved() override {}
    void PageShown() override {}
    void EditorOpened(int line) override { calls.push_back("open " + std::to_string(line)); }
    void EditorClosed() override {}
    void EditorTextReset(int, const std::string& utf8, int caret) override { resets.push_back({utf8, caret}); }
    void SettingEnabled(bool enabled) override { setting_enabled = enabled; }
    void Busy(bool b) override { busy += b ? 1 : -1; }
    std::optional<editor::PageFormat> ChangeFormatDialog(const editor::PageFormat& initial, std::optional<editor::PageRange> range) override {
        format_initial = initial;
        format_range = range;
        return format_answer;
    }
    std::optional<bool> DefaultSettingDialog() override { return default_answer; }
    std::optional<editor::NumberingChoice> NumberingDialog(int digits) override {
        numbering_digits = digits;
        return numbering_answer;
    }
    std::optional<editor::SendChoices> SendDialog() override { return send_answer; }
};

// PutPages stores the bytes and text only while result is Ok. Setting another result makes a put
// fail and keeps the earlier contents, so HasPages and HasText reflect the last successful put.
struct FakeClipboard : editor::PageClipboard {
    std::optional<std::string> payload;
    editor::ClipboardResult result = editor::ClipboardResult::Ok;
    std::optional<std::string> text;
    editor::ClipboardResult PutPages(std::string bytes, std::string rows) override {
        if (result == editor::ClipboardResult::Ok) {
            payload = std::move(bytes);
            text = std::move(rows);
        }
        return result;
    }
    std::optional<std::string> Pages() const override { return payload; }
    bool HasPages() const override { return payload.has_value(); }
    bool HasText() const override { return text.has_value(); }
    std::optional<std::string> Text() const override { return text; }
};

}  // namespace k7::test
