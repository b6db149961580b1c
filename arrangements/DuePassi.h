#pragma once
// The two-phase pattern lives in shell/ (every child window shares it).
#include "shell/DuePassi.h"
