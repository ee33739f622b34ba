// Registration of every builtin, group by group.
#pragma once

// Registers the builtin groups in their fixed order, printing each group's label on the
// start-up console. When two registrations share a name, look-up finds the earlier one.
void InitVQLFunctions();
