#pragma once

#include "SilentAbort.h"

// The run found nothing to print, and the screen has said so: on a screen it ends the action
// like any silent abort; the command line tells it apart from a refusal (a schedule's empty day
// is no failure).
class NadaARelatar : public SilentAbort {
public:
    const char* what() const noexcept override { return "NadaARelatar"; }
};
