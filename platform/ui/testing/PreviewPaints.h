// For benchmarks: how soon a person sees the preview of an option dialog answer what they did, measured on
// the screen. Watches every preview pane's paints from the moment of a restart.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/testing/DialogDriver.h"

namespace corvane::testing {

class PreviewPaints {
  public:
    PreviewPaints();
    ~PreviewPaints();
    PreviewPaints(const PreviewPaints&) = delete;
    PreviewPaints& operator=(const PreviewPaints&) = delete;

    /// Forgets what was painted so far: the times are measured from now.
    void Restart();

    struct Times {
        double rows = -1;    ///< seconds until the rows on show were painted with nothing of them pending
        double summary = -1; ///< seconds until the summary line was settled too
    };
    /// Handles events until a preview has shown the rows it owes since the restart and then its summary
    /// line; negative times for what did not come within timeout seconds of the restart.
    Times Wait(double timeoutSeconds = 120);

    /// The first paint since the restart of rows shown before the rest were known (while the summary line
    /// still waited): the rows it showed, whole or in part, and the summary line then.
    struct EarlyPaint {
        bool painted = false;
        std::vector<PreviewRowText> rows;
        std::string summary;
    };
    const EarlyPaint& FirstRowsPaint() const;

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace corvane::testing
