#include "platform/ui/qt/PreviewPane.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QColor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

constexpr int kSummaryLines = 2;
constexpr int kGap = 4;

// A failing row's mark leads its new name, so that it shows also without colour and in a narrow column.
const QString& failMark() {
    static const QString mark = QStringLiteral("\u2717 ");
    return mark;
}

// Shows a cell's whole text in a tooltip only where the column cuts it off.
class PreviewView final : public QTableView {
  public:
    using QTableView::QTableView;

    QString ToolTipAt(const QModelIndex& index) const {
        const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
        const bool cut = !text.isEmpty() && fontMetrics().horizontalAdvance(text) + margin > visualRect(index).width();
        return cut ? text : QString();
    }

  protected:
    // A list of rows to the keyboard: Home and End go to the first and the last row, as in a list box.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if ((action == MoveHome || action == MoveEnd) && model() && model()->rowCount() > 0) {
            const int column = std::max(currentIndex().column(), 0);
            return model()->index(action == MoveHome ? 0 : model()->rowCount() - 1, column);
        }
        return QTableView::moveCursor(action, modifiers);
    }

    bool viewportEvent(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return QTableView::viewportEvent(event);
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (const QString text = ToolTipAt(index); !text.isEmpty()) {
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
};

} // namespace

int PreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_source ? 0 : static_cast<int>(m_source->Count());
}

int PreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QString PreviewModel::CellText(int row, int column) const {
    const auto at = static_cast<std::size_t>(row);
    switch (column) {
    case 0:
        return ToQt(m_source->CurrentName(at));
    case 1: {
        const QString name = ToQt(m_source->NewName(at));
        return m_source->Mark(at) == PreviewMark::Fails ? failMark() + name : name;
    }
    default:
        // Why a row fails, or why the rule leaves it alone; nothing for the others.
        return ToQt(m_source->Reason(at));
    }
}

// What a screen reader says for a cell: the names without the mark, and in the last column the outcome in
// words, so that a row reads as current name, new name and outcome.
QString PreviewModel::AccessibleText(int row, int column) const {
    const auto at = static_cast<std::size_t>(row);
    if (column == 1) {
        return ToQt(m_source->NewName(at));
    }
    if (column != 2) {
        return CellText(row, column);
    }
    const QString reason = ToQt(m_source->Reason(at));
    switch (m_source->Mark(at)) {
    case PreviewMark::Fails:
        return QStringLiteral("will fail: ") + reason;
    case PreviewMark::Renamed:
        return QStringLiteral("will be renamed");
    case PreviewMark::Unchanged:
        break;
    }
    return reason.isEmpty() ? QStringLiteral("unchanged") : QStringLiteral("left alone: ") + reason;
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    if (!m_source || !index.isValid()) {
        return {};
    }
    const PreviewMark mark = m_source->Mark(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::AccessibleTextRole:
        return AccessibleText(index.row(), index.column());
    case Qt::AccessibleDescriptionRole: {
        const int row = index.row();
        return AccessibleText(row, 0) + QStringLiteral(", ") + AccessibleText(row, 1) + QStringLiteral(", ") +
               AccessibleText(row, 2);
    }
    case Qt::ForegroundRole:
        if (mark == PreviewMark::Fails) {
            return colours().failText;
        }
        if (mark == PreviewMark::Unchanged && index.column() >= 1) {
            return colours().unchangedText;
        }
        return {};
    case Qt::BackgroundRole:
        return mark == PreviewMark::Fails ? QVariant(colours().failBackground) : QVariant();
    default:
        return {};
    }
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return section == 0   ? QStringLiteral("Current name")
           : section == 1 ? QStringLiteral("New name")
                          : QStringLiteral("Why");
}

// The marks follow the list's palette: a dark red on pale pink on a light desktop, a pale red on a deep red on
// a dark one, and an unchanged name in the list's text faded towards its background, readable on either.
PreviewModel::Colours PreviewModel::colours() const {
    const QPalette palette = m_view ? m_view->palette() : QPalette();
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const auto mix = [](const QColor& a, const QColor& b, double share) {
        return QColor::fromRgbF(static_cast<float>(a.redF() * share + b.redF() * (1 - share)),
                                static_cast<float>(a.greenF() * share + b.greenF() * (1 - share)),
                                static_cast<float>(a.blueF() * share + b.blueF() * (1 - share)));
    };
    const QColor unchanged = mix(text, base, 0.6);
    if (base.lightness() < 128) {
        return {QColor(0xff, 0xb4, 0xab), QColor(0x5c, 0x1a, 0x1b), unchanged};
    }
    return {QColor(0x9c, 0x00, 0x06), QColor(0xff, 0xe1, 0xe1), unchanged};
}

