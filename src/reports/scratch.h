#pragma once
// The per-user report scratch tables live in core, where every subsystem
// that writes report rows (masterdata, sales, purchases, reports) reaches them.
#include "core/report_scratch.h"
