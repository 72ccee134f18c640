// The sign of life of a long batch: from half a second on, a small window over the innermost open dialog
// says how far the batch is, with a bar and one Cancel button. Meanwhile every window repaints, and nothing
// else in them can be used, so the batch stays one sequence of renames.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/CString.h"

namespace corvane::ui {

/// "Renaming 1,234 of 100,000 files".
CString ProgressText(std::size_t done, std::size_t total);
/// "Reading the details of 1,234 of 100,000 files".
CString ReadingProgressText(std::size_t done, std::size_t total);

class ProgressWindow {
  public:
    /// wording: what the window says of how far the work is.
    explicit ProgressWindow(CString (*wording)(std::size_t done, std::size_t total) = ProgressText);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    /// Takes how many of total are done; lets the windows repaint (no oftener than every few milliseconds,
    /// so that a fast batch loses next to nothing) and shows the window once the batch has run for half a
    /// second. Returns false from the moment Cancel (or Escape, or its close box) was used. A notification
    /// that a control raises meanwhile waits, as during a busy handler's repaint, until the batch is over.
    bool Update(std::size_t done, std::size_t total);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace corvane::ui
