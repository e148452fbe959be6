// A file that cannot be read or written is the user's matter, not the program's fault: its German
// message in a box of its own, no general error box and no bug report.
#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs the action; a platform error it raises (a file that cannot be read or written, a file
// that holds no day) shows its message in an error box owned by `owner`. Returns whether the
// action ran to its end.
bool reportingFileErrors(QWidget* owner, const std::function<void()>& action);

} // namespace ui
