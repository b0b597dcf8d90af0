// A window that reaches up into the main window.
#pragma once
#include "core/forms.h"
#include "app/sdimain.h"
