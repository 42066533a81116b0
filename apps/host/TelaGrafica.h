#pragma once

#include <QStringList>

// Whether Qt will find a display for the windows: a platform chosen in QT_QPA_PLATFORM or
// -platform that needs none (offscreen, vnc, ...), or the display of an X11 or Wayland session.
// Without one Qt aborts with a message in English; the host says so first, in Portuguese.
bool temTelaGrafica(const QStringList& argumentos);
