// The preview pane of a dialog window: a summary line over a three-column list (current name, new name, why) that
// reads its rows from a PreviewSource only as they come into view, so a long selection costs nothing to show.
#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QColor>
#include <QTimer>
#include <QWidget>

#include "platform/ui/CPreviewList.h"
#include "platform/ui/WindowPeer.h"

class QCheckBox;
class QLabel;
class QTableView;

namespace corvane::ui {

class PreviewModel final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Shows source's rows from now on; the view asks for them again.
    void Reset(const PreviewSource* source);
    /// A cell's text as the list shows it.
    QString CellText(int row, int column) const;
    /// A cell's text as screen readers are told it: the last column tells the row's outcome.
    QString AccessibleText(int row, int column) const;

    /// The widget whose palette the row marks are drawn to suit.
    void SetView(const QWidget* view);

  private:
    struct Colours {
        QColor failText, failBackground, unchangedText;
    };
    Colours colours() const;

    const PreviewSource* m_source = nullptr;
    const QWidget* m_view = nullptr;
};

class PreviewPane final : public QWidget, public PreviewPeer {
  public:
    explicit PreviewPane(QWidget* parent);

    void SetUpdate(std::function<void()> update) override { m_update = std::move(update); }
    void SetSettle(std::function<void()> settle) override { m_settle = std::move(settle); }
    void Schedule() override;
    void Flush() override;
    void Show(const PreviewSource& source, const CString& summary) override;
    std::size_t ShownRowsEnd() const override;
    void ShowFirstRows(const PreviewSource& source) override;
    void AwaitSummary() override;
    void AddChoices(const CString& first, const CString& second) override;
    void EnableChoices(bool first, bool second) override;
    bool IsChoiceChecked(int which) const override;
    /// Takes the check boxes away again, before the pane is placed.
    void RemoveChoices();

    /// Lays out for width, as tall as visibleRows rows of the list need.
    void Place(int x, int y, int width, int visibleRows);
    /// The height Place gives for visibleRows rows.
    int HeightFor(int visibleRows) const;

    const PreviewModel& Model() const { return *m_model; }
    QString SummaryText() const;
    /// The tooltip of a cell: its whole text where the column cuts it off, else nothing.
    QString ToolTip(int row, int column) const;
    QTableView& View() const { return *m_view; }
    /// Whether the rows on show, or the summary line, still wait for an update.
    bool RowsPending() const { return m_pending; }
    bool SummaryPending() const { return m_pending || m_summaryPending; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void run();
    void resetRows(const PreviewSource& source);
    void setSummary(const QString& text);
    void layoutInside();
    int summaryReserve() const;
    int choicesHeight() const;

    QLabel* m_summary;
    QCheckBox* m_choices[2] = {nullptr, nullptr}; ///< under the summary, where the dialog offers them
    QTableView* m_view;
    PreviewModel* m_model;
    QTimer m_timer;
    QTimer m_awaiting; ///< a moment after the summary began to wait: the window shows it is working
    bool m_pending = false;
    bool m_summaryPending = false; ///< the rows on show are the first ones only, painted before the rest were known
    std::function<void()> m_update;
    std::function<void()> m_settle;
};

} // namespace corvane::ui