void PreviewModel::SetView(const QWidget* view) {
    m_view = view;
}

void PreviewModel::Reset(const PreviewSource* source) {
    // A keystroke foresees the same rows afresh: telling the view that every cell changed lets it repaint those
    // on show, where a reset would make it lay out a million rows again, twice a keystroke.
    if (source && m_source && source->Count() == m_source->Count() && source->Count() > 0) {
        m_source = source;
        emit dataChanged(index(0, 0), index(static_cast<int>(source->Count()) - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    m_source = source;
    endResetModel();
}

PreviewPane::PreviewPane(QWidget* parent)
    : QWidget(parent), m_summary(new QLabel(this)), m_view(new PreviewView(this)), m_model(new PreviewModel(this)) {
    setObjectName(QStringLiteral("preview"));
    m_summary->setObjectName(QStringLiteral("preview-summary"));
    m_summary->setWordWrap(true);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_view->setObjectName(QStringLiteral("preview-list"));
    m_view->setAccessibleName(QStringLiteral("Preview of the new names"));
    m_view->setModel(m_model);
    m_model->SetView(m_view);
    // The last stop of the dialog's Tab order (the window hands it the focus after every control of the
    // template); the arrow keys move the current row, Tab leaves, and Enter and Escape reach the dialog.
    m_view->setFocusPolicy(Qt::StrongFocus);
    m_view->setTabKeyNavigation(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setShowGrid(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One fixed height for every row: the view never measures rows, whatever their number.
    QHeaderView* rows = m_view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
    QHeaderView* columns = m_view->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Stretch);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);

    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { run(); });
    // The rest of a long selection is foreseen while the window takes input: the cursor that says work goes on
    // in the background, not the one that says input waits.
    m_awaiting.setSingleShot(true);
    m_awaiting.setInterval(50);
    QObject::connect(&m_awaiting, &QTimer::timeout, this, [this] {
        if (m_summaryPending) {
            window()->setCursor(Qt::BusyCursor);
        }
    });
}

void PreviewPane::Schedule() {
    m_pending = true;
    if (!m_timer.isActive()) {
        m_timer.start();
    }
}

void PreviewPane::Flush() {
    if (m_pending) {
        m_timer.stop();
        run();
    }
    if (m_settle) {
        m_settle();
    }
}

void PreviewPane::run() {
    m_pending = false;
    if (m_update) {
        m_update();
    }
}

void PreviewPane::resetRows(const PreviewSource& source) {
    // Each change of the dialog's options shows the rows afresh; a person reading them keeps their place.
    const int current = m_view->currentIndex().row();
    m_model->Reset(&source);
    if (const int rows = m_model->rowCount(); rows > 0 && (current >= 0 || m_view->hasFocus())) {
        m_view->setCurrentIndex(m_model->index(std::clamp(current, 0, rows - 1), 0));
    }
}

void PreviewPane::setSummary(const QString& text) {
    if (text != m_summary->text()) {
        m_summary->setText(text);
        m_summary->setToolTip(text);
        layoutInside();
    }
}

void PreviewPane::Show(const PreviewSource& source, const CString& summary) {
    resetRows(source);
    setSummary(ToQt(summary));
    m_summaryPending = false;
    m_awaiting.stop();
    if (window()->testAttribute(Qt::WA_SetCursor)) {
        window()->unsetCursor();
    }
}

std::size_t PreviewPane::ShownRowsEnd() const {
    const int first = std::max(0, m_view->rowAt(0));
    const int rowHeight = std::max(1, m_view->verticalHeader()->defaultSectionSize());
    // Rows that are not there yet count too: the list may be longer once they are.
    return static_cast<std::size_t>(first) +
           static_cast<std::size_t>((m_view->viewport()->height() + rowHeight - 1) / rowHeight) + 1;
}

void PreviewPane::AwaitSummary() {
    m_summaryPending = true;
    m_awaiting.start();
    if (!m_summary->text().isEmpty()) {
        m_summary->setText(QString());
        m_summary->setToolTip(QString());
    }
}

void PreviewPane::ShowFirstRows(const PreviewSource& source) {
    resetRows(source);
    m_summaryPending = true;
    m_awaiting.start();
    // An empty line keeps its room: the list does not move when the summary comes.
    if (!m_summary->text().isEmpty()) {
        m_summary->setText(QString());
        m_summary->setToolTip(QString());
    }
    // Painted now, not when the window next waits: what comes next keeps this thread a while.
    repaint();
}

void PreviewPane::AddChoices(const CString& first, const CString& second) {
    const CString* texts[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        if (!m_choices[i]) {
            m_choices[i] = new QCheckBox(this);
            m_choices[i]->setObjectName(QStringLiteral("preview-choice-%1").arg(i + 1));
            QObject::connect(m_choices[i], &QCheckBox::toggled, this, [this] { Schedule(); });
            // Ahead of the list in the Tab order, as they stand above it.
            QWidget::setTabOrder(m_choices[i], m_view);
        }
        m_choices[i]->setText(ToQt(*texts[i]));
        m_choices[i]->setChecked(false);
        m_choices[i]->setEnabled(false);
        m_choices[i]->show();
    }
    layoutInside();
}

void PreviewPane::RemoveChoices() {
    for (QCheckBox*& choice : m_choices) {
        delete choice;
        choice = nullptr;
    }
}

void PreviewPane::EnableChoices(bool first, bool second) {
    if (m_choices[0]) {
        m_choices[0]->setEnabled(first);
        m_choices[1]->setEnabled(second);
    }
}

bool PreviewPane::IsChoiceChecked(int which) const {
    return which >= 0 && which < 2 && m_choices[which] && m_choices[which]->isChecked();
}

// Whole rows of the list, so that the rows it keeps still stand whole.
int PreviewPane::choicesHeight() const {
    if (!m_choices[0]) {
        return 0;
    }
    const int row = m_view->verticalHeader()->defaultSectionSize();
    const int boxes = m_choices[0]->sizeHint().height() + m_choices[1]->sizeHint().height();
    return (boxes + row - 1) / row * row;
}

// As tall as the label measures kSummaryLines lines of a summary (a little more than as many line spacings),
// so that a summary that wraps takes nothing from the list's last row.
int PreviewPane::summaryReserve() const {
    QStringList lines;
    for (int i = 0; i < kSummaryLines; ++i) {
        lines.append(QStringLiteral("X") + failMark()); // the mark's face may stand taller than the label's
    }
    const QRect room(0, 0, std::numeric_limits<short>::max(), std::numeric_limits<short>::max());
    return m_summary->fontMetrics()
               .boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.join(QLatin1Char('\n')))
               .height() +
           m_summary->contentsMargins().top() + m_summary->contentsMargins().bottom();
}

// A summary that needs more lines than a narrow window gives it takes them from the list, which scrolls.
void PreviewPane::layoutInside() {
    const int reserved = summaryReserve();
    const int needed = std::max(reserved, m_summary->heightForWidth(width()));
    const int fewest = m_view->verticalHeader()->defaultSectionSize() * 2;
    const int choices = choicesHeight();
    const int summary = std::min(needed, height() - kGap - fewest - choices);
    m_summary->setGeometry(0, 0, width(), summary);
    int top = summary;
    for (QCheckBox* choice : m_choices) {
        if (choice) {
            const int tall = choice->sizeHint().height();
            choice->setGeometry(0, top, width(), tall);
            top += tall;
        }
    }
    top = summary + choices;
    m_view->setGeometry(0, top + kGap, width(), height() - top - kGap);
}

QString PreviewPane::ToolTip(int row, int column) const {
    return static_cast<const PreviewView*>(m_view)->ToolTipAt(m_model->index(row, column));
}

QString PreviewPane::SummaryText() const {
    return m_summary->text();
}

int PreviewPane::HeightFor(int visibleRows) const {
    const int frame = 2 * m_view->frameWidth();
    const int header = m_view->horizontalHeader()->sizeHint().height();
    return summaryReserve() + choicesHeight() + kGap + header +
           visibleRows * m_view->verticalHeader()->defaultSectionSize() + frame;
}

void PreviewPane::Place(int x, int y, int width, int visibleRows) {
    setGeometry(x, y, width, HeightFor(visibleRows));
    layoutInside();
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutInside(); // the user resizes the dialog, and the pane takes what it gains
}

} // namespace corvane::ui
