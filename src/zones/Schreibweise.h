#pragma once
// Moved to the lowest layer; kept for includers not yet switched over.
#include "basis/Schreibweise.h"
