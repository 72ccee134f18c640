// What the option-dialog tests share: a person's actions on a dialog as data, a run of a dialog on a
// selection list, and tables of enable rules, ways to cancel and commands on real folders.
#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Batch.h"
#include "engine/NameList.h"
#include "platform/core/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/engine/Folder.h"
#include "tests/support/TempDir.h"

namespace corvane::testing {

using Strings = std::vector<std::string>;

struct Action {
    enum class Kind { Type, Backspace, Clear, Click, Enter };
    Kind kind;
    int id = 0;
    std::string text;
};

inline Action Type(int id, std::string text) {
    return {Action::Kind::Type, id, std::move(text)};
}
inline Action Backspace(int id) {
    return {Action::Kind::Backspace, id, {}};
}
inline Action Clear(int id) {
    return {Action::Kind::Clear, id, {}};
}
inline Action Click(int id) {
    return {Action::Kind::Click, id, {}};
}
inline Action Enter() {
    return {Action::Kind::Enter, 0, {}};
}

/// A message map's (notification, control id) pairs in table order.
using MapEntries = std::vector<std::pair<Notification, int>>;
inline MapEntries EntriesOf(const MessageMapBase& map) {
    MapEntries entries;
    for (std::size_t i = 0; i < map.Size(); ++i) {
        entries.emplace_back(map.CodeAt(i), map.IdAt(i));
    }
    return entries;
}

/// Shows dlg once and expects each control id to be bound to the given member object.
inline void CheckBindings(DialogDriver& driver, CDialog& dlg, const std::vector<std::pair<int, const CWnd*>>& bound) {
    driver.OnModal(dlg.GetTemplateId(), [&](DialogHandle& w) {
        for (const auto& [id, member] : bound) {
            EXPECT_EQ(dlg.GetDlgItem(id), member) << "control " << id;
        }
        w.PressEscape();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

inline void Perform(DialogHandle& w, const std::vector<Action>& actions) {
    for (const Action& a : actions) {
        switch (a.kind) {
        case Action::Kind::Type:
            w.Type(a.id, a.text);
            break;
        case Action::Kind::Backspace:
            w.Backspace(a.id);
            break;
        case Action::Kind::Clear:
            w.ClearText(a.id);
            break;
        case Action::Kind::Click:
            w.Click(a.id);
            break;
        case Action::Kind::Enter:
            w.PressEnter();
            break;
        }
    }
}

/// Shows Dialog on a selection list of these names, driven by step, which must end it; returns DoModal's
/// result. The dialog only borrows the list, so it must come back as it went in.
template <class Dialog> int RunOnSelection(DialogDriver& driver, const Strings& names, DialogDriver::Step step) {
    NameList selection;
    for (const std::string& name : names) {
        selection.push_back(name);
    }
    Dialog dlg;
    driver.OnModal(dlg.GetTemplateId(), std::move(step));
    dlg.SetSelectedFiles(&selection);
    const int result = dlg.DoModal();
    Strings after;
    for (std::size_t i = 0; i < selection.size(); ++i) {
        after.emplace_back(selection[i]);
    }
    EXPECT_EQ(after, names) << "the selection list changed";
    return result;
}

/// Makes one file per name, each holding its own name.
inline void MakeFiles(const TempDir& dir, const Strings& names) {
    for (const std::string& name : names) {
        dir.Touch(name);
    }
}

/// What a folder of these files holds when nothing was renamed.
inline FolderContents Unrenamed(const Strings& names) {
    FolderContents contents;
    for (const std::string& name : names) {
        contents[name] = name;
    }
    return contents;
}

/// A row of an event-to-effects table: what the person does, then which of the watched controls are enabled,
/// which radios are checked and (when given) what the watched boxes hold.
struct RuleCase {
    const char* name;
    std::vector<Action> actions;
    std::vector<int> enabled;
    std::vector<int> checked;
    Strings texts = {};
};

/// The ids among these whose control passes the test.
template <class Test> std::vector<int> IdsWhere(std::span<const int> ids, Test test) {
    std::vector<int> found;
    for (const int id : ids) {
        if (test(id)) {
            found.push_back(id);
        }
    }
    return found;
}

using Ids = std::vector<int>;

/// Which of ids are checked, in the order given.
inline Ids CheckedAmong(const DialogHandle& w, std::span<const int> ids) {
    return IdsWhere(ids, [&](int id) { return w.IsChecked(id); });
}

/// Which of ids are enabled, in the order given.
inline Ids EnabledAmong(const DialogHandle& w, std::span<const int> ids) {
    return IdsWhere(ids, [&](int id) { return w.IsEnabled(id); });
}

/// Plays each row on a fresh showing of Dialog, then cancels it.
template <class Dialog>
void CheckRules(std::span<const RuleCase> rows, std::span<const int> watched, std::span<const int> radios,
                std::span<const int> boxes = {}) {
    for (const RuleCase& row : rows) {
        SCOPED_TRACE(row.name);
        DialogDriver driver;
        RunOnSelection<Dialog>(driver, {"a.txt"}, [&](DialogHandle& w) {
            Perform(w, row.actions);
            EXPECT_EQ(IdsWhere(watched, [&](int id) { return w.IsEnabled(id); }), row.enabled) << "enabled";
            EXPECT_EQ(IdsWhere(radios, [&](int id) { return w.IsChecked(id); }), row.checked) << "checked";
            if (!row.texts.empty()) {
                Strings texts;
                for (const int id : boxes) {
                    texts.push_back(w.Text(id).str());
                }
                EXPECT_EQ(texts, row.texts);
            }
            w.PressEscape();
        });
    }
}

/// A way for a person to leave a dialog without its command.
struct CancelWay {
    const char* name;
    std::function<void(DialogHandle&)> leave;
};

inline std::vector<CancelWay> CommonCancelWays() {
    return {
        {"the Cancel button", [](DialogHandle& w) { w.Click(IDCANCEL); }},
        {"Escape", [](DialogHandle& w) { w.PressEscape(); }},
        {"the close box", [](DialogHandle& w) { w.CloseBox(); }},
    };
}

/// A row of a command table: the folder, the selection (the folder's names when empty), what the person
/// does, ending with the command, the answers to rename prompts, and the folder afterwards as
/// {name, original name}.
struct BatchCase {
    const char* name;
    Strings files;
    Strings selection;
    std::vector<Action> actions;
    std::vector<int> answers;
    FolderContents after;
};

/// Plays each row on a real folder and expects the command to end the dialog with 0.
template <class Dialog> void CheckBatches(std::span<const BatchCase> rows) {
    for (const BatchCase& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        MakeFiles(dir, row.files);
        DialogDriver driver;
        for (const int answer : row.answers) {
            driver.ExpectMessageBox(MB_YESNO, answer, kRenameErrorPrompt);
        }
        const Strings& selection = row.selection.empty() ? row.files : row.selection;
        EXPECT_EQ(RunOnSelection<Dialog>(driver, selection,
                                         [&](DialogHandle& w) {
                                             Perform(w, row.actions);
                                             EXPECT_FALSE(w.IsOpen()) << "the command did not end the dialog";
                                         }),
                  0);
        EXPECT_EQ(Contents(dir), row.after);
    }
}

} // namespace corvane::testing
