#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A press timed in a fresh process: nothing of the book is in the program's memory, the key is
// derived anew and every page is decrypted again. The bench binary runs itself with
// "--fresh=NAME"; NAME's press runs there and its milliseconds come back.
namespace fresh {

// The child's side: sets up, presses once and gives the milliseconds of the press; nullopt when
// the press could not be made.
using Press = std::function<std::optional<double>()>;

// Registered at start-up by the bench files, before main runs.
bool add(const QString& name, Press press);

// The milliseconds of one run of NAME's press in a fresh process; nullopt when it failed.
std::optional<double> run(const QString& name);

// In main: runs the press that "--fresh=NAME" asks for and gives the exit code; nullopt when the
// arguments ask for no fresh press.
std::optional<int> runChild(const QStringList& arguments);

} // namespace fresh
