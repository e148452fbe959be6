// TJamPathEdit: a one-line field that holds a file-system path, shown in the system's notation.
#pragma once

#include <QLineEdit>

class TJamPathEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Path READ Path WRITE setPath)
public:
    explicit TJamPathEdit(QWidget* parent = nullptr);

    QString Path() const { return text(); }
    // Shows the path with the system's separators ("\" on Windows).
    void setPath(const QString& path);
};
