// TEnhancedEdit: the one-line number field behind every numeric input of the program. It keeps a
// real and an integer value in step with its text, can strip what does not belong to a number,
// writes its text from a value, never takes a line break and pastes only one line.
#pragma once

#include "numbertext.h"

#include <QClipboard>
#include <QLineEdit>

#include <cstdint>

class TEnhancedEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool AcceptChars READ AcceptChars WRITE setAcceptChars)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(quint8 Digits READ Digits WRITE setDigits)
    Q_PROPERTY(bool ExitOnEnterKey READ ExitOnEnterKey WRITE setExitOnEnterKey)
    Q_PROPERTY(TFloatFormat Format READ Format WRITE setFormat)
    Q_PROPERTY(bool GrayDisabled READ GrayDisabled WRITE setGrayDisabled)
    Q_PROPERTY(quint8 Precision READ Precision WRITE setPrecision)
    Q_PROPERTY(bool UndoOnEscKey READ UndoOnEscKey WRITE setUndoOnEscKey)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE setAutoSelect)
    Q_PROPERTY(double Value READ Value WRITE setValue NOTIFY changed)
    Q_PROPERTY(qint32 ValueInt READ ValueInt WRITE setValueInt NOTIFY changed)

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    // The number formats of platform::FloatFormat, in the same order, named for the property
    // system.
    enum class TFloatFormat { General, Exponent, Fixed, Number, Currency };
    Q_ENUM(TFloatFormat)

    explicit TEnhancedEdit(QWidget* parent = nullptr);

    bool AcceptChars() const { return m_acceptChars; }
    void setAcceptChars(bool accept);
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    quint8 Digits() const { return m_digits; }
    void setDigits(quint8 digits);
    bool ExitOnEnterKey() const { return m_exitOnEnterKey; }
    void setExitOnEnterKey(bool exit) { m_exitOnEnterKey = exit; }
    TFloatFormat Format() const { return m_format; }
    void setFormat(TFloatFormat format);
    bool GrayDisabled() const { return m_grayDisabled; }
    void setGrayDisabled(bool gray);
    quint8 Precision() const { return m_precision; }
    void setPrecision(quint8 precision);
    bool UndoOnEscKey() const { return m_undoOnEscKey; }
    void setUndoOnEscKey(bool undo) { m_undoOnEscKey = undo; }
    bool AutoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool select) { m_autoSelect = select; }

    EditReal Value() const { return m_value; }
    void setValue(EditReal value);
    std::int32_t ValueInt() const { return m_valueInt; }
    void setValueInt(std::int32_t value);

    // Empties the text; Value and ValueInt become 0 and the change is reported even when the
    // field was empty already.
    void Clear();

signals:
    // The text has changed and Value and ValueInt follow it.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void checkText();
    // Stores a changed number setting and writes the text anew from the value.
    template <typename Setting> void changeAndRewrite(Setting& setting, Setting value);
    void writeTextFrom(EditReal value);
    QString formatted(EditReal value) const;
    void pasteFrom(QClipboard::Mode mode);
    void paintUngrayed();

    bool m_acceptChars = true;
    TAlignment m_alignment = taLeftJustify;
    quint8 m_digits = 2;
    bool m_exitOnEnterKey = false;
    TFloatFormat m_format = TFloatFormat::Number;
    bool m_grayDisabled = true;
    quint8 m_precision = 8;
    QString m_oldText;
    bool m_undoOnEscKey = false;
    bool m_autoSelect = true;
    EditReal m_value = 0;
    std::int32_t m_valueInt = 0;
    // The focus went to a popup menu or another window and comes back without a new entry.
    bool m_focusAwayForAWhile = false;
};
