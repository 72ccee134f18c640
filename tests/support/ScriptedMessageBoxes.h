// Answers message boxes from a script and records what was asked; a box the script does not expect fails
// the test at once instead of waiting for a click that never comes.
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
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    /// The next box must have this type; it is answered with answer.
    void Expect(UINT type, int answer, std::string text = {});
    /// Every expected box was asked.
    bool Done() const { return m_script.empty(); }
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
