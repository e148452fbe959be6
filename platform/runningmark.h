// The mark by which the Windows installer and uninstaller see that this user runs Brennwerk: a
// named mutex that the program holds from its start until the process ends (Windows releases it
// then, however the program ends).
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// "Local\Brennwerk-Running-" and the string form of the user's security identifier (SID). The
// SID and not the user name, since it stays when a user is renamed and tells apart a local user
// and a domain user of the same name; "Local\" (this session), since the installer runs in the
// session of the user who starts it. packaging/windows/brennwerk.nsi builds the same name.
// Empty where there is no such mark (Linux) or the SID cannot be read.
std::wstring runningMarkName();

// Creates the mutex and keeps it until the process ends; true when it is held (also when this
// process or another one of the same user holds it already). Linux: does nothing, false.
bool markProgramRunning();

// The mark of one running copy among the copies that share a settings folder: number `number`
// of `folder`. Claiming it succeeds (true) when no running process holds it; from then on this
// process holds it until it ends, however it ends. False while another copy holds it, or when
// the system gives no such mark. Windows: a named mutex "Local\Brennwerk-Copy-<SID>-<folder's
// hash>-<number>"; Linux: an abstract socket of the same kind of name, which leaves no file.
bool claimCopyMark(const std::filesystem::path& folder, int number);

} // namespace platform
