// A checkable command of the result window's Ansicht menu ("Diagramme", "Vergleichswerte"),
// checked at first, whose state is kept in the window's settings section once the user changed
// it. The stored state is read at its first use (the first report or the first look into the
// menu), not at start-up.
#pragma once

class QAction;

class ViewChoice {
public:
    ViewChoice(QAction* command, const char* key);

    // Whether the part is wanted: the command's state, the stored one at the first call.
    bool wanted();
    // After a click on the command: its new state, which is stored. A click before the choice
    // was read has toggled the first state, not the stored one.
    bool clicked();

private:
    bool stored();

    QAction* command_;
    const char* key_;
    bool read_ = false;
};
