#pragma once

// The round-trip chart to assistive technology: a table with a row per hop
// or echo (its number, the round-trip time or "no answer", the answering
// address and its name), read live from the chart's model.

// Installs the factory that gives the chart its table; call before the
// first chart is made. Later calls do nothing.
void ZdrInstallChartAccessible();
