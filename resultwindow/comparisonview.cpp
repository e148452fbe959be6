#include "comparisonview.h"

#include "controls/designfont.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <numeric>

namespace {

constexpr qreal headingScale = 1.25;
constexpr int largeHeight = 1 << 20;

QString qText(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// What the view shows one below the other: headings, runs of paragraphs and list items (one
// label each, few widgets to make), tables.
struct Part {
    SectionBlockKind kind = SectionBlockKind::Paragraph;
    QString text;
    const SectionTable* table = nullptr;
    QString caption; // a table's name for a screen reader
};

// A table's caption: the subheading right before it, else its first header cell.
std::vector<Part> partsOf(const ComparisonSection& section) {
    std::vector<Part> parts;
    const SectionBlock* before = nullptr;
    for (const SectionBlock& block : section.blocks) {
        const bool runOfText =
            block.kind == SectionBlockKind::Paragraph || block.kind == SectionBlockKind::ListItem;
        const QString text = block.kind == SectionBlockKind::ListItem
                                 ? QStringLiteral("\u2022 ") + qText(block.text)
                                 : qText(block.text);
        if (block.kind == SectionBlockKind::Table) {
            const bool headed = before && before->kind == SectionBlockKind::Subheading;
            parts.push_back({block.kind,
                             {},
                             &block.table,
                             qText(headed ? before->text : block.table.rows.front().front())});
        } else if (runOfText && !parts.empty() &&
                   parts.back().kind == SectionBlockKind::Paragraph) {
            parts.back().text += QLatin1Char('\n') + text;
        } else {
            parts.push_back(
                {runOfText ? SectionBlockKind::Paragraph : block.kind, text, nullptr, {}});
        }
        before = &block;
    }
    return parts;
}

QLabel* label(const Part& part, QWidget* parent) {
    auto* text = new QLabel(part.text, parent);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    if (part.kind == SectionBlockKind::Heading || part.kind == SectionBlockKind::Subheading) {
        QFont font = text->font();
        font.setBold(true);
        if (part.kind == SectionBlockKind::Heading && font.pixelSize() > 0)
            font.setPixelSize(qRound(font.pixelSize() * headingScale));
        else if (part.kind == SectionBlockKind::Heading)
            font.setPointSizeF(font.pointSizeF() * headingScale);
        text->setFont(font);
    }
    return text;
}

QFont boldFont(QFont font) {
    font.setBold(true);
    return font;
}

QTableWidget* emptyTable(const Part& part, QWidget* parent) {
    const int rows = static_cast<int>(part.table->rows.size()) - 1;
    const int columns = static_cast<int>(part.table->rows.front().size());
    auto* view = new QTableWidget(rows, columns, parent);
    view->setObjectName(QStringLiteral("Vergleichstabelle"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideNone);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < columns; ++column) {
        view->setHorizontalHeaderItem(column, new QTableWidgetItem);
        for (int row = 0; row < rows; ++row) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            view->setItem(row, column, item);
        }
    }
    return view;
}

void fillTable(QTableWidget& view, const Part& part) {
    const SectionTable& cells = *part.table;
    view.setAccessibleName(part.caption);
    for (int column = 0; column < view.columnCount(); ++column) {
        const auto at = static_cast<std::size_t>(column);
        view.horizontalHeaderItem(column)->setText(qText(cells.rows.front()[at]));
        for (int row = 0; row < view.rowCount(); ++row) {
            QTableWidgetItem* item = view.item(row, column);
            item->setText(qText(cells.rows[static_cast<std::size_t>(row) + 1][at]));
            const bool marked = row + 1 == cells.markedRow && column == cells.markedColumn;
            item->setFont(marked ? boldFont(view.font()) : view.font());
            item->setBackground(marked ? QBrush(QColor(0xff, 0xe9, 0xa8)) : QBrush());
        }
    }
}

bool sameShape(const Part& part, QWidget* widget) {
    auto* view = qobject_cast<QTableWidget*>(widget);
    if (part.kind != SectionBlockKind::Table)
        return !view && widget->property("kind").toInt() == static_cast<int>(part.kind);
    return view && view->rowCount() == static_cast<int>(part.table->rows.size()) - 1 &&
           view->columnCount() == static_cast<int>(part.table->rows.front().size());
}

// The room a cell's text takes besides the text itself.
int cellPadding(const QTableWidget& view) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return 2 * margin + view.fontMetrics().averageCharWidth();
}

QString cellText(const QTableWidget& view, int row, int column) {
    return row < 0 ? view.horizontalHeaderItem(column)->text() : view.item(row, column)->text();
}

// Whether a column's cells may wrap: a number stays whole.
bool wraps(const QTableWidget& view, int column) {
    for (int row = 0; row < view.rowCount(); ++row)
        if (cellText(view, row, column).contains(QLatin1Char(' ')))
            return true;
    return false;
}

