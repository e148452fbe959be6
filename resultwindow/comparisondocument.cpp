#include "comparisondocument.h"

#include "rtfwriter.h"

#include <QFont>
#include <QStringList>
#include <QTextDocument>

namespace {

QString qText(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString escaped(const std::string& utf8) {
    return qText(utf8).toHtmlEscaped();
}

bool isMarked(const SectionTable& table, std::size_t row, std::size_t column) {
    return static_cast<int>(row) == table.markedRow &&
           static_cast<int>(column) == table.markedColumn;
}

QString htmlTable(const SectionTable& table) {
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">");
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        html += QStringLiteral("<tr>");
        for (std::size_t column = 0; column < table.rows[row].size(); ++column) {
            const QString cell = escaped(table.rows[row][column]);
            if (row == 0)
                html += QStringLiteral("<th align=\"left\">%1</th>").arg(cell);
            else if (isMarked(table, row, column))
                html += QStringLiteral("<td bgcolor=\"#ffe9a8\"><b>%1</b></td>").arg(cell);
            else
                html += QStringLiteral("<td>%1</td>").arg(cell);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The list items that follow each other form one list.
QString htmlBlocks(const std::vector<SectionBlock>& blocks) {
    QString html;
    bool inList = false;
    for (const SectionBlock& block : blocks) {
        if (inList && block.kind != SectionBlockKind::ListItem) {
            html += QStringLiteral("</ul>");
            inList = false;
        }
        switch (block.kind) {
        case SectionBlockKind::Heading:
            html += QStringLiteral("<h2>%1</h2>").arg(escaped(block.text));
            break;
        case SectionBlockKind::Subheading:
            html += QStringLiteral("<h3>%1</h3>").arg(escaped(block.text));
            break;
        case SectionBlockKind::Paragraph:
            html += QStringLiteral("<p>%1</p>").arg(escaped(block.text));
            break;
        case SectionBlockKind::Table:
            html += htmlTable(block.table);
            break;
        case SectionBlockKind::ListItem:
            if (!inList)
                html += QStringLiteral("<ul>");
            inList = true;
            html += QStringLiteral("<li>%1</li>").arg(escaped(block.text));
            break;
        }
    }
    return inList ? html + QStringLiteral("</ul>") : html;
}

// The table as wide as an A4 page's text between margins of 25 mm: the first column takes 30 %,
// the others share the rest.
constexpr int textWidthTwips = 9070;

std::string rtfRow(const SectionTable& table, std::size_t row, const std::string& look) {
    const std::vector<std::string>& cells = table.rows[row];
    const int columns = static_cast<int>(cells.size());
    const int first = textWidthTwips * 3 / 10;
    const int other = columns > 1 ? (textWidthTwips - first) / (columns - 1) : 0;
    std::string rtf = "\\trowd\\trgaph70\\trleft0";
    for (int column = 0; column < columns; ++column)
        rtf += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
               "\\clbrdrr\\brdrs\\brdrw10\\cellx" +
               std::to_string(first + column * other);
    rtf += "\n";
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const bool bold = row == 0 || isMarked(table, row, column);
        rtf += "\\pard\\intbl{" + look + (bold ? "\\b " : " ") + rtfText(qText(cells[column])) +
               "}\\cell\n";
    }
    return rtf + "\\row\n";
}

} // namespace

QString comparisonHtml(const ComparisonSection& section) {
    return htmlBlocks(section.blocks);
}

QString comparisonPlainText(const ComparisonSection& section) {
    QStringList lines;
    for (const SectionBlock& block : section.blocks) {
        if (block.kind == SectionBlockKind::Table) {
            for (const std::vector<std::string>& row : block.table.rows) {
                QStringList cells;
                for (const std::string& cell : row)
                    cells << qText(cell);
                lines << cells.join(QLatin1Char('\t'));
            }
        } else if (block.kind == SectionBlockKind::ListItem) {
            lines << QStringLiteral("\u2022 ") + qText(block.text);
        } else {
            lines << qText(block.text);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

std::unique_ptr<QTextDocument> comparisonDocument(const ComparisonSection& section,
                                                  const QFont& font) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    document->setHtml(comparisonHtml(section));
    return document;
}

std::string comparisonRtf(const ComparisonSection& section, int halfPoints) {
    const std::string look = "\\f0\\fs" + std::to_string(halfPoints);
    const std::string headingLook = "\\f0\\b\\fs" + std::to_string(halfPoints * 4 / 3);
    std::string rtf;
    for (const SectionBlock& block : section.blocks) {
        const std::string text = rtfText(qText(block.text));
        switch (block.kind) {
        case SectionBlockKind::Heading:
            rtf += "\\pard\\sb240\\sa120{" + headingLook + " " + text + "}\\par\n";
            break;
        case SectionBlockKind::Subheading:
            rtf += "\\pard\\sb120\\sa60{" + look + "\\b " + text + "}\\par\n";
            break;
        case SectionBlockKind::Paragraph:
            rtf += "\\pard\\sa60{" + look + " " + text + "}\\par\n";
            break;
        case SectionBlockKind::ListItem:
            rtf += "\\pard\\fi-240\\li240\\sa60{" + look + " \\bullet\\tab " + text + "}\\par\n";
            break;
        case SectionBlockKind::Table:
            for (std::size_t row = 0; row < block.table.rows.size(); ++row)
                rtf += rtfRow(block.table, row, look);
            rtf += "\\pard\n";
            break;
        }
    }
    return rtf;
}
