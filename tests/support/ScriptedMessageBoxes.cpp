#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace corvane::testing {

namespace {

// The answer that never lets an operation go on as if someone had agreed.
int safeAnswer(UINT type) {
    if (type == MB_YESNO) {
        return IDNO;
    }
    return type == MB_OKCANCEL ? IDCANCEL : IDOK;
}

} // namespace

ScriptedMessageBoxes::ScriptedMessageBoxes()
    : m_previous(SetMessageBoxHandler([this](const CString& text, UINT type) { return answer(text, type); })) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    SetMessageBoxHandler(std::move(m_previous));
    for (const Step& step : m_script) {
        ADD_FAILURE() << "message box \"" << step.text << "\" was expected but never shown";
    }
}

void ScriptedMessageBoxes::Expect(UINT type, int answer, std::string text) {
    m_script.push_back({type, answer, std::move(text)});
}

int ScriptedMessageBoxes::answer(const CString& text, UINT type) {
    m_asked.push_back({text.str(), type});
    if (m_script.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text.str();
        return safeAnswer(type);
    }
    const Step step = m_script.front();
    m_script.pop_front();
    if (step.type != type || (!step.text.empty() && step.text != text.str())) {
        ADD_FAILURE() << "message box \"" << text.str() << "\" of type " << type << ", expected \"" << step.text
                      << "\" of type " << step.type;
        return safeAnswer(type);
    }
    return step.answer;
}

} // namespace corvane::testing
