// Answers message boxes from a script and records what was asked. A box the script does not expect, or one
// of another type or text, fails the test at once and gets the safe answer (No, Cancel), never one that
// agrees; a scripted box that never came fails the test when the script goes.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/MessageBox.h"

namespace corvane::testing {

struct AskedBox {
    std::string text;
    UINT type;
};

class ScriptedMessageBoxes {
  public:
    /// Takes over message boxes until destroyed.
    ScriptedMessageBoxes();
    /// Gives message boxes back to whoever had them and fails the test for every box that never came.
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    /// The next box must have this type (and text, unless empty); it is answered with answer.
    void Expect(UINT type, int answer, std::string text = {});
    /// Every expected box was asked.
    bool Done() const { return m_script.empty(); }
    /// Every box asked so far, expected or not, in order.
    const std::vector<AskedBox>& Asked() const { return m_asked; }

  private:
    struct Step {
        UINT type;
        int answer;
        std::string text; ///< empty: any text
    };
    int answer(const CString& text, UINT type);

    std::deque<Step> m_script;
    std::vector<AskedBox> m_asked;
    MessageBoxHandler m_previous;
};

} // namespace corvane::testing
