#pragma once

class QWidget;

// Shows a newly created report screen. Modal: only when the database server's clock is
// within three hours of the computer's (otherwise a warning and the screen is not shown),
// and the screen is destroyed before returning. Not modal: shown at once, no clock check.
// A failure reading the server's clock destroys the screen unshown and travels on.
void ExibeRelatorio(QWidget* form, bool modal);