// Each column as wide as its widest text in bold (header and marked cell are bold); when they do
// not fit, the columns that may wrap share what the others leave, in proportion.
std::vector<int> columnWidths(const QTableWidget& view, int width) {
    const QFontMetrics bold(boldFont(view.font()));
    const int columns = view.columnCount();
    std::vector<int> natural(static_cast<std::size_t>(columns), 0);
    for (int column = 0; column < columns; ++column) {
        int& widest = natural[static_cast<std::size_t>(column)];
        widest = view.horizontalHeader()->sectionSizeHint(column);
        for (int row = -1; row < view.rowCount(); ++row)
            widest = std::max(widest, bold.horizontalAdvance(cellText(view, row, column)) +
                                          cellPadding(view));
    }
    const int total = std::accumulate(natural.begin(), natural.end(), 0);
    if (total <= width) {
        natural.front() += width - total;
        return natural;
    }
    int fixed = 0;
    int wrapping = 0;
    for (int column = 0; column < columns; ++column)
        (wraps(view, column) ? wrapping : fixed) += natural[static_cast<std::size_t>(column)];
    std::vector<int> widths;
    for (int column = 0; column < columns; ++column) {
        const int each = natural[static_cast<std::size_t>(column)];
        widths.push_back(wraps(view, column) ? std::max(1, each * (width - fixed) / wrapping)
                                             : each);
    }
    return widths;
}

int rowHeight(const QTableWidget& view, int row) {
    int height = 0;
    for (int column = 0; column < view.columnCount(); ++column) {
        const QTableWidgetItem* item = row < 0 ? nullptr : view.item(row, column);
        const QFontMetrics metrics(item ? item->font() : boldFont(view.font()));
        const int textWidth = view.columnWidth(column) - cellPadding(view);
        const QRect box = metrics.boundingRect(QRect(0, 0, std::max(1, textWidth), largeHeight),
                                               Qt::TextWordWrap, cellText(view, row, column));
        height = std::max(height, box.height());
    }
    return height + cellPadding(view) / 2;
}

int arrangeTable(QTableWidget& view, int width) {
    const std::vector<int> widths = columnWidths(view, width - 2 * view.frameWidth());
    for (int column = 0; column < view.columnCount(); ++column)
        view.setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    const int headerHeight =
        std::max(view.horizontalHeader()->sizeHint().height(), rowHeight(view, -1));
    view.horizontalHeader()->setFixedHeight(headerHeight);
    int height = 2 * view.frameWidth() + headerHeight;
    for (int row = 0; row < view.rowCount(); ++row) {
        view.setRowHeight(row, rowHeight(view, row));
        height += view.rowHeight(row);
    }
    return height;
}

// A part's text as the key of its measurement.
QString contentOf(QWidget* part) {
    auto* view = qobject_cast<QTableWidget*>(part);
    if (!view)
        return static_cast<QLabel*>(part)->text();
    QString content;
    for (int row = -1; row < view->rowCount(); ++row)
        for (int column = 0; column < view->columnCount(); ++column)
            content += cellText(*view, row, column) + QChar::Null;
    return content;
}

} // namespace

ComparisonView::ComparisonView(ComparisonSection section, QWidget* parent)
    : QWidget(parent), section_(std::move(section)) {
    setObjectName(QStringLiteral("Vergleichswerte"));
    setFont(ui::windowFont());
    setAccessibleName(QString::fromUtf8(comparisonHeading));
    setAttribute(Qt::WA_TransparentForMouseEvents); // selecting and scrolling go on in the text
    for (const Part& part : partsOf(section_)) {
        if (part.kind == SectionBlockKind::Table) {
            QTableWidget* view = emptyTable(part, this);
            fillTable(*view, part);
            parts_.push_back(view);
        } else {
            QLabel* text = label(part, this);
            text->setProperty("kind", static_cast<int>(part.kind));
            parts_.push_back(text);
        }
    }
}

bool ComparisonView::take(ComparisonSection section) {
    const std::vector<Part> parts = partsOf(section);
    if (parts.size() != parts_.size())
        return false;
    for (std::size_t index = 0; index < parts.size(); ++index)
        if (!sameShape(parts[index], parts_[index]))
            return false;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (auto* view = qobject_cast<QTableWidget*>(parts_[index]))
            fillTable(*view, parts[index]);
        else
            static_cast<QLabel*>(parts_[index])->setText(parts[index].text);
    }
    section_ = std::move(section);
    arrangedWidth_ = -1;
    return true;
}

int ComparisonView::arrange(int width) {
    if (width == arrangedWidth_)
        return arrangedHeight_;
    measured_.resize(parts_.size());
    const int gap = fontMetrics().height() / 3;
    int top = 0;
    for (std::size_t index = 0; index < parts_.size(); ++index) {
        QWidget* part = parts_[index];
        Measured& known = measured_[index];
        QString content = contentOf(part);
        if (known.width != width || known.content != content) {
            auto* view = qobject_cast<QTableWidget*>(part);
            known = {std::move(content), width,
                     view ? arrangeTable(*view, width) : part->heightForWidth(width)};
        }
        part->setGeometry(0, top, width, known.height);
        top += known.height + gap;
    }
    arrangedWidth_ = width;
    arrangedHeight_ = top;
    return top;
}
