#pragma once

#include <QIcon>

// The pictures of the toolbar buttons, one consistent set for every window: the desktop
// theme's when it has them, otherwise drawn here, so a printer never looks like a disk.
namespace Icones {

QIcon imprimir();
QIcon visualizar();
QIcon sair();

} // namespace Icones
