#include "shared_ui/services/ProgramIcon.h"

// The pictures live in this static library: registered here so that the linker keeps
// them. (The resource's functions are declared in the global namespace.)
static void RegisterProgramIcons()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(ProgramIcons);
        return true;
    }();
    (void)registered;
}

namespace kxres {

QIcon ProgramIcon(const QString &name)
{
    RegisterProgramIcons();
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/kx/icons/%1.svg").arg(name)));
}

} // namespace kxres
