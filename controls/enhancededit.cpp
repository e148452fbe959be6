#include "enhancededit.h"

#include "pastetext.h"
#include "platform/numformat.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <exception>

namespace {

Qt::Alignment qtAlignment(TEnhancedEdit::TAlignment alignment) {
    switch (alignment) {
    case TEnhancedEdit::taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TEnhancedEdit::taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TEnhancedEdit::taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

platform::FloatFormat platformFormat(TEnhancedEdit::TFloatFormat format) {
    using enum TEnhancedEdit::TFloatFormat;
    switch (format) {
    case General:
        return platform::FloatFormat::General;
    case Exponent:
        return platform::FloatFormat::Exponent;
    case Fixed:
        return platform::FloatFormat::Fixed;
    case Currency:
        return platform::FloatFormat::Currency;
    case Number:
        break;
    }
    return platform::FloatFormat::Number;
}

// Carriage return or line feed, however typed (Return, keypad Enter, Ctrl+J).
bool isLineBreak(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
           event.text() == QLatin1String("\r") || event.text() == QLatin1String("\n");
}

// Focus that leaves for a popup menu or another window comes back to the same field; that
// return is no new entry.
bool isTemporaryFocusChange(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// QLineEdit's fixed inner distance between the contents rectangle and the text.
constexpr int lineEditHorizontalMargin = 2;

} // namespace

TEnhancedEdit::TEnhancedEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(qtAlignment(alignment_));
    connect(this, &QLineEdit::textChanged, this, &TEnhancedEdit::checkText);
}

void TEnhancedEdit::setAcceptChars(bool accept) {
    if (accept == acceptChars_) {
        return;
    }
    acceptChars_ = accept;
    checkText();
}

void TEnhancedEdit::setAlignment(TAlignment alignment) {
    if (alignment == alignment_) {
        return;
    }
    alignment_ = alignment;
    QLineEdit::setAlignment(qtAlignment(alignment));
}

template <typename Setting> void TEnhancedEdit::changeAndRewrite(Setting& setting, Setting value) {
    if (value == setting) {
        return;
    }
    setting = value;
    writeTextFrom(value_);
}

void TEnhancedEdit::setDigits(quint8 digits) {
    changeAndRewrite(digits_, digits);
}

void TEnhancedEdit::setFormat(TFloatFormat format) {
    changeAndRewrite(format_, format);
}

void TEnhancedEdit::setPrecision(quint8 precision) {
    changeAndRewrite(precision_, precision);
}

void TEnhancedEdit::setGrayDisabled(bool gray) {
    if (gray == grayDisabled_) {
        return;
    }
    grayDisabled_ = gray;
    if (!isEnabled()) {
        repaint();
    }
}

void TEnhancedEdit::setValue(EditReal value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    writeTextFrom(value);
}

void TEnhancedEdit::setValueExactly(double value) {
    setText(QString::fromStdString(platform::formatGeneral(value)));
}

void TEnhancedEdit::setValueInt(std::int32_t value) {
    if (value == valueInt_) {
        return;
    }
    valueInt_ = value;
    writeTextFrom(value);
}

void TEnhancedEdit::Clear() {
    if (text().isEmpty()) {
        checkText();
    } else {
        setText(QString());
    }
}

// Runs on every change of the text; a text that QLineEdit did not change is not checked, so a
// value written as the text already shown stays exactly as it was set.
void TEnhancedEdit::checkText() {
    const platform::RegionalSettings& settings = platform::regionalSettings();
    if (!acceptChars_) {
        const QString cleaned = controls::cleanedNumberText(text(), settings, digits_);
        if (cleaned != text()) {
            const int caret = cursorPosition();
            // Reports the change again; that run converts the cleaned text and tells the owner.
            setText(cleaned);
            setCursorPosition(std::min(caret, static_cast<int>(cleaned.size())));
            return;
        }
    }
    value_ = controls::numberOfText(text(), settings);
    valueInt_ = controls::integerPart(value_);
    emit changed();
}

void TEnhancedEdit::writeTextFrom(EditReal value) {
    setText(formatted(value));
    update();
}

QString TEnhancedEdit::formatted(EditReal value) const {
    try {
        return QString::fromStdString(
            platform::formatFloat(value, platformFormat(format_), precision_, digits_));
    } catch (const std::exception&) {
        // A value the format cannot show leaves the field empty rather than half written.
        return {};
    }
}

void TEnhancedEdit::keyPressEvent(QKeyEvent* event) {
    if (isLineBreak(*event)) {
        // Swallowed here, so neither a line break nor a dialog's default button results.
        event->accept();
        if (exitOnEnterKey_) {
            focusNextChild();
        }
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteFrom(QClipboard::Clipboard);
        return;
    }
    if (event->key() == Qt::Key_Escape && undoOnEscKey_) {
        setText(oldText_);
    }
    QLineEdit::keyPressEvent(event);
}

void TEnhancedEdit::focusInEvent(QFocusEvent* event) {
    const bool returning = focusAwayForAWhile_ && isTemporaryFocusChange(event->reason());
    focusAwayForAWhile_ = false;
    if (!returning) {
        oldText_ = text();
        if (autoSelect_ && event->reason() != Qt::MouseFocusReason) {
            selectAll();
        }
    }
    // QLineEdit selects everything on keyboard focus by itself; here AutoSelect decides that.
    QFocusEvent neutral(event->type(), event->reason() == Qt::MouseFocusReason
                                           ? Qt::MouseFocusReason
                                           : Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&neutral);
}

void TEnhancedEdit::focusOutEvent(QFocusEvent* event) {
    focusAwayForAWhile_ = isTemporaryFocusChange(event->reason());
    QLineEdit::focusOutEvent(event);
}

void TEnhancedEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste action calls QLineEdit::paste, which takes the whole clipboard text.
    for (QAction* action : menu->actions()) {
        // Depending on its version Qt connects it by member pointer or by name.
        if (disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
            disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
            connect(action, &QAction::triggered, this,
                    [this] { pasteFrom(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEnhancedEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        event->accept();
        deselect();
        pasteFrom(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEnhancedEdit::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // QLineEdit places the dropped text; it gets only the part a paste would insert.
    QMimeData pastable;
    pastable.setText(controls::pastedText(event->mimeData()->text()));
    QDropEvent narrowed(event->position(), event->possibleActions(), &pastable, event->buttons(),
                        event->modifiers());
    narrowed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&narrowed);
    event->setDropAction(narrowed.dropAction());
    event->setAccepted(narrowed.isAccepted());
}

void TEnhancedEdit::pasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    // Replaces the selection; with no text on the clipboard the selection is just deleted.
    insert(controls::pastedText(QGuiApplication::clipboard()->text(mode)));
}

void TEnhancedEdit::paintEvent(QPaintEvent* event) {
    if (grayDisabled_ || isEnabled()) {
        QLineEdit::paintEvent(event);
        return;
    }
    paintUngrayed();
}

// A disabled field in the colours of an enabled one, its text placed where QLineEdit puts it:
// inside the style's contents rectangle less the text margins, vertically centred, aligned
// within QLineEdit's inner margins; a text too wide keeps the caret's part in view.
void TEnhancedEdit::paintUngrayed() {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    panel.palette.setCurrentColorGroup(QPalette::Active);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    painter.setClipRect(contents);

    const QString shown = displayText();
    const QFontMetrics metrics = fontMetrics();
    const QFontMetricsF exactMetrics(font());
    const int lineHeight = std::max(metrics.boundingRect(shown).height(), metrics.height());
    const QRect line(contents.x() + lineEditHorizontalMargin,
                     contents.y() + (contents.height() - lineHeight + 1) / 2,
                     contents.width() - 2 * lineEditHorizontalMargin, lineHeight);

    const int widthUsed = qRound(exactMetrics.horizontalAdvance(shown)) + 1;
    int scroll = 0;
    if (widthUsed <= line.width()) {
        const Qt::Alignment horizontal =
            QStyle::visualAlignment(layoutDirection(), QLineEdit::alignment()) &
            Qt::AlignHorizontal_Mask;
        if (horizontal & Qt::AlignRight) {
            scroll = widthUsed - line.width() + 1;
        } else if (horizontal & Qt::AlignHCenter) {
            scroll = (widthUsed - line.width()) / 2;
        }
    } else {
        const int caretX = qRound(exactMetrics.horizontalAdvance(shown.left(cursorPosition())));
        scroll = std::max(0, caretX - line.width() + 1);
    }

    painter.setPen(panel.palette.color(QPalette::Active, QPalette::Text));
    painter.drawText(QPoint(line.x() - scroll, line.y() + metrics.ascent()), shown);
}
