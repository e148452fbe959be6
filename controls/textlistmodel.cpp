#include "textlistmodel.h"

#include <optional>
#include <utility>

namespace {

bool isTextRole(int role) {
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

// The text in UTF-8 that a search asks for whole, character for character: QVariant's equality
// of two strings, or the fixed string in its case. None for any other search, and for a text
// that UTF-8 cannot hold as it is (a lone surrogate).
std::optional<QByteArray> exactSearchText(int role, const QVariant& value, Qt::MatchFlags flags) {
    const Qt::MatchFlags type = flags & Qt::MatchTypeMask;
    const bool exact = type == Qt::MatchExactly ||
                       (type == Qt::MatchFixedString && flags.testFlag(Qt::MatchCaseSensitive));
    if (!exact || !isTextRole(role) || value.userType() != QMetaType::QString ||
        flags.testFlag(Qt::MatchRecursive))
        return std::nullopt;
    const QString text = value.toString();
    QByteArray utf8 = text.toUtf8();
    if (QString::fromUtf8(utf8) != text)
        return std::nullopt;
    return utf8;
}

} // namespace

TextListModel::TextListModel(QObject* parent) : QAbstractListModel(parent) {}

void TextListModel::setTexts(std::size_t count, TextAt textAt) {
    beginResetModel();
    count_ = static_cast<int>(count);
    textAt_ = std::move(textAt);
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_ || !isTextRole(role))
        return {};
    const std::string_view text = textAt(index.row());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool TextListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row != 0 || count <= 0 || count != count_)
        return false;
    beginRemoveRows(parent, 0, count_ - 1);
    count_ = 0;
    textAt_ = nullptr;
    endRemoveRows();
    return true;
}

QModelIndexList TextListModel::match(const QModelIndex& start, int role, const QVariant& value,
                                     int hits, Qt::MatchFlags flags) const {
    const std::optional<QByteArray> wanted =
        start.isValid() ? exactSearchText(role, value, flags) : std::nullopt;
    if (!wanted)
        return QAbstractListModel::match(start, role, value, hits, flags);
    const std::string_view wantedText(wanted->constData(),
                                      static_cast<std::size_t>(wanted->size()));
    QModelIndexList found;
    const auto searchRows = [&](int from, int to) {
        for (int row = from; row < to && (hits == -1 || found.size() < hits); ++row) {
            if (textAt(row) == wantedText)
                found.append(index(row, start.column()));
        }
    };
    searchRows(start.row(), count_);
    if (flags.testFlag(Qt::MatchWrap))
        searchRows(0, start.row());
    return found;
}
