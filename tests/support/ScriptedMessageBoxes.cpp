#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace corvane::testing {

ScriptedMessageBoxes::ScriptedMessageBoxes()
    : m_previous(SetMessageBoxHandler([this](const CString& text, UINT type) { return answer(text, type); })) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    SetMessageBoxHandler(std::move(m_previous));
    EXPECT_TRUE(m_script.empty()) << m_script.size() << " scripted message box(es) never appeared";
}

void ScriptedMessageBoxes::Expect(UINT type, int answer, std::string text) {
    m_script.push_back({type, answer, std::move(text)});
}

int ScriptedMessageBoxes::answer(const CString& text, UINT type) {
    m_asked.push_back({text.str(), type});
    if (m_script.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text.str();
        // An unexpected box must not let the operation go on as if someone had agreed.
        throw std::runtime_error("unexpected message box: " + text.str());
    }
    const Step step = m_script.front();
    m_script.pop_front();
    EXPECT_EQ(type, step.type) << "message box of the wrong type: " << text.str();
    if (!step.text.empty()) {
        EXPECT_EQ(text.str(), step.text);
    }
    return step.answer;
}

} // namespace corvane::testing
