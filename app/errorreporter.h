// The general error handler: the bug report appended to a file in the settings folder, and a
// German error box from which the user goes on, restarts or ends the program, or reads and mails
// the report.
#pragma once

#include <QString>

#include <filesystem>
#include <string>

class ProgramControl;

class ErrorReporter {
public:
    // Without a program to control (or while it cannot end) the box offers only to go on.
    explicit ErrorReporter(std::filesystem::path reportFile, ProgramControl* program = nullptr);

    // Appends the report, then shows the box; returns when the user has closed it.
    void report(const std::string& utf8Message) const;
    // Appends the report only: for an error while the session ends, when no one would answer
    // a box.
    void record(const std::string& utf8Message) const;

    const std::filesystem::path& reportFile() const { return reportFile_; }

    static constexpr const char* reportFileName = "bugreport.txt";

private:
    void appendBugReport(const QString& entry) const;

    std::filesystem::path reportFile_;
    ProgramControl* program_;
};
