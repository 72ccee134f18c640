#include "engine/Batch.h"

#include "platform/core/CharClass.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Rename.h"

namespace corvane {

SplitName SplitFileName(const CString& name) {
    const int dot = name.ReverseFind('.');
    if (dot < 0) {
        return {name, CString()};
    }
    CString extension = name.Right(name.GetLength() - dot);
    return {name.Left(name.GetLength() - extension.GetLength()), std::move(extension)};
}

CString StripDigits(const CString& text) {
    std::string kept;
    kept.reserve(text.str().size());
    for (const char ch : text.str()) {
        if (!isdigit(ch)) {
            kept += ch;
        }
    }
    CString result(std::move(kept));
    result.TrimRight();
    return result;
}

namespace {

BatchModel* g_model = nullptr;
BatchRecording* g_recording = nullptr;
BatchObserver* g_observer = nullptr;

} // namespace

BatchRecording::BatchRecording() : m_previous(g_recording) {
    g_recording = this;
}

BatchRecording::~BatchRecording() {
    g_recording = m_previous;
}

BatchObserverScope::BatchObserverScope(BatchObserver& observer) : m_previous(g_observer) {
    g_observer = &observer;
}

BatchObserverScope::~BatchObserverScope() {
    g_observer = m_previous;
}

bool BatchKeepsGoing(std::size_t done, std::size_t total) {
    // A foreseen batch is the preview's: nothing to show, and nothing may run while it is worked out.
    return g_model || !g_observer || g_observer->KeepGoing(done, total);
}

BatchModelScope::BatchModelScope(BatchModel& model) : m_previous(g_model) {
    g_model = &model;
}

BatchModelScope::~BatchModelScope() {
    g_model = m_previous;
}

RenameOutcome RenameOrAsk(const CString& oldName, const CString& newName) {
    if (g_model) {
        return g_model->RenameOrAsk(oldName, newName);
    }
    if (rename(oldName, newName) == 0) {
        if (g_recording && oldName != newName) {
            g_recording->m_steps.push_back({oldName, newName});
        }
        return RenameOutcome::Renamed;
    }
    return AfxMessageBox(kRenameErrorPrompt, MB_YESNO) == IDNO ? RenameOutcome::NotRenamedStop
                                                               : RenameOutcome::NotRenamedGoOn;
}

void NoteLeftAlone(const CString& oldName, const CString& reason) {
    if (g_model) {
        g_model->LeftAlone(oldName, reason);
    }
}

bool RunBatch(std::span<const CString> names, const NameRule& rule, const OutcomeHook& onOutcome) {
    if (g_model) {
        g_model->PassStarts();
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!BatchKeepsGoing(i, names.size())) {
            return false;
        }
        const std::optional<CString> newName = rule(i, names[i]);
        if (!newName) {
            continue;
        }
        const RenameOutcome outcome = RenameOrAsk(names[i], *newName);
        if (onOutcome) {
            onOutcome(i, *newName, outcome);
        }
        if (outcome == RenameOutcome::NotRenamedStop) {
            return false;
        }
    }
    return true;
}

} // namespace corvane
