// A read-only list model over texts that are held elsewhere, in UTF-8: each row's text is
// converted when it is asked for, so that a long list (100,000 activities) is not held a second
// time as Qt strings. The texts must stay as they are, and outlast the model, until it is given
// others or emptied.
#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <functional>
#include <string_view>

class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using TextAt = std::function<std::string_view(std::size_t row)>;

    explicit TextListModel(QObject* parent = nullptr);

    // Shows these texts, count of them, in one step (one reset).
    void setTexts(std::size_t count, TextAt textAt);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Rows go only all at once, as QComboBox::clear() removes them.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // An exact, case-sensitive search for a text (QComboBox::findText, on every change of an
    // editable box's text) compares the UTF-8 texts, without converting each row.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                Qt::MatchWrap)) const override;

private:
    std::string_view textAt(int row) const { return textAt_(static_cast<std::size_t>(row)); }

    int count_ = 0;
    TextAt textAt_;
};
