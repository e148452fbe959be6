// The general error handler: a German error box from which the user goes on, and a bug report
// appended to a file in the settings folder.
#pragma once

#include <QString>

#include <filesystem>
#include <string>

class QWidget;

class ErrorReporter {
public:
    explicit ErrorReporter(std::filesystem::path reportFile);

    // Appends the report, then shows the box; returns when the user has closed it.
    void report(const std::string& utf8Message) const;

    const std::filesystem::path& reportFile() const { return reportFile_; }

    static constexpr const char* reportFileName = "bugreport.txt";

private:
    void appendBugReport(const QString& message) const;

    std::filesystem::path reportFile_;
};
