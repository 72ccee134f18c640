// A pane under a dialog's own controls that lists what a batch will do to each file: its current name, the
// name it will have, and whether its rename fails. It is not a control of the template: the window grows
// downward by the pane and every control of the template stays where the template puts it.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/CString.h"

namespace corvane {

class CDialog;

namespace ui {
class PreviewPeer;
}

enum class PreviewMark {
    Unchanged,
    Renamed,
    Fails, ///< the batch will stop here to ask whether to go on
};

/// The rows a pane shows, read one at a time as they scroll into view; it must outlive what it is shown in.
class PreviewSource {
  public:
    virtual std::size_t Count() const = 0;
    virtual std::string_view CurrentName(std::size_t row) const = 0;
    virtual std::string_view NewName(std::size_t row) const = 0;
    virtual PreviewMark Mark(std::size_t row) const = 0;
    /// Why a failing row fails, or why the rule leaves an unchanged one alone, in a few words; else empty.
    virtual CString Reason(std::size_t row) const = 0;

  protected:
    ~PreviewSource() = default;
};

class CPreviewList {
  public:
    CPreviewList() = default;
    CPreviewList(const CPreviewList&) = delete;
    CPreviewList& operator=(const CPreviewList&) = delete;

    /// Adds the pane to dialog, which must be open (from its OnInitDialog on), under every control of its
    /// template. update runs once after one or more Invalidate calls, when the window next waits for input.
    /// settle finishes at once an update that update left going on aside, if any.
    void Attach(CDialog& dialog, std::function<void()> update = {}, std::function<void()> settle = {});
    bool IsAttached() const;

    /// Asks for an update; requests that come faster than updates are coalesced into one.
    void Invalidate();
    /// Runs a pending update now, and finishes one going on aside.
    void Flush();

    /// Shows source's rows (they are read as they come into view) and the summary line.
    void Show(const PreviewSource& source, const CString& summary);
    /// One past the last row that the list shows, whole or in part, as it is scrolled now; 0 when not attached.
    std::size_t ShownRowsEnd() const;
    /// Shows source's rows, which are right only as far as ShownRowsEnd, and paints them at once; the summary
    /// line stands empty until the next Show, which must follow before the window takes input again.
    void ShowFirstRows(const PreviewSource& source);
    /// The rows on show stay, but the summary line stands empty until the next Show: what they say is being
    /// foreseen afresh.
    void AwaitSummary();

    /// Before Attach: the pane gets two check boxes with these texts under the summary line, both unchecked and
    /// disabled, and the window room for them; ticking one asks for an update.
    void OfferChoices(const CString& first, const CString& second);
    void EnableChoices(bool first, bool second);
    /// Whether check box which (0 or 1) is ticked; false without the boxes.
    bool IsChoiceChecked(int which) const;

  private:
    ui::PreviewPeer* peer() const;

    CDialog* m_dialog = nullptr;
    std::vector<CString> m_choices;
};

/// While it lives, every message box shows source's rows under its text, with the summary line.
class PreviewInMessageBoxes {
  public:
    PreviewInMessageBoxes(const PreviewSource& source, CString summary);
    ~PreviewInMessageBoxes();
    PreviewInMessageBoxes(const PreviewInMessageBoxes&) = delete;
    PreviewInMessageBoxes& operator=(const PreviewInMessageBoxes&) = delete;

    /// What the boxes under the summary line make of the preview: its summary line and which box to enable.
    struct ChoicesShown {
        CString summary;
        bool enableFirst = false;
        bool enableSecond = false;
    };
    using ChoicesUpdate = std::function<ChoicesShown(bool firstTicked, bool secondTicked)>;
    /// The message boxes get two check boxes with these texts under the summary line, unchecked as each opens.
    /// update refreshes the source's rows for the boxes as ticked; it runs as a box opens, after each tick, and
    /// last before OK ends the box, so the ticks it was last handed are the ones the person saw.
    void OfferChoices(CString first, CString second, ChoicesUpdate update);

    /// The innermost living one, or nullptr.
    static const PreviewInMessageBoxes* Current();
    const PreviewSource& Source() const { return m_source; }
    const CString& Summary() const { return m_summary; }
    /// The texts of the check boxes; empty without them.
    const std::vector<CString>& Choices() const { return m_choices; }
    const ChoicesUpdate& Update() const { return m_update; }

  private:
    const PreviewSource& m_source;
    CString m_summary;
    std::vector<CString> m_choices;
    ChoicesUpdate m_update;
    const PreviewInMessageBoxes* m_previous;
};

} // namespace corvane
