#pragma once

// The window icon of a program: the desktop theme's icon of that name when the program
// is installed, else the same picture built into the program.

#include <QIcon>
#include <QString>

namespace kxres {

// name: the program's icon name ("pellora", "quillet", "hic", "mirvane", "sorvelt").
QIcon ProgramIcon(const QString &name);

} // namespace kxres
