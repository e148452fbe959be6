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

    bool AcceptChars() const { return acceptChars_; }
    void setAcceptChars(bool accept);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);
    quint8 Digits() const { return digits_; }
    void setDigits(quint8 digits);
    bool ExitOnEnterKey() const { return exitOnEnterKey_; }
    void setExitOnEnterKey(bool exit) { exitOnEnterKey_ = exit; }
    TFloatFormat Format() const { return format_; }
    void setFormat(TFloatFormat format);
    bool GrayDisabled() const { return grayDisabled_; }
    void setGrayDisabled(bool gray);
    quint8 Precision() const { return precision_; }
    void setPrecision(quint8 precision);
    bool UndoOnEscKey() const { return undoOnEscKey_; }
    void setUndoOnEscKey(bool undo) { undoOnEscKey_ = undo; }
    bool AutoSelect() const { return autoSelect_; }
    void setAutoSelect(bool select) { autoSelect_ = select; }

    EditReal Value() const { return value_; }
    void setValue(EditReal value);
    std::int32_t ValueInt() const { return valueInt_; }
    void setValueInt(std::int32_t value);
    // Fills the text as the user would type the number, in the general format, so that Value is
    // the number itself and not the one rounded to the field's decimals (as setValue writes it).
    void setValueExactly(double value);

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

    bool acceptChars_ = true;
    TAlignment alignment_ = taLeftJustify;
    quint8 digits_ = 2;
    bool exitOnEnterKey_ = false;
    TFloatFormat format_ = TFloatFormat::Number;
    bool grayDisabled_ = true;
    quint8 precision_ = 8;
    QString oldText_;
    bool undoOnEscKey_ = false;
    bool autoSelect_ = true;
    EditReal value_ = 0;
    std::int32_t valueInt_ = 0;
    // The focus went to a popup menu or another window and comes back without a new entry.
    bool focusAwayForAWhile_ = false;
};
