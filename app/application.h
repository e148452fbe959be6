// The application object: exceptions that escape an event handler end up in the general error
// handler instead of ending the program.
#pragma once

#include <QApplication>

class BrennwerkApplication : public QApplication {
public:
    BrennwerkApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
