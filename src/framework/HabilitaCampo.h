#pragma once

class QWidget;

// Enables or disables an input field the way the plant's screens show it: a white background
// while it takes input, the button face while it does not, so that a switched-off filter reads
// as off at a glance whatever the style draws for a disabled field.
void habilitaCampo(QWidget* campo, bool habilitado);
